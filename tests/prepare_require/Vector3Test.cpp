/*
 * Checks the vector type, the numeric helpers and the constants of the layer, mostly with values
 * that can be worked out by hand. Vector results are usually converted to Tavu::Vector3 first,
 * which tests the conversion along with the arithmetic. Rules about which products may be written
 * at all are checked at compile time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "prepare_require/const_value.h"
#include "prepare_require/math_extend.h"
#include "prepare_require/vector3.h"

namespace layer {
namespace {

TEST(LVector3, AbsentPartsAreZero) {
    const LVector3 two = LVector3::New(1, 2);
    EXPECT_EQ(two.x, 1);
    EXPECT_EQ(two.y, 2);
    EXPECT_EQ(two.z, 0);
    const LVector3 none;
    EXPECT_EQ(none.toString(), "(x: 0.0, y: 0.0, z: 0.0)");
    EXPECT_EQ(LVector3(1.5, -2, 3).toString(), "(x: 1.5, y: -2.0, z: 3.0)");
}

TEST(LVector3, Arithmetic) {
    const LVector3 a(1, 2, 3);
    const LVector3 sum = a + Tavu::Vector3{1, 1, 1};  // an engine vector serves
    EXPECT_EQ(sum.ToVector3(), (Tavu::Vector3{2, 3, 4}));
    EXPECT_EQ((a - LVector3(1, 1, 1)).ToVector3(), (Tavu::Vector3{0, 1, 2}));
    EXPECT_EQ((-a).ToVector3(), (Tavu::Vector3{-1, -2, -3}));
    EXPECT_EQ((a * 2).ToVector3(), (Tavu::Vector3{2, 4, 6}));
    EXPECT_EQ((a / 2).ToVector3(), (Tavu::Vector3{0.5, 1, 1.5}));
    EXPECT_EQ(LVector3::Scale(a, LVector3(2, 3, 4)).ToVector3(), (Tavu::Vector3{2, 6, 12}));
    // The x axis crossed with the y axis gives the z axis; swapping the two arguments would flip
    // the sign.
    EXPECT_EQ(LVector3::Cross(LVector3(1, 0, 0), LVector3(0, 1, 0)).ToVector3(), (Tavu::Vector3{0, 0, 1}));
    auto [x, y, z] = a.ToArgs();
    EXPECT_EQ(x + y + z, 6);
}

TEST(LVector3, EqualityTolerance) {
    // The tolerance lies between the two differences: 1e-11 still counts as equal, 1e-9 no longer
    // does.
    EXPECT_TRUE(LVector3(1, 2, 3) == LVector3(1, 2, 3 + 1e-11));
    EXPECT_FALSE(LVector3(1, 2, 3) == LVector3(1, 2, 3 + 1e-9));
}

TEST(LVector3, LengthAndDistance) {
    // The length itself, not its square.
    EXPECT_DOUBLE_EQ(LVector3(3, 4, 0).SqrMagnitude(), 5);
    EXPECT_DOUBLE_EQ(LVector3::Distance(LVector3(1, 1, 0), LVector3(4, 5, 0)), 5);
    // A missing point on either side gives infinity, so it compares as farther away than any
    // finite distance.
    EXPECT_EQ(LVector3::Distance(std::nullopt, LVector3()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(LVector3::Distance(LVector3(), std::nullopt), std::numeric_limits<double>::infinity());
}

TEST(LVector3, EngineConversions) {
    EXPECT_EQ(LVector3::FromVector2(Tavu::Vector2{1, 2}).ToVector3(), (Tavu::Vector3{1, 2, 0}));
    EXPECT_EQ(LVector3::FromVector3(Tavu::Vector3{1, 2, 3}).ToVector2(), (Tavu::Vector2{1, 2}));
    const LVector3 a(1, 2, 3);
    LVector3 b = a.Clone();
    b.x = 9;
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(b.x, 9);
}

// Only a vector times a number exists; other products do not compile.
template <typename A, typename B>
concept Multipliable = requires(A a, B b) { a * b; };
static_assert(!Multipliable<LVector3, LVector3>);
static_assert(!Multipliable<LVector3, Tavu::Vector3>);
// The number has to stand on the right; with the number on the left the product is rejected too.
static_assert(!Multipliable<double, LVector3>);
// The one permitted product also proves the concept itself, since the negative checks would pass
// if it were false for everything.
static_assert(Multipliable<LVector3, double>);

TEST(MathExtend, ClampAndRound) {
    EXPECT_EQ(math::clamp(5, 0, 1), 1);
    EXPECT_EQ(math::clamp(-1, 0, 1), 0);
    EXPECT_EQ(math::clamp(0.5, 0, 1), 0.5);
    struct Case {
        Value in;
        std::int64_t out;
    };
    // Halves round upwards, as floor(x + 0.5) does: 2.5 gives 3, but -2.5 gives floor(-2.0) = -2.
    // Text is read as a number, with surrounding blanks and hexadecimal accepted, while unreadable
    // text and nil give 0.
    for (const Case& c : {Case{2.5, 3}, Case{-2.5, -2}, Case{"7.4", 7}, Case{"abc", 0}, Case{Value{}, 0},
                          Case{" 0x10 ", 16}}) {
        EXPECT_EQ(math::round(c.in), c.out) << c.in.ToText();
    }
    EXPECT_EQ(math::round(std::nan("")), 0);
    // The value is far beyond 64 bits. Converting such a double directly is undefined in C++, so
    // the result has to be held at the largest integer.
    EXPECT_EQ(math::round(1e300), std::numeric_limits<std::int64_t>::max());
}

TEST(MathExtend, Angles) {
    EXPECT_DOUBLE_EQ(math::radian2angle(math::pi), 180);
    EXPECT_DOUBLE_EQ(math::angle2radian(90), math::pi / 2);
}

TEST(MathExtend, FloorDivisionAndSaturation) {
    // Division rounds down and not towards zero, so -5 / 3600 gives -1 where the built-in operator
    // gives 0. The remainder then stays in range: -5 = -1 * 60 + 55.
    EXPECT_EQ(math::FloorDiv(-5, 3600), -1);
    EXPECT_EQ(math::FloorMod(-5, 60), 55);
    EXPECT_EQ(math::FloorMod(5, 60), 5);
    // Signed overflow is undefined in C++, so both functions have to stop at the limits instead of
    // wrapping round.
    EXPECT_EQ(math::SatAdd(std::numeric_limits<std::int64_t>::max(), 1), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(math::SatSub(std::numeric_limits<std::int64_t>::min(), 1), std::numeric_limits<std::int64_t>::min());
}

TEST(ConstValue, ModelPaths) {
    EXPECT_EQ(ConstValue::GetFullModelDir("elf01"), "prefabs/3d/elf01");
    EXPECT_EQ(ConstValue::GetShowFullModelDir("elf01"), "prefabs/3d/elf01_show");
    EXPECT_EQ(ConstValue::MaxUInt32, 4294967295u);
    EXPECT_EQ(ConstValue::MaxInt32, 2147483647);
}

}  // namespace
}  // namespace layer
