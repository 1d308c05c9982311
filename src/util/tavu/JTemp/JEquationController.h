// JEquationController: an infix formula over + - * / ^ and parentheses,
// turned into postfix order once and evaluated once with numbers given by
// operand position. All five operators are left-associative and there is no
// unary minus; for the host's formulas see qz::FormulaCalculation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "util/tavu/JTemp/JQueue.h"

namespace layer {

class JEquationController {
public:
    // One operand: its text, its position among all operands (from 1, numerals
    // included) and its number once known.
    struct Value {
        std::string valueStr;
        int idx = 0;
        std::optional<double> num;
        // "value: %s; idx: %s " (ends with a blank).
        [[nodiscard]] std::string ToString() const;
    };
    // An operand or an operator character.
    using Element = std::variant<std::shared_ptr<Value>, char>;

    static constexpr std::string_view Operator = "()+-*/^";
    [[nodiscard]] static int OperatorPriority(char op);

    // Parses at once; a ")" without its "(" or an unclosed "(" stops the call
    // with "公式应该是有问题的: " and the formula.
    explicit JEquationController(std::string_view formula);

    // The formula's value, taking the number at each operand's position for
    // an operand that is no numeral. The postfix queue is used up: a second
    // call gives none.
    [[nodiscard]] std::optional<double> Execute(const std::vector<double>& numbers = {});

    std::string equationStr;
    std::vector<std::string> charArr;
    JQueue<Element> stuffixExpress;
};

}  // namespace layer
