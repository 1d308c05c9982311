/*
 * Checks two separate evaluators of formula text. qz::FormulaCalculation works out an expression
 * in one call, takes a, b, c and so on from the numbers by letter, and throws a LayerError for
 * text outside its grammar. JEquationController splits the text when constructed, takes operands
 * by position and gives its value once. The two are not interchangeable: 2^3^2 is 512 in the
 * first, which groups powers from the right, and 64 in the second, which groups them from the
 * left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prepare_require/LayerError.h"
#include "prepare_require/Value.h"
#include "support/LogCapture.h"
#include "util/tavu/JTemp/JEquationController.h"
#include "util/tavu/qz_formula.h"

namespace layer {
namespace {

double Eval(std::string_view formula, std::vector<double> numbers = {}) {
    return qz::FormulaCalculation(formula, numbers);
}

TEST(FormulaCalculation, Arithmetic) {
    struct Case {
        const char* formula;
        std::vector<double> numbers;
        double value;
    };
    const double pi = 3.14159265358979323846;
    // A power binds tighter than a minus before it, so -a^2 with 3 is -9. Floor division and %
    // round toward minus infinity: -7//2 is -4 and -7%3 is 2, while math.fmod(-7, 3) keeps the
    // sign of the dividend and gives -1. The two math.round calls add up to 1 because 2.5 goes to
    // 3 and -2.5 to -2; rounding halves away from zero would give 0. Numbers beyond the letters
    // used are ignored, as the sixth one in a+b+c+d+e shows.
    for (const Case& c : std::vector<Case>{
             {"a*2+b", {3, 4}, 10},
             {"(a+b)*c", {1, 2, 3}, 9},
             {"-a^2", {3}, -9},
             {"2^3^2", {}, 512},
             {"2^-1", {}, 0.5},
             {"2^-a^2", {1}, 0.5},
             {"7//2", {}, 3},
             {"-7//2", {}, -4},
             {"-7%3", {}, 2},
             {"7%-3", {}, -2},
             {"log(a)", {1}, 0},
             {"log(8, 2)", {}, 3},
             {"math.log(100, 10)", {}, 2},
             {"math.max(a,b,c)", {1, 5, 2}, 5},
             {"math.min(a, b)", {4, -1}, -1},
             {"math.floor(a/3)", {10}, 3},
             {"math.ceil(a/3)", {10}, 4},
             {"math.abs(-a)", {2}, 2},
             {"math.sqrt(16) + math.exp(0)", {}, 5},
             {"math.fmod(-7, 3)", {}, -1},
             {"math.clamp(a, 0, 1)", {5}, 1},
             {"math.round(2.5) + math.round(-2.5)", {}, 1},
             {"math.deg(math.pi)", {}, 180},
             {"math.radian2angle(math.pi / 2)", {}, 90},
             {"math.sin(0) + math.cos(0)", {}, 1},
             {" ( a ^ 0.48 ) / 28 ", {100}, std::pow(100, 0.48) / 28},
             {"0x10 + .5 + 1e3 + 5.", {}, 1021.5},
             {"a+b+c+d+e", {1, 2, 3, 4, 5, 6}, 15},
             {"math.atan(1, 1) * 4", {}, pi},
         }) {
        EXPECT_NEAR(Eval(c.formula, c.numbers), c.value, 1e-9) << c.formula;
    }
}

// A zero divisor does not throw, so a caller can receive infinity or NaN. NaN is unequal even to
// itself, hence the isnan checks.
TEST(FormulaCalculation, DivisionByZeroFollowsFloatingPoint) {
    EXPECT_EQ(Eval("1/0"), INFINITY);
    EXPECT_TRUE(std::isnan(Eval("0/0")));
    EXPECT_TRUE(std::isnan(Eval("5%0")));
    EXPECT_EQ(Eval("math.huge"), INFINITY);
}

TEST(FormulaCalculation, AnythingOutsideTheGrammarStopsTheCall) {
    struct Case {
        const char* formula;
        std::vector<double> numbers;
        const char* message;
    };
    // Positions count from 1 and point at the start of the offending token. When the text ends too
    // early, the position is one past its last character: "(1+2" has four characters, so the
    // missing bracket is reported at 5, and the empty formula fails at 1. A leading plus is
    // refused although a leading minus is accepted.
    for (const Case& c : std::vector<Case>{
             {"f+1", {}, "unknown name 'f' at 1"},
             {"a+b", {1}, "no number for b at 3"},
             {"os.exit(1)", {}, "unknown name 'os' at 1"},
             {"math.huge2", {}, "'(' expected after math.huge2 at 1"},
             {"math.abs(1, 2)", {}, "wrong number of arguments for math.abs at 1"},
             {"math.max()", {}, "wrong number of arguments for math.max at 1"},
             {"math.nope(1)", {}, "unknown function 'math.nope' at 1"},
             {"(1+2", {}, "')' expected at 5"},
             {"1+", {}, "operand expected at 3"},
             {"2a", {}, "malformed number '2a' at 1"},
             {"1..2", {}, "malformed number '1..2' at 1"},
             {"a == b", {1, 1}, "unexpected '=' at 3"},
             {"", {}, "operand expected at 1"},
             {"+1", {}, "unexpected '+' at 1"},
             {"\"x\"", {}, "unexpected '\"' at 1"},
         }) {
        try {
            (void)Eval(c.formula, c.numbers);
            // Reached only when Eval returns normally; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << c.formula;
        } catch (const LayerError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("qz.FormulaCalculation error: ") + c.message + " in formula: " + c.formula);
        }
    }
}

TEST(FormulaCalculation, DeepNestingIsRefusedNotOverflowed) {
    // Brackets and minus signs are two separate ways to nest, so each is tried at 100000 levels
    // and must end in an error that can be caught. Fifty levels still have to work.
    EXPECT_THROW((void)Eval(std::string(100000, '(') + "1" + std::string(100000, ')')), LayerError);
    EXPECT_THROW((void)Eval(std::string(100000, '-') + "1"), LayerError);
    EXPECT_EQ(Eval(std::string(50, '(') + "1" + std::string(50, ')')), 1);
}

TEST(FormulaCalculation, NothingIsLogged) {
    LogCapture cap;
    (void)Eval("a*2", {1});
    // The exception is the sole report of a bad formula, so whoever catches it decides whether to
    // log it.
    EXPECT_THROW((void)Eval("x"), LayerError);
    EXPECT_TRUE(cap.records.empty());
}

TEST(JEquationController, ParsesOnceAndEvaluatesOnce) {
    // Capturing starts before the constructor because the Parse and Switch records are written
    // there, ahead of the Execute one.
    LogCapture cap;
    JEquationController eq("(a^0.48)/28");
    EXPECT_EQ(eq.equationStr, "(a^0.48)/28");
    EXPECT_EQ(eq.charArr, (std::vector<std::string>{"(", "a", "^", "0.48", ")", "/", "28"}));
    auto v = eq.Execute({100});
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(*v, std::pow(100, 0.48) / 28);
    // The Switch record lists the formula in postfix order: raise a to 0.48, then divide by 28.
    EXPECT_EQ(cap.Messages(Tavu::LogLevel::Debug),
              (std::vector<std::string>{"Parse. orStr: (a^0.48)/28; arrStr: (,a,^,0.48,),/,28",
                                        "Switch. stuffixExpress: a,0.48,^,28,/,", "Execute: " + RealText(*v)}));
    // The first Execute uses the equation up: a second gives nullopt even for the same numbers, so
    // each evaluation needs a new controller.
    EXPECT_EQ(eq.Execute({100}), std::nullopt);
}

TEST(JEquationController, PrecedenceAndLeftAssociativePower) {
    JEquationController big("10 + 12 - (1 + 2 * 3 - 4 / 5 ^ 6) * 7 ^ 8");
    EXPECT_DOUBLE_EQ(*big.Execute(), 22 - (7 - 4 / std::pow(5, 6)) * std::pow(7, 8));
    JEquationController power("2^3^2");
    EXPECT_DOUBLE_EQ(*power.Execute(), 64);
    // Operands count positions, numerals included.
    JEquationController half("0.5*a");
    // The numeral 0.5 takes position 1 and a takes position 2, so a reads 8, the 100 goes unused,
    // and the result is 0.5 * 8 = 4.
    EXPECT_DOUBLE_EQ(*half.Execute({100, 8}), 4);
}

TEST(JEquationController, Errors) {
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const LayerError& e) {
            return std::string(e.what());
        }
        // Returned when nothing was thrown, so a missing error shows up as a text mismatch.
        return std::string("no error");
    };
    EXPECT_EQ(message([] { JEquationController("a)"); }), "公式应该是有问题的: a)");
    EXPECT_EQ(message([] { JEquationController("(a+1"); }), "公式应该是有问题的: (a+1");
    // Unbalanced brackets already fail in the constructor, but a shortage of numbers shows only in
    // Execute: b is operand 2 and just one number is given.
    EXPECT_EQ(message([] { (void)JEquationController("a+b").Execute({1}); }),
              "[JEquationController.Value]. 数值不准确 value: b; idx: 2 ");
    // There is no leading minus here, unlike in qz::FormulaCalculation.
    EXPECT_EQ(message([] { (void)JEquationController("-5").Execute(); }), "公式应该是有问题的: -5");
    const JEquationController::Value operand{"b", 2, std::nullopt};
    EXPECT_EQ(operand.ToString(), "value: b; idx: 2 ");
}

}  // namespace
}  // namespace layer
