// List functions of ListFunc and TableList. A "map or list" argument is
// visited in entry order (position order for a list) and only its values are
// used. Positions count from 1; -1 stands for "none" where callers test it.
// A field of an element ("element[key]") is named by a projection: a member
// pointer (&Row::id) or any callable.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "prepare_require/table_kit.h"

namespace layer {

namespace ListFunc {

// The first position from start (default 1) holding an equal element; -1 for
// an empty list or when there is none.
template <typename T, typename U>
[[nodiscard]] std::int64_t IndexOf(const std::vector<T>& list, const U& value, std::int64_t start = 1) {
    for (std::int64_t i = std::max<std::int64_t>(start, 1); i <= static_cast<std::int64_t>(list.size()); ++i)
        if (list[static_cast<std::size_t>(i - 1)] == value) return i;
    return -1;
}

// a's elements, in order, that b does not hold (a unchanged when b is empty).
template <typename T>
[[nodiscard]] std::vector<T> Difference(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.empty() || b.empty()) return a;
    std::vector<T> out;
    for (const auto& e : a)
        if (std::find(b.begin(), b.end(), e) == b.end()) out.push_back(e);
    return out;
}

template <typename T>
[[nodiscard]] T Sum(const std::vector<T>& list) {
    T sum{};
    for (const auto& v : list) sum += v;
    return sum;
}

// a[i] - b[i] up to the shorter length.
template <typename T>
[[nodiscard]] std::vector<T> Minus(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out;
    const std::size_t n = std::min(a.size(), b.size());
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(a[i] - b[i]);
    return out;
}

// The values that are not 0.
template <typename C>
[[nodiscard]] std::vector<table::ValueType<C>> FilterListZero(const C& c) {
    std::vector<table::ValueType<C>> out;
    table::ForEachValue(c, [&](const auto& v) {
        if (!(v == 0)) out.push_back(v);
    });
    return out;
}

}  // namespace ListFunc

namespace TableList {

template <typename C>
[[nodiscard]] bool table_is_empty(const C* c) {
    return c == nullptr || c->begin() == c->end();
}
template <typename C>
[[nodiscard]] bool table_is_empty(const C& c) {
    return c.begin() == c.end();
}

// A new list of its values.
template <typename C>
[[nodiscard]] std::vector<table::ValueType<C>> Clone(const C& c) {
    std::vector<table::ValueType<C>> out;
    table::ForEachValue(c, [&](const auto& v) { out.push_back(v); });
    return out;
}

namespace detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename R>
struct Unwrapped {
    using type = R;
};
template <typename R>
struct Unwrapped<std::optional<R>> {
    using type = R;
};
}  // namespace detail

// fn(value) for each value; an fn that gives an optional adds nothing for none.
template <typename C, typename Fn>
[[nodiscard]] auto Map(const C& c, Fn&& fn) {
    using R = std::remove_cvref_t<std::invoke_result_t<Fn&, const table::ValueType<C>&>>;
    std::vector<typename detail::Unwrapped<R>::type> out;
    table::ForEachValue(c, [&](const auto& v) {
        if constexpr (detail::IsOptional<R>::value) {
            if (auto r = fn(v)) out.push_back(std::move(*r));
        } else {
            out.push_back(fn(v));
        }
    });
    return out;
}

// result = fn(value, result) for each value, from initial.
template <typename C, typename Fn, typename Acc>
[[nodiscard]] Acc Reduce(const C& c, Fn&& fn, Acc initial) {
    Acc result = std::move(initial);
    table::ForEachValue(c, [&](const auto& v) { result = fn(v, result); });
    return result;
}

template <typename C, typename Pred>
[[nodiscard]] std::vector<table::ValueType<C>> FilterTableList(const C& c, Pred&& pred) {
    std::vector<table::ValueType<C>> out;
    table::ForEachValue(c, [&](const auto& v) {
        if (pred(v)) out.push_back(v);
    });
    return out;
}

// element[key] of the elements, in order, for which pred holds.
template <typename T, typename Pred, typename Key>
[[nodiscard]] auto FilterAndMergeBy(const std::vector<T>& list, Pred&& pred, Key&& key) {
    using R = std::remove_cvref_t<std::invoke_result_t<Key&, const T&>>;
    std::vector<R> out;
    for (const auto& e : list)
        if (pred(e)) out.push_back(std::invoke(key, e));
    return out;
}

// value[key] for each value.
template <typename C, typename Key>
[[nodiscard]] auto MergeBy(const C& c, Key&& key) {
    using R = std::remove_cvref_t<std::invoke_result_t<Key&, const table::ValueType<C>&>>;
    std::vector<R> out;
    table::ForEachValue(c, [&](const auto& v) { out.push_back(std::invoke(key, v)); });
    return out;
}

// t's values whose [key] the list does not hold (all of them for an empty list).
template <typename C, typename K, typename Key>
[[nodiscard]] std::vector<table::ValueType<C>> DifferenceFromList(const C& c, const std::vector<K>& list, Key&& key) {
    std::vector<table::ValueType<C>> out;
    table::ForEachValue(c, [&](const auto& v) {
        if (list.empty() || std::find(list.begin(), list.end(), std::invoke(key, v)) == list.end()) out.push_back(v);
    });
    return out;
}

template <typename C, typename K, typename Key>
[[nodiscard]] auto DifferenceFromListAndMergeBy(const C& c, const std::vector<K>& list, Key&& key) {
    return MergeBy(DifferenceFromList(c, list, key), key);
}

// The first element, in order, for which pred holds.
template <typename T, typename Pred>
[[nodiscard]] std::optional<T> Find(const std::vector<T>& list, Pred&& pred) {
    for (const auto& e : list)
        if (pred(e)) return e;
    return std::nullopt;
}

// Its position; -1 when none.
template <typename T, typename Pred>
[[nodiscard]] std::int64_t FindIndex(const std::vector<T>& list, Pred&& pred) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (pred(list[i])) return static_cast<std::int64_t>(i) + 1;
    return -1;
}

template <typename T, typename Pred>
[[nodiscard]] bool Exists(const std::vector<T>& list, Pred&& pred) {
    return FindIndex(list, std::forward<Pred>(pred)) > 0;
}

// Removes every equal element.
template <typename T, typename U>
void Delete(std::vector<T>& list, const U& element) {
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == element) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Removes the last equal element only.
template <typename T, typename U>
void DeleteFromTail(std::vector<T>& list, const U& element) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] == element) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

template <table::MapLike M>
[[nodiscard]] std::vector<typename M::key_type> Keys(const M& map) {
    return table::keys(map);
}

// Replaces the first element whose [key] equals value, else appends.
template <typename T, typename Key, typename V>
std::vector<T>& ReplaceOrAddById(std::vector<T>& list, T element, Key&& key, const V& value) {
    for (auto& e : list) {
        if (std::invoke(key, e) == value) {
            e = std::move(element);
            return list;
        }
    }
    list.push_back(std::move(element));
    return list;
}

}  // namespace TableList

}  // namespace layer
