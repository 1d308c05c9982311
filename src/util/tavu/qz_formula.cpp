/*
 * Computes the value of an arithmetic formula while reading it, without building a tree. Control
 * goes down one method per level of precedence, from Sum through Product, Unary and Power to
 * Primary, and returns to Sum for parentheses and function arguments. The methods share one read
 * position, which moves forward past accepted text and is set back only to place an error. An
 * error leaves by exception, so a half-computed value never reaches the caller.
 */
#include "util/tavu/qz_formula.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "prepare_require/LayerError.h"
#include "prepare_require/Value.h"
#include "prepare_require/math_extend.h"

namespace layer::qz {

namespace {

// A recursive-descent evaluator: it reads the text once and computes as it
// goes. Nothing in it can reach anything but arithmetic.
class Evaluator {
public:
    Evaluator(std::string_view text, std::span<const double> numbers) : text_(text), numbers_(numbers) {}

    // Sum stops quietly at the first token it cannot use, so leftover text has to be caught here:
    // "1 2" would otherwise give 1, and instead fails with "unexpected '2' at 3".
    double Run() {
        const double v = Sum();
        SkipBlanks();
        if (pos_ < text_.size()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
        return v;
    }

private:
    // The reported position is pos_ counted from 1, so a caller that has already read past the
    // faulty token sets pos_ back to its start first. Being noreturn, it lets Primary and Call end
    // without a return value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw LayerError("qz.FormulaCalculation error: " + what + " at " + IntegerText(std::int64_t(pos_) + 1) +
                         " in formula: " + std::string(text_));
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\f' || text_[pos_] == '\v'))
            ++pos_;
    }
    // Blanks are skipped even when the token does not match, which is harmless between tokens. At
    // the end of the text substr gives an empty view and nothing matches; beyond the end it would
    // throw, so pos_ must never pass text_.size().
    bool Peek(std::string_view token) {
        SkipBlanks();
        return text_.substr(pos_, token.size()) == token;
    }
    bool Accept(std::string_view token) {
        if (!Peek(token)) return false;
        pos_ += token.size();
        return true;
    }
    void Expect(char c) {
        if (!Accept(std::string_view(&c, 1))) Fail(std::string("'") + c + "' expected");
    }

    // Nesting is bounded so that a hostile text cannot exhaust the stack.
    struct Depth {
        // Sum and Unary each hold a guard, so a pair of parentheses costs two levels: 99 nested
        // pairs around a number reach exactly 200, and the 100th fails. Each further minus sign or
        // ^ in a chain costs one.
        explicit Depth(Evaluator& e) : e_(e) {
            if (++e_.depth_ > 200) e_.Fail("formula nested too deeply");
        }
        ~Depth() { --e_.depth_; }
        Evaluator& e_;
    };

    double Sum() {
        Depth guard(*this);
        double v = Product();
        for (;;) {
            if (Accept("+"))
                v += Product();
            else if (Accept("-"))
                v -= Product();
            else
                return v;
        }
    }

    // Operators of this level are applied as they are met, hence from the left: 8/4/2 is 1.
    double Product() {
        double v = Unary();
        for (;;) {
            // Must be tried before "/", which would match the first slash and leave the second to
            // fail as an operand.
            if (Accept("//")) {
                v = std::floor(v / Unary());
            } else if (Accept("*")) {
                v *= Unary();
            } else if (Accept("/")) {
                v /= Unary();
            } else if (Accept("%")) {
                const double b = Unary();
                double m = std::fmod(v, b);
                // fmod takes the sign of the dividend; adding the divisor once moves the remainder
                // to the divisor's side. -7 % 3 goes from -1 to 2, and 7 % -3 from 1 to -2.
                if (m != 0 && (m < 0) != (b < 0)) m += b;
                v = m;
            } else {
                return v;
            }
        }
    }

    double Unary() {
        Depth guard(*this);
        // The minus is applied after Power has run, so -2^2 is -4. Recursing into Unary rather
        // than Power is what admits a repeated sign, as in --2.
        if (Accept("-")) return -Unary();
        return Power();
    }

    // Taking the exponent through Unary leads back here for a further ^: 2^3^2 is 2^9 = 512, and
    // 2^-1 is 0.5.
    double Power() {
        const double base = Primary();
        // The exponent may carry its own minus and binds to the right.
        if (Accept("^")) return std::pow(base, Unary());
        return base;
    }

    double Primary() {
        SkipBlanks();
        if (pos_ >= text_.size()) Fail("operand expected");
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            const double v = Sum();
            Expect(')');
            return v;
        }
        if ((c >= '0' && c <= '9') || c == '.') return Numeral();
        if (IsNameStart(c)) return NameOrCall();
        Fail("unexpected '" + std::string(1, c) + "'");
    }

    static bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    // Finds the extent of the numeral first and leaves its conversion to TextToNumber. In the
    // hexadecimal branch e is a digit, not an exponent mark, so 0x1e+5 is the sum 30 + 5.
    double Numeral() {
        const std::size_t start = pos_;
        auto at = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
        if (at(pos_) == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X')) {
            pos_ += 2;
            while (IsHexDigit(at(pos_))) ++pos_;
        } else {
            while (IsDigit(at(pos_))) ++pos_;
            if (at(pos_) == '.') ++pos_;
            while (IsDigit(at(pos_))) ++pos_;
            if (at(pos_) == 'e' || at(pos_) == 'E') {
                ++pos_;
                if (at(pos_) == '+' || at(pos_) == '-') ++pos_;
                while (IsDigit(at(pos_))) ++pos_;
            }
        }
        // "2a" or "1.2.3" is a malformed numeral, not a product.
        while (IsNameChar(at(pos_)) || at(pos_) == '.') ++pos_;
        const std::string_view numeral = text_.substr(start, pos_ - start);
        auto value = TextToNumber(numeral);
        if (!value) {
            pos_ = start;
            Fail("malformed number '" + std::string(numeral) + "'");
        }
        return *value;
    }

    std::string Name() {
        SkipBlanks();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A name is resolved in the order math member, variable, plain log. A single e is therefore
    // the fifth number, not Euler's constant. Blanks around the dot are accepted, and an unknown
    // math name followed by parentheses is rejected only in Call.
    double NameOrCall() {
        const std::size_t start = pos_;
        std::string name = Name();
        if (name == "math") {
            if (!Accept(".")) Fail("'.' expected after math");
            SkipBlanks();
            if (pos_ >= text_.size() || !IsNameStart(text_[pos_])) Fail("name expected after math.");
            name = "math." + Name();
            if (name == "math.pi") return math::pi;
            if (name == "math.huge") return std::numeric_limits<double>::infinity();
        } else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'e') {
            const std::size_t index = static_cast<std::size_t>(name[0] - 'a');
            if (index >= numbers_.size()) {
                pos_ = start;
                Fail("no number for " + name);
            }
            return numbers_[index];
        } else if (name != "log") {
            pos_ = start;
            Fail("unknown name '" + name + "'");
        }
        if (!Peek("(")) {
            pos_ = start;
            Fail("'(' expected after " + name);
        }
        // The arguments are computed before Call looks at the name or their count, so an error
        // inside an argument is the one reported.
        return Call(name, Arguments(), start);
    }

    std::vector<double> Arguments() {
        Expect('(');
        std::vector<double> args;
        // Only an immediately closed list may be empty; after a comma Sum demands an operand, so
        // "(1,)" fails at the closing parenthesis.
        if (Accept(")")) return args;
        do args.push_back(Sum());
        while (Accept(","));
        Expect(')');
        return args;
    }

    // Each branch checks the argument count before it indexes a; a new function needs the same,
    // since a may be empty. The parameter at is the start of the name, where errors are placed.
    double Call(const std::string& name, const std::vector<double>& a, std::size_t at) {
        const std::size_t n = a.size();
        auto arity = [&](std::size_t lo, std::size_t hi) {
            if (n < lo || n > hi) {
                pos_ = at;
                Fail("wrong number of arguments for " + name);
            }
        };
        auto one = [&](double (*fn)(double)) {
            arity(1, 1);
            return fn(a[0]);
        };
        if (name == "log" || name == "math.log") {
            arity(1, 2);
            if (n == 1) return std::log(a[0]);
            // Bases 2 and 10 have their own functions because a quotient of natural logarithms can
            // land just below a whole result: log(1000, 10) might miss 3, and a floor around it
            // would give 2.
            if (a[1] == 2) return std::log2(a[0]);
            if (a[1] == 10) return std::log10(a[0]);
            return std::log(a[0]) / std::log(a[1]);
        }
        if (name == "math.abs") return one([](double x) { return std::fabs(x); });
        if (name == "math.ceil") return one([](double x) { return std::ceil(x); });
        if (name == "math.floor") return one([](double x) { return std::floor(x); });
        if (name == "math.sqrt") return one([](double x) { return std::sqrt(x); });
        if (name == "math.exp") return one([](double x) { return std::exp(x); });
        if (name == "math.sin") return one([](double x) { return std::sin(x); });
        if (name == "math.cos") return one([](double x) { return std::cos(x); });
        if (name == "math.tan") return one([](double x) { return std::tan(x); });
        if (name == "math.asin") return one([](double x) { return std::asin(x); });
        if (name == "math.acos") return one([](double x) { return std::acos(x); });
        if (name == "math.deg") return one([](double x) { return x * (180.0 / math::pi); });
        if (name == "math.rad") return one([](double x) { return x * (math::pi / 180.0); });
        if (name == "math.radian2angle") return one([](double x) { return math::radian2angle(x); });
        if (name == "math.angle2radian") return one([](double x) { return math::angle2radian(x); });
        // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
        if (name == "math.round") return one([](double x) { return std::floor(x + 0.5); });
        if (name == "math.atan") {
            arity(1, 2);
            // With one argument the second is 1, which makes atan2 the plain arc tangent.
            return std::atan2(a[0], n == 2 ? a[1] : 1.0);
        }
        if (name == "math.fmod") {
            arity(2, 2);
            return std::fmod(a[0], a[1]);
        }
        if (name == "math.clamp") {
            arity(3, 3);
            return math::clamp(a[0], a[1], a[2]);
        }
        if (name == "math.max" || name == "math.min") {
            arity(1, std::numeric_limits<std::size_t>::max());
            double v = a[0];
            // Comparisons with a not-a-number are false, so one in first place stays the result
            // and a later one is passed over.
            for (double x : a) v = name == "math.max" ? (x > v ? x : v) : (x < v ? x : v);
            return v;
        }
        pos_ = at;
        Fail("unknown function '" + name + "'");
    }

    // Both members only view the caller's data, which must outlive the evaluator;
    // FormulaCalculation uses it up within one call.
    std::string_view text_;
    std::span<const double> numbers_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

// The min keeps first within the span when fewer than five numbers come. Missing ones matter only
// if the formula names them: with two numbers, a+b works and c fails.
double FormulaCalculation(std::string_view formula, std::span<const double> numbers) {
    return Evaluator(formula, numbers.first(std::min<std::size_t>(numbers.size(), 5))).Run();
}

}  // namespace layer::qz
