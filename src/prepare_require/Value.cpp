/*
 * Turns values of mixed kinds into text and numbers, and compares them. Text conversion visits the
 * stored alternative and hands numbers to the two number formatters, while text is read back as a
 * number by one strict parser that must consume the whole input.
 */
#include "prepare_require/Value.h"

#include <google/protobuf/message.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace layer {

std::string IntegerText(std::int64_t v) { return std::to_string(v); }

// Fourteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3". Large values
// switch to an exponent, so 1e15 prints as "1e+15" and gets no ".0".
std::string RealText(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    // A real stays recognisable as a real: 8 prints as "8.0".
    if (std::strpbrk(buf, ".eEn") == nullptr) std::strcat(buf, ".0");
    return buf;
}

std::string Value::ObjectIdentity(std::string_view className, const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, ": %p", p);
    return std::string(className) + buf;
}

Value Value::List(std::vector<Value> items) {
    auto rec = std::make_shared<ValueRecord>();
    rec->entries.reserve(items.size());
    std::int64_t i = 1;
    // Keys start at 1, so the first item is found under 1 and an empty list gives a record without
    // entries.
    for (auto& item : items) rec->entries.emplace_back(Value(i++), std::move(item));
    return Value(std::move(rec));
}

// Gives nothing for empty or blank text, and for text with anything but blanks after the number: "
// 12 " reads as 12, "12abc" doesn't read at all.
std::optional<double> TextToNumber(std::string_view text) {
    // The C parsing functions need a terminating zero, which a string_view doesn't promise.
    std::string s(text);
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r' || *b == '\f' || *b == '\v') ++b;
    if (*b == '\0') return std::nullopt;
    const char* digits = b;
    bool neg = false;
    if (*digits == '-' || *digits == '+') {
        neg = *digits == '-';
        ++digits;
    }
    char* end = nullptr;
    double result;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        errno = 0;
        // Hex is read as an unsigned integer with the sign applied afterwards, so "-0x10" gives
        // -16. A lone "0x" has no digits and is refused below.
        unsigned long long h = std::strtoull(digits + 2, &end, 16);
        if (end == digits + 2) return std::nullopt;
        result = neg ? -double(h) : double(h);
    } else {
        // strtod also reads "inf" and "nan", which are no numbers here.
        if (!(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.')) return std::nullopt;
        // Starts at the sign, not after it, so strtod applies the minus itself.
        result = std::strtod(b, &end);
        if (end == b) return std::nullopt;
    }
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r' || *end == '\f' || *end == '\v') ++end;
    if (*end != '\0') return std::nullopt;
    return result;
}

// Booleans don't count as numbers: true gives nothing, not 1.
std::optional<double> Value::ToNumber() const {
    if (IsInteger()) return double(AsInteger());
    if (IsReal()) return AsReal();
    if (IsText()) return TextToNumber(AsText());
    return std::nullopt;
}

std::string Value::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "nil"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return IntegerText(i); }
        std::string operator()(double d) const { return RealText(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Record& r) const { return ObjectIdentity("table", r.get()); }
        std::string operator()(const ObjectRef& o) const { return o.text; }
        std::string operator()(Message m) const {
            return ObjectIdentity(m ? m->GetDescriptor()->full_name() : "message", m);
        }
    };
    return std::visit(Visitor{}, v_);
}

bool operator==(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) {
        // Two integers are compared as integers because a double can't tell 9007199254740993 from
        // 9007199254740992. A mixed pair compares as doubles, so 1 equals 1.0.
        if (a.IsInteger() && b.IsInteger()) return a.AsInteger() == b.AsInteger();
        return a.AsNumber() == b.AsNumber();
    }
    // Different kinds are unequal here, so the text "1" isn't the number 1. Records and messages
    // compare by address, not content: two lists with the same items differ unless they share one
    // record.
    return a.v_ == b.v_;
}

}  // namespace layer
