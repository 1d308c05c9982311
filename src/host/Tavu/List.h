// The host runtime's list, created empty and filled with Add (drop-down options).
#pragma once

#include <string>
#include <vector>

namespace Tavu {

template <typename T>
class List {
public:
    void Add(T value) { items_.push_back(std::move(value)); }
    [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] const T& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
    [[nodiscard]] const std::vector<T>& items() const { return items_; }

private:
    std::vector<T> items_;
};

}  // namespace Tavu
