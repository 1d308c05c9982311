// An ordered listener list walked live, by position: an entry appended during
// a walk is reached in it; removing an entry at or before the cursor moves the
// ones behind it up, so the one that moves into the cursor's place is passed
// over in this walk. Listener lists of the message layer, the trigger bus and
// the input actions share this rule.
#pragma once

#include <cstddef>
#include <vector>

namespace layer {

template <typename T>
class LiveList {
public:
    void Append(T item) { items_.push_back(std::move(item)); }

    // Removes the first entry for which pred holds; true when one went.
    template <typename Pred>
    bool RemoveFirst(Pred pred) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (pred(items_[i])) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    // Removes every entry for which pred holds, from the end; the number removed.
    template <typename Pred>
    std::size_t RemoveAll(Pred pred) {
        std::size_t n = 0;
        for (std::size_t i = items_.size(); i-- > 0;) {
            if (pred(items_[i])) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                ++n;
            }
        }
        return n;
    }

    // Calls fn with each entry in place, the end read again after every call,
    // so the list may change during a call. The entry is valid only until fn
    // changes the list: fn reads what it needs from it first (a delegate's
    // call reads its target and function before it runs).
    template <typename Fn>
    void Walk(Fn&& fn) const {
        for (std::size_t i = 0; i < items_.size(); ++i) fn(items_[i]);
    }

    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] const T& operator[](std::size_t i) const { return items_[i]; }
    void clear() { items_.clear(); }

private:
    std::vector<T> items_;
};

}  // namespace layer
