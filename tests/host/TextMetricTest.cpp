/*
 * Runs a table of texts through PreferredSize and compares width and height. An ASCII character is
 * half the font size wide, another code point a whole one, and a line is 1.25 font sizes high; the
 * widest line gives the width.
 */
#include "host/Tavu/UI/TextMetric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Tavu::UI::TextMetric;

struct Case {
    const char* name;
    std::string text;
    double fontSize;
    double wrap;
    double width;
    double height;
};

TEST(TextMetric, SizesFollowTheFixedRule) {
    const double inf = std::numeric_limits<double>::infinity();
    // At size 24 an ASCII character takes 12, so under a wrap of 40 three fit (36) and a fourth
    // would reach 48: six characters make two lines, 36 by 60.
    const Case cases[] = {
        {"ascii is half a font size", "abcd", 24, 0, 48, 30},
        {"other characters a whole one", "\xe4\xbd\xa0\xe5\xa5\xbd", 24, 0, 48, 30},
        {"mixed", "a\xe4\xbd\xa0", 20, 0, 30, 25},
        {"widest line of several", "ab\nabcd\n", 24, 0, 48, 90},
        {"empty text measures nothing", "", 24, 0, 0, 0},
        {"wrap breaks before the overflowing char", "abcdef", 24, 40, 36, 60},
        {"a char wider than the wrap stands alone", "\xe4\xbd\xa0\xe4\xbd\xa0", 24, 10, 24, 60},
        {"zero font size", "abc", 0, 0, 0, 0},
        {"non-finite font size", "abc", std::nan(""), 0, 0, 0},
        {"non-finite wrap wraps nothing", "abcdef", 24, inf, 72, 30},
        {"a cut code point counts once", "a\xe4", 24, 0, 36, 30},
    };
    for (const Case& c : cases) {
        const Tavu::Vector2 size = TextMetric::PreferredSize(c.text, c.fontSize, c.wrap);
        EXPECT_DOUBLE_EQ(size.x, c.width) << c.name;
        EXPECT_DOUBLE_EQ(size.y, c.height) << c.name;
    }
    // With no size passed, 24 applies: 1.25 x 24 is 30.
    EXPECT_DOUBLE_EQ(TextMetric::PreferredHeight("ab"), 30);
    EXPECT_DOUBLE_EQ(TextMetric::PreferredWidth("ab"), 24);
}

}  // namespace
