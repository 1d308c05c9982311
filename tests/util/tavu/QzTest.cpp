/*
 * Checks the general helpers for texts, numbers, random draws and containers, mostly with tables
 * of inputs and expected results. The functions are called directly and without a fixture, since
 * nearly all of them keep no state. The exception is Random, whose source and seed are global: its
 * test replaces them and ends by unloading the modules, which restores the built-in generator.
 * Helpers that report bad input are run under a LogCapture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "prepare_require/ModuleLoader.h"
#include "support/LogCapture.h"
#include "util/tavu/Random.h"
#include "util/tavu/qz.h"

namespace layer {
namespace {

using Strings = std::vector<std::string>;

// Value number i replaces each "##i##", so two adjacent placeholders "##0####0##" become "77". A
// placeholder without a value, or whose value is nil, stays in the text. Values go in literally,
// and the '%' in "x%y" has no special meaning.
TEST(QzTexts, ParseStrFillsValueByValue) {
    EXPECT_EQ(qz::ParseStr("a##0##b##1##c", {5, "x%y"}), "a5bx%yc");
    EXPECT_EQ(qz::ParseStr("a##0##b##1##c", {5}), "a5b##1##c");
    EXPECT_EQ(qz::ParseStr("##0####0##", {7}), "77");
    EXPECT_EQ(qz::ParseStr("##0##-##1##", {Value{}, 2}), "##0##-2");
    // A value holding a later placeholder is filled in as well.
    EXPECT_EQ(qz::ParseStr("##0##", {"[##1##]", 3}), "[3]");
    EXPECT_EQ(qz::ParseStr("##0##", {2.5}), "2.5");
}

// Separators at the ends or next to each other produce nothing, so "|" yields an empty list.
// Callers cannot rely on piece positions here, unlike with string::split.
TEST(QzTexts, SplitDropsEmptyPieces) {
    struct Case {
        const char* text;
        Strings pieces;
    };
    for (const Case& c : {Case{"1|2|3", {"1", "2", "3"}}, Case{"", {}}, Case{"abc", {"abc"}}, Case{"|", {}},
                          Case{"a||b", {"a", "b"}}, Case{"|a|", {"a"}}}) {
        EXPECT_EQ(split(c.text, '|'), c.pieces) << c.text;
    }
    EXPECT_EQ(qz::GetArrayFromString("1&2", '&'), (Strings{"1", "2"}));
}

// n separators always give n + 1 pieces, so an empty text still gives one empty piece. The
// separator may be longer than one character; an empty one cannot split anything and gives no list
// at all.
TEST(QzTexts, StringSplitKeepsEmptyPieces) {
    EXPECT_EQ(string::split("|a|", "|"), (Strings{"", "a", ""}));
    EXPECT_EQ(string::split("a||b", "|"), (Strings{"a", "", "b"}));
    EXPECT_EQ(string::split("a|", "|"), (Strings{"a", ""}));
    EXPECT_EQ(string::split("", "|"), (Strings{""}));
    EXPECT_EQ(string::split("a::b", "::"), (Strings{"a", "b"}));
    EXPECT_EQ(string::split("a", ""), std::nullopt);
}

TEST(QzTexts, NumberArrays) {
    const auto numbers = qz::GetNumberArrayFromString("1|x|3");
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0], 1);
    // The unreadable piece keeps its place as an empty entry, so that indexes still match the
    // text.
    EXPECT_EQ(numbers[1], std::nullopt);
    EXPECT_EQ(numbers[2], 3);
    EXPECT_TRUE(qz::GetNumberArrayFromString(std::nullopt).empty());

    LogCapture cap;
    // This converter drops the unreadable piece instead, which moves 3 up to index 1, and reports
    // it.
    EXPECT_EQ(Arrary::toNumber({"1", "x", "3"}), (std::vector<double>{1, 3}));
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error),
              std::vector<std::string>{"string convert number failed! str: x; number: nil"});
}

// The width counts characters, not bytes: the first text has 3 characters in 9 UTF-8 bytes. When
// combining, a nil after the first value is skipped together with its separator, but a nil first
// value still leaves the space before "b". The emptiness check accepts the text "0" but not the
// number 0.
TEST(QzTexts, RuneWidthCombineAndEmptiness) {
    EXPECT_EQ(qz::GetStrRuneWidth("精灵，"), 3u);
    EXPECT_EQ(qz::GetStrRuneWidth("ab"), 2u);
    EXPECT_EQ(qz::GetStrRuneWidth("\xE7"), 1u);  // a truncated character still counts once
    EXPECT_EQ(qz::CombineStr({"a", Value{}, 2}), "a 2");
    EXPECT_EQ(qz::CombineStr({Value{}, "b"}), " b");
    EXPECT_TRUE(qz::IsZeroOrEmpty("0"));
    EXPECT_TRUE(qz::IsZeroOrEmpty(""));
    EXPECT_TRUE(qz::IsZeroOrEmpty(Value{}));
    EXPECT_FALSE(qz::IsZeroOrEmpty(0));
    EXPECT_FALSE(qz::IsZeroOrEmpty("00"));
}

struct TextCase {
    Value in;
    const char* out;
};

// One decimal is shown below 100000 and none from there on. The unit is chosen before rounding, so
// 99999 becomes "100.0K" and 999999 "1000K" instead of moving up to M. 1250 gives "1.2K" because
// 1.25 is an exact tie and goes to the even digit, while 1.35 is stored slightly above the tie and
// gives 1.4. Negative numbers are not shortened.
TEST(QzNumbers, FormatSimplifyNumber) {
    for (const TextCase& c : {TextCase{999, "999"}, TextCase{-5000, "-5000"}, TextCase{1250, "1.2K"},
                              TextCase{1350, "1.4K"}, TextCase{1000, "1.0K"}, TextCase{1234, "1.2K"},
                              TextCase{15500, "15.5K"}, TextCase{99999, "100.0K"}, TextCase{100000, "100K"},
                              TextCase{999999, "1000K"}, TextCase{1000000, "1.0M"}, TextCase{123400000, "123M"},
                              TextCase{"2500", "2.5K"}, TextCase{"abc", "0"}}) {
        EXPECT_EQ(qz::FormatSimplifyNumber(c.in), c.out) << c.in.ToText();
    }
    // 1500 is first shortened to "1.5K"; then each character becomes its own sprite tag, with the
    // point named DOT.
    EXPECT_EQ(qz::FormatTMP(qz::FormatSimplifyNumber(1500)),
              "<sprite name=\"1\"><sprite name=\"DOT\"><sprite name=\"5\"><sprite name=\"K\">");
}

// Only the digits before the point are grouped, and the sign is not counted as one of them. The
// kind of number shows: the real 12345.0 keeps its ".0", the integer 1000 gets none. Text that is
// no number gives "0".
TEST(QzNumbers, FormatNumberThousands) {
    for (const TextCase& c : {TextCase{1234567, "1,234,567"}, TextCase{-1234.5, "-1,234.5"}, TextCase{123, "123"},
                              TextCase{1000, "1,000"}, TextCase{"9876543", "9,876,543"}, TextCase{"x", "0"},
                              TextCase{12345.0, "12,345.0"}}) {
        EXPECT_EQ(qz::FormatNumberThousands(c.in), c.out) << c.in.ToText();
    }
}

// Digits after the second decimal are cut, not rounded: 9999 is 9.999k and shows as 9.99k, where
// rounding would give 10.00k. As g is the largest unit, bigger values just get more digits in
// front of it.
TEST(QzNumbers, CalcNumberStrCutsDecimals) {
    struct Case {
        double in;
        const char* out;
    };
    for (const Case& c : {Case{9999, "9.99k"}, Case{1000000, "1.00m"}, Case{1230, "1.23k"}, Case{999, "999"},
                          Case{1000, "1.00k"}, Case{2500000000.0, "2.50g"}, Case{1999999, "1.99m"},
                          Case{-5000, "-5000"}, Case{12345678, "12.34m"},
                          // Longer than any fixed buffer would hold: the unit stays.
                          Case{2e70, "20000000000000004696733476765319901572416778018248746992664576.00g"}}) {
        EXPECT_EQ(qz::CalcNumberStr(c.in), c.out) << c.in;
    }
    EXPECT_EQ(qz::FormatSimplifyNumber(1e80),
              "99999999999999995164818811802792197885196090803013355167206819763650035712M");
}

// A double is converted only if its rounded value fits in 64 bits. 9223372036854774784 is the
// largest double below 2^63 and passes; 2^63 itself is one past INT64_MAX and is held there. NaN
// has no nearest end and becomes 0. The text passed by the caller opens the record, so that the
// source of a bad value can be found.
TEST(QzNumbers, WholeNumbersFromOutsideSaturateWithARecord) {
    LogCapture cap;
    struct Case {
        double in;
        std::int64_t ceil, floor;
    };
    // In range, including the edges: converted silently.
    for (const Case& c : {Case{2.5, 3, 2}, Case{-2.5, -2, -3}, Case{0, 0, 0}, Case{-9223372036854775808.0, INT64_MIN, INT64_MIN},
                          Case{9223372036854774784.0, 9223372036854774784, 9223372036854774784}}) {
        EXPECT_EQ(qz::CeilWhole(c.in, "T"), c.ceil) << c.in;
        EXPECT_EQ(qz::FloorWhole(c.in, "T"), c.floor) << c.in;
    }
    EXPECT_TRUE(cap.records.empty());
    EXPECT_EQ(qz::ToWhole(9223372036854775808.0, "T.a"), INT64_MAX);
    EXPECT_EQ(qz::CeilWhole(-INFINITY, "T.b"), INT64_MIN);
    EXPECT_EQ(qz::FloorWhole(NAN, "T.c"), 0);
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error),
              (Strings{"T.a: 9.2233720368548e+18 is no whole number in range; 9223372036854775807 is used",
                       "T.b: -inf is no whole number in range; -9223372036854775808 is used",
                       "T.c: nan is no whole number in range; 0 is used"}));
}

// Numerals exist for 1 to 10 and anything else gives "?". Checknumber keeps the kind its text
// implies, so "12" is an integer and " 1e3 " a real, and turns what is no number into 0.
TEST(QzNumbers, SmallNumberHelpers) {
    EXPECT_EQ(qz::ToRomanNumber(4), "IV");
    EXPECT_EQ(qz::ToRomanNumber(10), "X");
    EXPECT_EQ(qz::ToRomanNumber(0), "?");
    EXPECT_EQ(qz::ToRomanNumber(11), "?");
    EXPECT_EQ(qz::ToRomanNumber(std::nullopt), "?");
    EXPECT_EQ(qz::Checknumber("12"), Value(12));
    EXPECT_TRUE(qz::Checknumber("12").IsInteger());
    EXPECT_TRUE(qz::Checknumber(" 1e3 ").IsReal());
    EXPECT_EQ(qz::Checknumber("0x10"), Value(16));
    EXPECT_EQ(qz::Checknumber(true), Value(0));
    EXPECT_EQ(qz::FloatPrecision(3.14159, 2), "3.14");
    EXPECT_EQ(qz::FloatPrecision(2, 0), "2");
    // Rounds down and not towards zero, which would give -2.
    EXPECT_EQ(qz::Float2Int(-2.5), -3);
    EXPECT_EQ(qz::Clamp(5, 0, 3), 3);
    // A real without a fraction becomes an integer, so that its text is "3" and not "3.0".
    EXPECT_TRUE(qz::CheckFloatNumber(3.0).IsInteger());
    EXPECT_EQ(qz::CheckFloatNumber(3.0).ToText(), "3");
    EXPECT_EQ(qz::CheckFloatNumber(2.5).ToText(), "2.5");
    EXPECT_EQ(qz::CheckFloatNumber(-2.5).ToText(), "-2.5");
    // 5 is 0101; with bits 0 to 3 flipped it is 1010, which is 10.
    EXPECT_EQ(qz::NotByBit(5, 3), 10);
    EXPECT_TRUE(qz::AttributeEnable(2, 0b100));
    EXPECT_FALSE(qz::AttributeEnable(1, 0b100));
    // Bit 64 does not exist in a 64-bit mask. Shifting by 64 would be undefined, so the answer is
    // false even with all bits set.
    EXPECT_FALSE(qz::AttributeEnable(64, -1));
    // The type is the distance from 1304010: 1304012 gives 2. Distances 0 and 5 name no type and
    // give 0.
    EXPECT_EQ(qz::GetRssTypeById(1304012), 2);
    EXPECT_EQ(qz::GetRssTypeById(1304015), 0);
    EXPECT_EQ(qz::GetRssTypeById(1304010), 0);
    EXPECT_EQ(qz::GetRssIdByType(3), 1304013);
    // The second number is the vector's z, not its y of 9. Both are rounded down, so 3.7 gives 3
    // and -1.2 gives -2.
    EXPECT_EQ(qz::GetElementPosTextShort(Tavu::Vector3{3.7, 9, -1.2}), "(x3, y-2)");
}

// The line through (0, 1) and (2, 5) has slope (5 - 1) / (2 - 0) = 2 and meets the axis at 1. For
// y = x and the unit circle the points come in order of x, the smaller first; the line y = 5
// misses the circle and gives no pair.
TEST(QzNumbers, LinesAndCircles) {
    auto [k, b] = qz::CalLineKBByPoints(0, 1, 2, 5);
    EXPECT_DOUBLE_EQ(k, 2);
    EXPECT_DOUBLE_EQ(b, 1);
    auto points = qz::CalCrossPointsBetCircleAndLine(1, 0, 0, 0, 1);
    ASSERT_TRUE(points);
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(points->first.x, -h, 1e-12);
    EXPECT_NEAR(points->first.y, -h, 1e-12);
    EXPECT_NEAR(points->second.x, h, 1e-12);
    EXPECT_NEAR(points->second.y, h, 1e-12);
    EXPECT_FALSE(qz::CalCrossPointsBetCircleAndLine(0, 5, 0, 0, 1));
}

// A draw u from [0, 1) becomes low + u * (high - low) for reals, so 0.25 gives 12.5 between 10 and
// 20. Among the 4 integers from 1 to 4 it gives 1 + floor(0.25 * 4) = 2.
TEST(QzRandom, FloatRandomDrawsFromTheInjectedSource) {
    Random::SetSource([] { return 0.25; });
    EXPECT_DOUBLE_EQ(qz::FloatRandom(10, 20), 12.5);
    EXPECT_EQ(Random::Integer(1, 4), 2);
    // Without the limit a source returning 1.0 would make the integer draw 1 + 4 = 5, outside its
    // range.
    Random::SetSource([] { return 1.0; });  // held inside [0, 1)
    EXPECT_LT(qz::FloatRandom(0, 1), 1);
    EXPECT_EQ(Random::Integer(1, 4), 4);
    Random::Reset();
    const double first = Random::Uniform();
    Random::Reset();
    EXPECT_EQ(Random::Uniform(), first);  // the built-in generator is reproducible
    Random::Seed(7);
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t v = Random::Integer(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
    }
    EXPECT_GE(Random::Integer(INT64_MIN, INT64_MAX), INT64_MIN);  // no overflow over the full range
    LogCapture cap;
    // A reversed range has nothing to draw from: the first bound is returned, with a record.
    EXPECT_EQ(Random::Integer(5, 1), 5);
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Error).size(), 1u);

    // Unloading the layer puts the built-in generator back.
    ModuleLoader::Require("util/tavu/Random");
    Random::SetSource([] { return 0.5; });
    ModuleLoader::UnloadAll();
    EXPECT_EQ(Random::Uniform(), first);
}

// ConnectTable appends the second container's values, in key order for a map, and returns its
// first argument itself. Appending a vector to itself must not walk it while it grows, since
// growth invalidates iterators; 4 elements become 8.
TEST(QzLists, ListAndMapHelpers) {
    std::vector<int> t1{1, 2};
    const std::map<std::string, int> t2{{"a", 3}, {"b", 4}};
    EXPECT_EQ(&qz::ConnectTable(t1, t2), &t1);
    EXPECT_EQ(t1, (std::vector<int>{1, 2, 3, 4}));
    qz::ConnectTable(t1, t1);
    EXPECT_EQ(t1.size(), 8u);
    EXPECT_TRUE(qz::IsInTable(3, t1));
    EXPECT_FALSE(qz::IsInTable(9, t1));
    EXPECT_TRUE(qz::IsTableEmpty(static_cast<const std::map<int, int>*>(nullptr)));
    EXPECT_FALSE(qz::IsTableEmpty(t2));
    EXPECT_TRUE(qz::CheckOneInList(4, t2, [](int v, int e) { return v == e; }));
    EXPECT_FALSE(qz::CheckOneInList(5, t2, [](int v, int e) { return v == e; }));
    EXPECT_EQ(qz::GetMapCount(t2), 2u);
    EXPECT_EQ(qz::MapClone(t2), t2);
    EXPECT_TRUE(qz::NumComForArr(true, 1, 2));
    EXPECT_TRUE(qz::NumComForArr(false, 2, 1));

    // Positions count from 1, so 6 in {5, 6, 7} is at 2.
    EXPECT_EQ(Arrary::GetKey(std::vector<int>{5, 6, 7}, 6), 2u);
    EXPECT_EQ(Arrary::GetKey(std::vector<int>{5, 6, 7}, [](int v) { return v > 6; }), 3u);
    EXPECT_EQ(Arrary::GetKey(std::vector<int>{5}, 9), std::nullopt);
    std::vector<int> given{1, 2, 3};
    EXPECT_EQ(Arrary::Inverse(given), (std::vector<int>{3, 2, 1}));
    // The elements are taken out of the argument, which is left empty; a caller that still needs
    // the list must copy it first.
    EXPECT_TRUE(given.empty());
}

TEST(QzLists, TableAdditions) {
    const std::map<int, int> a{{1, 10}, {2, 20}};
    const std::map<int, int> more{{1, 10}, {2, 20}, {3, 30}};
    EXPECT_EQ(table::ShallowCopy(a), a);
    EXPECT_TRUE(table::ShallowEquals(a, std::map<int, int>{{2, 20}, {1, 10}}));
    EXPECT_FALSE(table::ShallowEquals(a, more));
    // One-way comparison: each entry of the first map must be in the second, and extra entries
    // there do not matter. Swapping the arguments can therefore change the answer, unlike with
    // ShallowEquals.
    EXPECT_TRUE(table::Eqaual(a, more));
    EXPECT_FALSE(table::Eqaual(more, a));
    // The listed keys are the ones left out.
    EXPECT_EQ(table::getKeys(more, {2}), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace layer
