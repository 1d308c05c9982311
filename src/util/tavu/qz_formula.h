// The host's formula evaluation: an arithmetic expression over the numbers
// a to e. It computes numbers only; a formula can name nothing but the five
// variables and a fixed set of maths functions, and has no effect besides
// its result.
#pragma once

#include <span>
#include <string_view>

namespace layer::qz {

// The value of the formula with a = numbers[0] ... e = numbers[4]; numbers
// beyond the fifth are ignored. A formula that does not parse, names
// anything outside the grammar, calls a function with the wrong number of
// arguments or uses a variable without a number stops the call (LayerError
// naming the formula and what is wrong); no partial value is given.
//
// Grammar, loosest first: + -; * / // (floor division) % (remainder with the
// divisor's sign); unary minus; ^ (right-associative, above a unary minus on
// its left: -a^2 is -(a^2)); numerals (12, 0.48, .5, 1e3, 0x1F), a..e,
// parentheses, log(x[, base]) and math.abs ceil floor sqrt exp log fmod max
// min sin cos tan asin acos atan deg rad clamp round radian2angle
// angle2radian, math.pi and math.huge. A division by zero gives an infinity
// or a not-a-number value, as floating point defines.
[[nodiscard]] double FormulaCalculation(std::string_view formula, std::span<const double> numbers);

}  // namespace layer::qz
