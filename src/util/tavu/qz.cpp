/*
 * Stateless helpers for splitting text, reading and printing numbers, rounding to whole numbers,
 * and small bit and line calculations. The printing helpers that take a Value first pass it
 * through Checknumber, so text and numbers follow one path and anything unreadable counts as 0.
 * Rounding to a whole number with a range check goes through ToWhole, which reports a value that
 * does not fit and carries on with a substitute.
 */
#include "util/tavu/qz.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/Random.h"

namespace layer {

// Runs of separators count as one and no empty piece is returned: ",a,,b," split at ',' gives "a"
// and "b", and an empty text gives an empty list.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == separator) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != separator) ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

// Unlike the split above, this one keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty
// input gives one empty piece.
std::optional<std::vector<std::string>> string::split(std::string_view input, std::string_view delimiter) {
    // An empty delimiter would be found at the same position forever, so the loop below would
    // never end.
    if (delimiter.empty()) return std::nullopt;
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = input.find(delimiter, from)) != std::string_view::npos; from = at + delimiter.size())
        out.emplace_back(input.substr(from, at - from));
    out.emplace_back(input.substr(from));
    return out;
}

namespace qz {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A text in integer form ("12", "-7", "0x1F") reads as a whole number, as
// the layer's numbers always have; every other numeral as a real.
std::optional<Value> NumberOfText(const std::string& text) {
    // TextToNumber alone decides whether the text is a numeral; the rest only chooses between a
    // whole number and a real.
    auto number = TextToNumber(text);
    if (!number) return std::nullopt;
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::string_view body(text.data() + b, e - b);
    std::size_t digits = (!body.empty() && (body[0] == '-' || body[0] == '+')) ? 1 : 0;
    const bool hex = body.size() > digits + 1 && body[digits] == '0' && (body[digits + 1] == 'x' || body[digits + 1] == 'X');
    if (hex) {
        const bool negative = body[0] == '-';
        const std::uint64_t magnitude = std::strtoull(std::string(body.substr(digits + 2)).c_str(), nullptr, 16);
        // Hexadecimal numerals wrap around at 64 bits.
        const std::uint64_t bits = negative ? 0 - magnitude : magnitude;
        return Value(static_cast<std::int64_t>(bits));
    }
    bool whole = body.size() > digits;
    for (std::size_t i = digits; i < body.size(); ++i) whole = whole && body[i] >= '0' && body[i] <= '9';
    if (whole) {
        // strtoll sets errno only on failure, so an old ERANGE has to be cleared first. A decimal
        // beyond 64 bits, such as 9223372036854775808, falls through and is returned as a real.
        errno = 0;
        const long long v = std::strtoll(std::string(body).c_str(), nullptr, 10);
        if (errno != ERANGE) return Value(static_cast<std::int64_t>(v));
    }
    return Value(*number);
}

// Sized from the result: a huge number prints all its digits and its unit.
std::string Printf(const char* format, double v) {
    const int size = std::snprintf(nullptr, 0, format, v);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, v);
    out.resize(static_cast<std::size_t>(size));
    return out;
}
}  // namespace

// Replaces each "##k##" with the value at index k, counted from 0: "##0## of ##1##" with 3 and 10
// gives "3 of 10". An absent value leaves its placeholder standing. The search resumes behind the
// inserted text, so a value containing its own placeholder cannot loop, but placeholders of later
// indexes inside it are still replaced.
std::string ParseStr(std::string_view tmpl, const Values& values) {
    std::string result(tmpl);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k].IsAbsent()) continue;
        const std::string placeholder = "##" + IntegerText(static_cast<std::int64_t>(k)) + "##";
        const std::string text = values[k].ToText();
        for (std::size_t at = result.find(placeholder); at != std::string::npos;
             at = result.find(placeholder, at + text.size()))
            result.replace(at, placeholder.size(), text);
    }
    return result;
}

std::vector<std::string> GetArrayFromString(std::string_view text, char separator) { return split(text, separator); }

// A piece that is no number keeps its place as an empty optional, while empty pieces vanish in
// split: "1,,x" gives 1 and an empty entry. An absent text gives an empty list.
std::vector<std::optional<double>> GetNumberArrayFromString(std::optional<std::string_view> text, char separator) {
    std::vector<std::optional<double>> out;
    for (const auto& piece : split(text.value_or(std::string_view{}), separator)) out.push_back(TextToNumber(piece));
    return out;
}

// Counts UTF-8 characters, not display columns, by stepping from lead byte to lead byte: "aé" has
// three bytes and counts 2. A byte that is no lead byte counts as one character, and a character
// cut off at the end still counts once.
std::size_t GetStrRuneWidth(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t width = 1;
        if (byte >= 0xC0 && byte <= 0xDF)
            width = 2;
        else if (byte >= 0xE0 && byte <= 0xEF)
            width = 3;
        else if (byte >= 0xF0 && byte <= 0xF7)
            width = 4;
        i += width;
    }
    return count;
}

std::string CombineStr(const Values& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].IsAbsent()) continue;
        if (i > 0) out += ' ';
        out += values[i].ToText();
    }
    return out;
}

// Only an absent value, "" and the exact text "0" qualify; the number 0 and the text "0.0" do not.
bool IsZeroOrEmpty(const Value& value) {
    if (value.IsAbsent()) return true;
    return value.IsText() && (value.AsText().empty() || value.AsText() == "0");
}

Value Checknumber(const Value& value) {
    if (value.IsNumber()) return value;
    if (value.IsText())
        if (auto n = NumberOfText(value.AsText())) return *n;
    return Value(0);
}

// Values under 1000, negative ones included, print unchanged. Above that, one decimal is kept
// while the scaled number is under 100: 1500 gives "1.5K", 250000 gives "250K" and 2500000 gives
// "2.5M".
std::string FormatSimplifyNumber(const Value& value) {
    const Value v = Checknumber(value);
    const double n = v.AsNumber();
    if (n < 1000) return v.ToText();
    const bool thousands = n < 1000000;
    const double s = thousands ? n / 1000 : n / 1000000;
    return Printf(s < 100 ? "%.1f" : "%.0f", s) + (thousands ? "K" : "M");
}

// Writes one sprite tag per byte, so "1.5" becomes the sprites 1, DOT and 5.
std::string FormatTMP(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += "<sprite name=\"";
        if (c == '.')
            out += "DOT";
        else
            out += c;
        out += "\">";
    }
    return out;
}

std::string ToRomanNumber(std::optional<std::int64_t> n) {
    static constexpr const char* kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    if (!n || *n < 1 || *n > 10) return "?";
    return kRoman[*n - 1];
}

// Groups only the leading digits after a sign, so a fraction stays as it is: -1234.5 gives
// "-1,234.5".
std::string FormatNumberThousands(const Value& value) {
    std::string text = Checknumber(value).ToText();
    std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::size_t end = start;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // Working from the right keeps the positions still to come valid. For 1234567 commas go in at
    // 4 and then at 1; the strict comparison stops a comma before a leading group of three.
    for (std::size_t at = end; at > start + 3;) {
        at -= 3;
        text.insert(at, ",");
    }
    return text;
}

// The largest unit that reaches 1 wins. Flooring before printing cuts the decimals instead of
// rounding them up: 1999 gives "1.99k", not "2.00k". Values under 1000, and all negative ones,
// print rounded to a whole number.
std::string CalcNumberStr(double n) {
    const double k = n / 1000;
    const double m = k / 1000;
    const double g = m / 1000;
    if (g >= 1) return Printf("%.2fg", std::floor(g * 100) / 100);
    if (m >= 1) return Printf("%.2fm", std::floor(m * 100) / 100);
    if (k >= 1) return Printf("%.2fk", std::floor(k * 100) / 100);
    return Printf("%.0f", n);
}

std::string FloatPrecision(double number, int decimals) {
    // printf treats a negative precision as missing and would print six decimals, so the count is
    // clamped first.
    const int d = Clamp(decimals, 0, 99);
    const int size = std::snprintf(nullptr, 0, "%.*f", d, number);
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", d, number);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

std::int64_t Float2Int(double number) { return math::FloorInt(number); }

// A fraction in range is cut towards zero, so callers wanting another rounding apply it first, as
// CeilWhole and FloorWhole do. The text in where only labels the log line.
std::int64_t ToWhole(double whole, std::string_view where) {
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Not a number fails both comparisons and so takes the logged path too.
    if (whole < kLimit && whole >= -kLimit) return static_cast<std::int64_t>(whole);
    const std::int64_t used = math::FloorInt(whole);  // saturates; not a number gives 0
    LogError(std::string(where) + ": " + RealText(whole) + " is no whole number in range; " + IntegerText(used) +
             " is used");
    return used;
}

std::int64_t CeilWhole(double value, std::string_view where) { return ToWhole(std::ceil(value), where); }

std::int64_t FloorWhole(double value, std::string_view where) { return ToWhole(std::floor(value), where); }

// A real without a fraction becomes a whole number, so 3.0 turns into 3 while 2.5 stays real. The
// bound lies just under 2^63, which keeps the cast in range.
Value CheckFloatNumber(double number) {
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.2e18)
        return Value(static_cast<std::int64_t>(number));
    return Value(number);
}

double FloatRandom(double a, double b) { return a + Random::Uniform() * (b - a); }

std::int64_t NotByBit(std::int64_t number, int p) {
    // Subtracting from p + 1 one-bits flips them when number lies within that mask: p = 3 and
    // number = 5 give 15 - 5 = 10. At p = 61 the shift is 62, the largest power of two a signed
    // 64-bit number holds.
    if (p >= 0 && p <= 61) return math::SatSub((std::int64_t{1} << (p + 1)) - 1, number);
    // Beyond the exact range the result is only a real, as the formula gives it.
    return math::FloorInt(std::ldexp(1.0, p + 1) - 1 - double(number));
}

bool AttributeEnable(int bit, std::int64_t mask) {
    // Bits count from 0, and shifting a 64-bit number by 64 or more, or by a negative amount, is
    // undefined.
    if (bit < 0 || bit > 63) return false;
    return ((static_cast<std::uint64_t>(mask) >> bit) & 1u) != 0;
}

std::int64_t GetRssTypeById(std::int64_t itemId) {
    // The four ids directly after kRssItemBase map to 1 to 4; every other id gives 0.
    const std::int64_t type = itemId - kRssItemBase;
    return type >= 1 && type <= 4 ? type : 0;
}

// Returns slope and intercept: (1, 3) and (3, 7) give 2 and 1. The two x values must differ, or
// the division by zero leaves no finite slope.
std::pair<double, double> CalLineKBByPoints(double x1, double y1, double x2, double y2) {
    const double k = (y2 - y1) / (x2 - x1);
    return {k, y1 - x1 * k};
}

// The line is y = kx + b and the circle's centre is (-c, -d), with the signs reversed. For k = 0,
// b = 0, c = -2, d = 0 and r = 1 the points are (1, 0) and (3, 0), smaller x first.
std::optional<std::pair<Tavu::Vector2, Tavu::Vector2>> CalCrossPointsBetCircleAndLine(double k, double b, double c,
                                                                                      double d, double r) {
    const double disc = (k * k + 1) * r * r - (c * k - d - b) * (c * k - d - b);
    // A negative value means the line misses the circle; zero means it touches, and the same point
    // is returned twice.
    if (disc < 0) return std::nullopt;
    const double t = std::sqrt(disc);
    const double n = k * k + 1;
    Tavu::Vector2 first{(-(c + k * (b + d)) - t) / n, -(k * t + c * k + d * k * k - b) / n};
    Tavu::Vector2 second{(t - (c + k * (b + d))) / n, -(-k * t + c * k + d * k * k - b) / n};
    return std::make_pair(first, second);
}

}  // namespace qz

// Unreadable elements are logged and dropped, so the result can be shorter than the list and its
// indexes need not match.
std::vector<double> Arrary::toNumber(const std::vector<std::string>& list) {
    std::vector<double> out;
    for (const auto& element : list) {
        if (auto n = TextToNumber(element))
            out.push_back(*n);
        else
            LogError("string convert number failed! str: " + element + "; number: nil");
    }
    return out;
}

}  // namespace layer

// Named by the start-up order; the helpers keep no state.
LAYER_MODULE("util/tavu/qz", nullptr, nullptr);
