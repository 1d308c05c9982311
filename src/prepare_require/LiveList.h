// An ordered listener list walked live, by position: an entry appended during
// a walk is reached in it; removing an entry at or before the cursor moves the
// ones behind it up, so the one that moves into the cursor's place is passed
// over in this walk. Listener lists of the message layer, the trigger bus and
// the input actions share this rule.
//
// Outside a walk a removal only marks its entry (no position can be seen
// then), and the list closes up before its next walk or read by position; the
// entries of each target are indexed, so a removal that names the target (a
// row's teardown among thousands) finds its entry without a walk of the list.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace layer {

template <typename T>
class LiveList {
public:
    void Append(T item) {
        byTarget_[TargetOf(item)].push_back(items_.size());
        items_.push_back({std::move(item), true});
    }

    // Removes the first entry for which pred holds; true when one went.
    template <typename Pred>
    bool RemoveFirst(Pred pred) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].live && pred(items_[i].item)) {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    // The same among the entries of one target (what TargetOf gives).
    template <typename Pred>
    bool RemoveFirstOf(const void* target, Pred pred) {
        auto bucket = byTarget_.find(target);
        if (bucket == byTarget_.end()) return false;
        for (std::size_t i : bucket->second)
            if (items_[i].live && pred(items_[i].item)) {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    // Removes every entry for which pred holds, from the end; the number removed.
    template <typename Pred>
    std::size_t RemoveAll(Pred pred) {
        std::size_t n = 0;
        for (std::size_t i = items_.size(); i-- > 0;)
            if (items_[i].live && pred(items_[i].item)) {
                RemoveAt(i);
                ++n;
            }
        return n;
    }
    // The same among the entries of one target.
    template <typename Pred>
    std::size_t RemoveAllOf(const void* target, Pred pred) {
        auto bucket = byTarget_.find(target);
        if (bucket == byTarget_.end()) return 0;
        std::vector<std::size_t> at;
        for (std::size_t i : bucket->second)
            if (items_[i].live && pred(items_[i].item)) at.push_back(i);
        for (std::size_t k = at.size(); k-- > 0;) RemoveAt(at[k]);
        return at.size();
    }

    // Calls fn with each entry in place, the end read again after every call,
    // so the list may change during a call. The entry is valid only until fn
    // changes the list: fn reads what it needs from it first (a delegate's
    // call reads its target and function before it runs).
    template <typename Fn>
    void Walk(Fn&& fn) const {
        if (walking_ == 0) Settle();
        struct Depth {
            int& n;
            explicit Depth(int& d) : n(d) { ++n; }
            ~Depth() { --n; }
            Depth(const Depth&) = delete;
            Depth& operator=(const Depth&) = delete;
        } depth(walking_);
        for (std::size_t i = 0; i < items_.size(); ++i) fn(items_[i].item);
    }

    [[nodiscard]] std::size_t size() const { return items_.size() - dead_; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] const T& operator[](std::size_t i) const {
        Settle();
        return items_[i].item;
    }
    void clear() {
        items_.clear();
        byTarget_.clear();
        dead_ = 0;
    }

private:
    struct Entry {
        T item;
        bool live;
    };
    static const void* TargetOf(const T& item) {
        if constexpr (requires { item.target(); })
            return item.target();
        else
            return item.Target();
    }
    // Marked while no walk runs; while one does, taken out so the ones
    // behind move up under the cursor (a walk runs on a closed-up list).
    void RemoveAt(std::size_t i) {
        if (walking_ > 0) {
            Unindex(i);
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        items_[i].live = false;
        if (++dead_ * 2 > items_.size()) Settle();
    }
    void Settle() const {
        if (dead_ == 0 || walking_ > 0) return;
        std::erase_if(items_, [](const Entry& e) { return !e.live; });
        dead_ = 0;
        Reindex();
    }
    // The index without position i, the places behind it one lower: what a
    // rebuild would give, without making every bucket again for each removal
    // (a teardown inside a walk removes many).
    void Unindex(std::size_t i) {
        const auto bucket = byTarget_.find(TargetOf(items_[i].item));
        std::erase(bucket->second, i);
        if (bucket->second.empty()) byTarget_.erase(bucket);
        for (auto& [target, places] : byTarget_)
            for (std::size_t& at : places)
                if (at > i) --at;
    }
    void Reindex() const {
        byTarget_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) byTarget_[TargetOf(items_[i].item)].push_back(i);
    }

    mutable std::vector<Entry> items_;
    mutable std::unordered_map<const void*, std::vector<std::size_t>> byTarget_;
    mutable std::size_t dead_ = 0;
    mutable int walking_ = 0;
};

}  // namespace layer
