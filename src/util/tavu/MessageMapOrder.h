// A protobuf map's entries in key order. The library's own iteration order is
// seeded anew for every map in every process, so the layer never walks a map
// field of a message or a record directly where the order could be seen
// (events fired, records written, cells filled, requests sent, the first of
// anything): it walks InKeyOrder(map), and the same input gives the same
// output in every run.
//
//   for (const auto& [id, record] : InKeyOrder(items.itemsmap())) ...
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <google/protobuf/map.h>

namespace layer {

// The entries of a map, sorted by key, as references into the map: the map
// must outlive the walk and stay unchanged during it.
template <typename K, typename V>
class MapInKeyOrder {
public:
    using Entry = typename google::protobuf::Map<K, V>::value_type;

    explicit MapInKeyOrder(const google::protobuf::Map<K, V>& map) {
        entries_.reserve(map.size());
        for (const Entry& entry : map) entries_.push_back(&entry);
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry* a, const Entry* b) { return a->first < b->first; });
    }

    class iterator {
    public:
        using Base = typename std::vector<const Entry*>::const_iterator;
        explicit iterator(Base at) : at_(at) {}
        const Entry& operator*() const { return **at_; }
        const Entry* operator->() const { return *at_; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        Base at_;
    };

    [[nodiscard]] iterator begin() const { return iterator(entries_.begin()); }
    [[nodiscard]] iterator end() const { return iterator(entries_.end()); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

private:
    std::vector<const Entry*> entries_;
};

template <typename K, typename V>
[[nodiscard]] MapInKeyOrder<K, V> InKeyOrder(const google::protobuf::Map<K, V>& map) {
    return MapInKeyOrder<K, V>(map);
}

}  // namespace layer
