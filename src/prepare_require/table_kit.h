// The list and map functions every module uses, over the containers the
// layer keeps: std::vector for lists, std::map / std::unordered_map for maps.
// Positions handed out count from 1, as callers store and show them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace layer::table {

// A map: keys with values. Anything else with begin/end is a list.
template <typename C>
concept MapLike = requires {
    typename C::key_type;
    typename C::mapped_type;
};

// The element type seen by functions that take "a map or a list": the values.
template <typename C>
struct ValueTypeOf {
    using type = typename C::value_type;
};
template <MapLike C>
struct ValueTypeOf<C> {
    using type = typename C::mapped_type;
};
template <typename C>
using ValueType = typename ValueTypeOf<std::remove_cvref_t<C>>::type;

// The value of one entry: the element of a list, the mapped value of a map.
template <typename C, typename E>
[[nodiscard]] decltype(auto) ValueOf(E&& entry) {
    if constexpr (MapLike<std::remove_cvref_t<C>>)
        return (std::forward<E>(entry).second);
    else
        return (std::forward<E>(entry));
}

// Calls fn with each value, in entry order.
template <typename C, typename Fn>
void ForEachValue(C&& c, Fn&& fn) {
    for (auto&& entry : c) fn(ValueOf<C>(entry));
}

// Position of the first equal element; none when there is none.
template <typename T, typename U>
[[nodiscard]] std::optional<std::size_t> indexof(const std::vector<T>& list, const U& value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return i + 1;
    return std::nullopt;
}

// Key of an entry holding an equal value (a list's key is the position).
template <MapLike M, typename U>
[[nodiscard]] std::optional<typename M::key_type> keyof(const M& map, const U& value) {
    for (const auto& [k, v] : map)
        if (v == value) return k;
    return std::nullopt;
}
template <typename T, typename U>
[[nodiscard]] std::optional<std::size_t> keyof(const std::vector<T>& list, const U& value) {
    return indexof(list, value);
}

// Number of entries, whatever their keys.
template <typename C>
[[nodiscard]] std::size_t nums(const C& c) {
    return static_cast<std::size_t>(std::distance(c.begin(), c.end()));
}

// A new list of the map's keys.
template <MapLike M>
[[nodiscard]] std::vector<typename M::key_type> keys(const M& map) {
    std::vector<typename M::key_type> out;
    out.reserve(map.size());
    for (const auto& entry : map) out.push_back(entry.first);
    return out;
}

// A new list holding each distinct value once, in first-seen order.
template <typename C>
[[nodiscard]] std::vector<ValueType<C>> unique(const C& c) {
    std::vector<ValueType<C>> out;
    ForEachValue(c, [&](const auto& v) {
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    });
    return out;
}

template <typename T, typename U>
void append(std::vector<T>& list, U&& value) {
    list.push_back(std::forward<U>(value));
}

// Adds the source's elements, in order, after the target's last one. A list
// inserted into itself is doubled.
template <typename T>
void insertto(std::vector<T>& target, const std::vector<T>& source) {
    if (&target == &source) {
        const std::vector<T> copy = source;
        target.insert(target.end(), copy.begin(), copy.end());
        return;
    }
    target.insert(target.end(), source.begin(), source.end());
}

// Removes the first equal element; the others keep their order.
template <typename T, typename U>
void removebyvalue(std::vector<T>& list, const U& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// Calls fn once with each value.
template <typename C, typename Fn>
void walk(C&& c, Fn&& fn) {
    ForEachValue(std::forward<C>(c), std::forward<Fn>(fn));
}

// A copy: changing it leaves the original unchanged.
template <typename T>
[[nodiscard]] T clone(const T& record) {
    return record;
}

}  // namespace layer::table
