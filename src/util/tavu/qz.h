// The general helpers: text splitting and placeholder filling, number texts,
// Roman numerals, list and map helpers; with the global split, the
// additions to string and table, and the array helpers of Arrary.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "prepare_require/Value.h"
#include "prepare_require/math_extend.h"
#include "prepare_require/table_kit.h"

namespace layer {

// The non-empty pieces between separators, in order: "a||b" gives a and b;
// a text made only of separators gives none.
[[nodiscard]] std::vector<std::string> split(std::string_view text, char separator);

namespace string {
// Every piece between delimiters, empty ones included ("|a|" gives "", a and
// ""); none for an empty delimiter.
[[nodiscard]] std::optional<std::vector<std::string>> split(std::string_view input, std::string_view delimiter);
}  // namespace string

namespace qz {

// Texts ----------------------------------------------------------------------

// Marks a text of the layer's own code that the user sees; returns it unchanged.
[[nodiscard]] inline std::string AutoStr(std::string_view text) { return std::string(text); }

// Every "##k##" replaced by the text of value k (from 0), value by value; a
// placeholder whose value is absent stays. Values are taken literally.
[[nodiscard]] std::string ParseStr(std::string_view tmpl, const Values& values);

[[nodiscard]] std::vector<std::string> GetArrayFromString(std::string_view text, char separator = '|');
// split of the text, each piece as a number; a piece that is no number
// leaves its position empty. An absent text counts as empty.
[[nodiscard]] std::vector<std::optional<double>> GetNumberArrayFromString(std::optional<std::string_view> text,
                                                                          char separator = '|');
// Characters of a UTF-8 text (a Chinese character counts 1).
[[nodiscard]] std::size_t GetStrRuneWidth(std::string_view text);
// Texts joined by single blanks; absent values are left out.
[[nodiscard]] std::string CombineStr(const Values& values);
// True for absent, "" and "0"; false for everything else, the number 0 included.
[[nodiscard]] bool IsZeroOrEmpty(const Value& value);

// Numbers --------------------------------------------------------------------

// The value as a number (a whole number stays whole), or 0 when it is none.
[[nodiscard]] Value Checknumber(const Value& value);
// "999", "1.2K", "100K", "1.0M": units K and M, one decimal below 100.
[[nodiscard]] std::string FormatSimplifyNumber(const Value& value);
// Each character as a sprite tag of the digit font; "." as "DOT".
[[nodiscard]] std::string FormatTMP(std::string_view text);
// "I" to "X" for 1 to 10, "?" for anything else.
[[nodiscard]] std::string ToRomanNumber(std::optional<std::int64_t> n);
// "1,234,567", "-1,234.5": commas in the leading digit run.
[[nodiscard]] std::string FormatNumberThousands(const Value& value);
// "9.99k", "1.00m", "2.50g" with the decimals cut, else "%.0f" of n.
[[nodiscard]] std::string CalcNumberStr(double n);
// The number with that many decimals.
[[nodiscard]] std::string FloatPrecision(double number, int decimals);
[[nodiscard]] std::int64_t Float2Int(double number);
// A whole real (already floored or ceiled) that a data file or a server reply
// can make arbitrarily large, as a 64-bit integer: beyond the range it
// saturates and a not-a-number gives 0, each with an error record naming
// where it happened and the value. CeilWhole and FloorWhole round first.
[[nodiscard]] std::int64_t ToWhole(double whole, std::string_view where);
[[nodiscard]] std::int64_t CeilWhole(double value, std::string_view where);
[[nodiscard]] std::int64_t FloorWhole(double value, std::string_view where);
template <typename T>
[[nodiscard]] T Clamp(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
// 3.0 becomes the whole number 3; anything with a fraction stays as it is.
[[nodiscard]] Value CheckFloatNumber(double number);
// a + r * (b - a), r uniform in [0, 1) from the layer's random source.
[[nodiscard]] double FloatRandom(double a, double b);
// The complement of number within its low p + 1 bits.
[[nodiscard]] std::int64_t NotByBit(std::int64_t number, int p);
[[nodiscard]] bool AttributeEnable(int bit, std::int64_t mask);
inline constexpr std::int64_t kRssItemBase = 1304010;
// Item id - 1304010 when that lies in 1 to 4, else 0.
[[nodiscard]] std::int64_t GetRssTypeById(std::int64_t itemId);
[[nodiscard]] inline std::int64_t GetRssIdByType(std::int64_t type) { return kRssItemBase + type; }
// Slope k and offset b of the line through both points.
[[nodiscard]] std::pair<double, double> CalLineKBByPoints(double x1, double y1, double x2, double y2);
// Where y = k x + b meets the circle of radius r about (-c, -d); none when
// the line misses it.
[[nodiscard]] std::optional<std::pair<Tavu::Vector2, Tavu::Vector2>> CalCrossPointsBetCircleAndLine(double k, double b,
                                                                                                    double c, double d,
                                                                                                    double r);
// "(x3, y-2)" of the floored x and z of a position.
template <typename P>
[[nodiscard]] std::string GetElementPosTextShort(const P& position);

// Lists and maps -------------------------------------------------------------

template <typename C>
[[nodiscard]] bool IsTableEmpty(const C* c) {
    return c == nullptr || c->begin() == c->end();
}
template <typename C>
[[nodiscard]] bool IsTableEmpty(const C& c) {
    return c.begin() == c.end();
}
template <typename T, typename U>
[[nodiscard]] bool IsInTable(const U& value, const std::vector<T>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// True when test(value, element) holds for any element.
template <typename U, typename C, typename Test>
[[nodiscard]] bool CheckOneInList(const U& value, const C& c, Test&& test) {
    bool found = false;
    table::ForEachValue(c, [&](const auto& e) { found = found || test(value, e); });
    return found;
}
// Appends every value of t2 to t1 and returns t1.
template <typename T, typename C>
std::vector<T>& ConnectTable(std::vector<T>& t1, const C& t2) {
    if constexpr (std::is_same_v<C, std::vector<T>>) {
        if (&t1 == &t2) {
            const std::vector<T> copy = t2;
            t1.insert(t1.end(), copy.begin(), copy.end());
            return t1;
        }
    }
    table::ForEachValue(t2, [&](const auto& v) { t1.push_back(v); });
    return t1;
}
template <table::MapLike M>
[[nodiscard]] std::size_t GetMapCount(const M& map) {
    return map.size();
}
template <table::MapLike M>
[[nodiscard]] M MapClone(const M& map) {
    return map;
}
// a < b when ascending, else a > b: the order of the layer's sorted lists.
template <typename T>
[[nodiscard]] bool NumComForArr(bool ascending, const T& a, const T& b) {
    return ascending ? a < b : a > b;
}

}  // namespace qz

namespace Arrary {

// The first position (from 1) whose element equals the value, or passes the
// test when a test is given; none when there is none.
template <typename T, typename U>
[[nodiscard]] std::optional<std::size_t> GetKey(const std::vector<T>& list, const U& valueOrTest) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if constexpr (std::is_invocable_r_v<bool, const U&, const T&>) {
            if (valueOrTest(list[i])) return i + 1;
        } else {
            if (list[i] == valueOrTest) return i + 1;
        }
    }
    return std::nullopt;
}
// The elements as numbers; one that is no number is left out with an error record.
[[nodiscard]] std::vector<double> toNumber(const std::vector<std::string>& list);
// A new list in reverse order; the given list is left empty.
template <typename T>
[[nodiscard]] std::vector<T> Inverse(std::vector<T>& list) {
    std::vector<T> out(std::make_move_iterator(list.rbegin()), std::make_move_iterator(list.rend()));
    list.clear();
    return out;
}

}  // namespace Arrary

namespace table {

// A copy of a map's top level (of any other value, the value itself).
template <typename T>
[[nodiscard]] T ShallowCopy(const T& value) {
    return value;
}
// The same keys, each with equal values.
template <MapLike M>
[[nodiscard]] bool ShallowEquals(const M& a, const M& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a) {
        auto it = b.find(k);
        if (it == b.end() || !(it->second == v)) return false;
    }
    return true;
}
// Every key of a has an equal value in b; b may hold more keys.
template <MapLike M>
[[nodiscard]] bool Eqaual(const M& a, const M& b) {
    for (const auto& [k, v] : a) {
        auto it = b.find(k);
        if (it == b.end() || !(it->second == v)) return false;
    }
    return true;
}
// The keys of the map that the filter list does not hold.
template <MapLike M>
[[nodiscard]] std::vector<typename M::key_type> getKeys(const M& map, const std::vector<typename M::key_type>& filter) {
    std::vector<typename M::key_type> out;
    for (const auto& entry : map)
        if (std::find(filter.begin(), filter.end(), entry.first) == filter.end()) out.push_back(entry.first);
    return out;
}

}  // namespace table

// ---------------------------------------------------------------------------
template <typename P>
std::string qz::GetElementPosTextShort(const P& position) {
    return ParseStr("(x##0##, y##1##)",
                    {Value(math::FloorInt(double(position.x))), Value(math::FloorInt(double(position.z)))});
}

}  // namespace layer
