/*
 * Turns the text of a command line into words, numbers and typed values, refusing what it cannot
 * read exactly. SplitWords and TextArgument share one reader for quoted text, so the escapes mean
 * the same in both, and the words of SplitWords can go on to TypedArgument. Refusals come back as
 * an empty optional or as false with a reason; nothing here throws an error of its own.
 */
#include "Arguments.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace runner {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Each round skips the blanks before a word and then the word itself. For the line "say  a b" and
// n = 1 the result is "a b"; a line with no text after the n words gives an empty string.
std::string After(const std::string& line, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t\r\n", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t\r\n", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t\r\n", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t lo, std::int64_t hi) {
    if (text.empty()) return std::nullopt;
    std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    // Only a minus may lead the digits, so "+5", " 5" and "5.0" are refused here.
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Digits alone can still be too many for 64 bits; from_chars reports that, and the value is
    // refused instead of wrapped.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<double> RealNumber(std::string_view text, double lo, double hi) {
    if (text.empty()) return std::nullopt;
    // Only the characters of a decimal number: strtod would also take "nan",
    // "inf" and hexadecimal.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise, so the text is
    // copied.
    const std::string s(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older ERANGE would refuse a
    // good number.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The end check refuses texts made of allowed characters that form no whole number text, such
    // as "1e" or "1-2".
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

namespace {

// Reads a quoted word starting at text[pos] == '"'; pos ends after the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& out, std::string& why) {
    ++pos;
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"') return true;
        // A backslash takes the next character with it, so \" does not end the text. A backslash
        // at the very end has no partner, is kept as it is, and the text then counts as not
        // closed.
        if (c == '\\' && pos < text.size()) {
            char e = text[pos++];
            if (e == 'n') out += '\n';
            else if (e == 't') out += '\t';
            else out += e;
            continue;
        }
        out += c;
    }
    why = "a quoted text is not closed";
    return false;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Words are appended, and those read before an error stay in the list, so the caller must ignore
// it when the result is false.
bool SplitWords(std::string_view text, std::vector<Word>& words, std::string& why) {
    std::size_t pos = 0;
    while (true) {
        while (pos < text.size() && Blank(text[pos])) ++pos;
        if (pos >= text.size()) return true;
        Word w;
        if (text[pos] == '"') {
            w.quoted = true;
            if (!ReadQuoted(text, pos, w.text, why)) return false;
            // Text right after a closing quote, as in "a"b, is refused rather than joined. A quote
            // inside an unquoted word is an ordinary character.
            if (pos < text.size() && !Blank(text[pos])) {
                why = "a blank must follow a quoted text";
                return false;
            }
        } else {
            while (pos < text.size() && !Blank(text[pos])) w.text += text[pos++];
        }
        words.push_back(std::move(w));
    }
}

bool TextArgument(std::string_view rest, std::string& text, std::string& why) {
    text.clear();
    // Without a leading quote the text is taken unchanged, so its trailing blanks and backslashes
    // stay.
    if (rest.empty() || rest[0] != '"') {
        text = std::string(rest);
        return true;
    }
    std::size_t pos = 0;
    if (!ReadQuoted(rest, pos, text, why)) return false;
    while (pos < rest.size() && Blank(rest[pos])) ++pos;
    if (pos != rest.size()) {
        why = "nothing may follow the quoted text";
        return false;
    }
    return true;
}

layer::Value TypedArgument(const Word& word) {
    // The quoted case comes first, so that "true" or "12" in quotes remains a text.
    if (word.quoted) return layer::Value(word.text);
    if (word.text == "true") return layer::Value(true);
    if (word.text == "false") return layer::Value(false);
    // The whole number is tried before the real one, which would accept "12" as well. A number too
    // large for 64 bits falls through and becomes a real.
    if (auto i = WholeNumber(word.text, INT64_MIN, INT64_MAX)) return layer::Value(*i);
    if (auto r = RealNumber(word.text, -HUGE_VAL, HUGE_VAL)) return layer::Value(*r);
    return layer::Value(word.text);
}

}  // namespace runner
