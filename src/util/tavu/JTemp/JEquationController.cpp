/*
 * Evaluates arithmetic formulas in two stages. The constructor strips spaces, splits the text into
 * tokens and reorders them into a postfix queue with an operator stack; Execute then runs that
 * queue over a stack of numbers. Execute takes its elements out of the queue, so a controller
 * yields its result once and a later call finds nothing to evaluate. Malformed formulas throw,
 * some while being parsed and others only when executed.
 */
#include "util/tavu/JTemp/JEquationController.h"

#include <cctype>
#include <cmath>

#include "prepare_require/LayerError.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/JTemp/JStack.h"

namespace layer {

namespace {
bool IsOperator(char c) { return JEquationController::Operator.find(c) != std::string_view::npos; }
}  // namespace

std::string JEquationController::Value::ToString() const {
    return "value: " + valueStr + "; idx: " + IntegerText(idx) + " ";
}

// A higher number binds tighter. The 100 of "(" makes it pop no waiting operator when it arrives;
// once on the stack it stops the popping loop by its own test.
int JEquationController::OperatorPriority(char op) {
    switch (op) {
        case '+':
        case '-': return 1;
        case '*':
        case '/': return 2;
        case '^': return 3;
        default: return 100;  // "(" and ")"
    }
}

JEquationController::JEquationController(std::string_view formula) {
    for (char c : formula)
        if (!std::isspace(static_cast<unsigned char>(c))) equationStr += c;

    std::string operand;
    for (char c : equationStr) {
        if (IsOperator(c)) {
            // The operand is empty between neighbouring operators, as in ")*", and must not become
            // a token.
            if (!operand.empty()) charArr.push_back(std::move(operand));
            // A moved-from string has no guaranteed content, so it is emptied explicitly.
            operand.clear();
            charArr.emplace_back(1, c);
        } else {
            operand += c;
        }
    }
    if (!operand.empty()) charArr.push_back(std::move(operand));

    std::string joined;
    for (std::size_t i = 0; i < charArr.size(); ++i) joined += (i ? "," : "") + charArr[i];
    Log("Parse. orStr: " + equationStr + "; arrStr: " + joined);

    const std::string malformed = "公式应该是有问题的: " + equationStr;
    JStack<char> ops;
    std::string postfix;
    auto emit = [&](Element e) {
        if (auto* v = std::get_if<std::shared_ptr<Value>>(&e))
            postfix += (*v)->valueStr;
        else
            postfix += std::get<char>(e);
        postfix += ",";
        stuffixExpress.EnQueue(std::move(e));
    };
    int nextIdx = 1;
    for (const std::string& token : charArr) {
        const char c = token[0];
        if (token.size() > 1 || !IsOperator(c)) {
            // Literals use up an index too: in "a+2*b", a is 1, 2 is 2 and b is 3. With numbers
            // {5, 0, 7} the result is 5+2*7 = 19, and the middle entry is ignored.
            emit(std::make_shared<Value>(Value{token, nextIdx++, std::nullopt}));
        } else if (c == ')') {
            // Emits everything back to the matching "(", which is dropped; running out of
            // operators first means there was none.
            for (;;) {
                auto top = ops.Pop();
                if (!top) throw LayerError(malformed);
                if (*top == '(') break;
                emit(*top);
            }
        } else {
            const int own = OperatorPriority(c);
            // Equal priority pops as well, so operators group from the left: "8-3-2" becomes
            // 8,3,-,2,- and gives 3. This holds for powers too: "2^3^2" is 64.
            for (auto top = ops.Top(); top && *top != '(' && OperatorPriority(*top) >= own; top = ops.Top())
                emit(*ops.Pop());
            ops.Push(c);
        }
    }
    while (auto top = ops.Pop()) {
        // An unclosed "(" would reach evaluation as an operator.
        if (*top == '(') throw LayerError(malformed);
        emit(*top);
    }
    Log("Switch. stuffixExpress: " + postfix);
}

std::optional<double> JEquationController::Execute(const std::vector<double>& numbers) {
    JStack<double> values;
    while (auto element = stuffixExpress.DeQueue()) {
        if (auto* operand = std::get_if<std::shared_ptr<Value>>(&*element)) {
            Value& v = **operand;
            // Text that reads as a number wins over the passed values; other names are resolved by
            // position alone, so the same name used twice needs two entries.
            if (auto n = TextToNumber(v.valueStr))
                v.num = *n;
            else if (v.idx >= 1 && static_cast<std::size_t>(v.idx) <= numbers.size())
                v.num = numbers[static_cast<std::size_t>(v.idx) - 1];
            else
                throw LayerError("[JEquationController.Value]. 数值不准确 " + v.ToString());
            values.Push(*v.num);
            continue;
        }
        const char op = std::get<char>(*element);
        // The right operand was pushed last and so comes off first; swapping these lines would
        // break "-", "/" and "^".
        auto right = values.Pop();
        auto left = values.Pop();
        // An operator without its two operands ("-5", "a*").
        if (!right || !left) throw LayerError("公式应该是有问题的: " + equationStr);
        double result = 0;
        switch (op) {
            case '+': result = *left + *right; break;
            case '-': result = *left - *right; break;
            case '*': result = *left * *right; break;
            case '/': result = *left / *right; break;
            default: result = std::pow(*left, *right); break;
        }
        values.Push(result);
    }
    auto top = values.Top();
    // An empty formula, or a queue already used up, gives no result.
    if (!top) return std::nullopt;
    Log("Execute: " + RealText(*top));
    return top;
}

}  // namespace layer
