// How the runner reads the arguments of its commands. A number that is out of
// its range, not whole where a count or an id is asked for, or not finite is
// refused, so no script runs a different number of frames or a different id
// than it says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prepare_require/Value.h"

namespace runner {

// The bounds the commands state in their usage.
inline constexpr std::int64_t kMaxFrames = 1'000'000;  // one `frames` or `wait-until`
inline constexpr double kMaxFrameSeconds = 3600;       // one frame's time
inline constexpr double kMaxPixels = 1e6;              // a drag's movement
inline constexpr double kMaxCoordinate = 1e9;          // a camera position

// A command line's words, split at blanks (no quoting).
[[nodiscard]] std::vector<std::string> Words(const std::string& line);
// The text after the first n words, as written (trailing blanks kept).
[[nodiscard]] std::string After(const std::string& line, int n);

// A whole number in decimal ("-12", "300"), within [lo, hi]; nothing else.
[[nodiscard]] std::optional<std::int64_t> WholeNumber(std::string_view text, std::int64_t lo, std::int64_t hi);
// A finite decimal number ("0.5", "-3", "1e-3"), within [lo, hi]; no "nan",
// "inf" or hexadecimal.
[[nodiscard]] std::optional<double> RealNumber(std::string_view text, double lo, double hi);

// Splits arguments at blanks; a double-quoted word may hold blanks and the
// escapes \" \\ \n \t. False, with why, for an unterminated quote.
struct Word {
    std::string text;
    bool quoted = false;
};
[[nodiscard]] bool SplitWords(std::string_view text, std::vector<Word>& words, std::string& why);

// A text argument that is either the rest of the line as written, or one
// quoted text and nothing after it (so leading blanks and the empty text can be
// written). False, with why, for a quote that is not closed or text after it.
[[nodiscard]] bool TextArgument(std::string_view rest, std::string& text, std::string& why);

// A trigger argument by its spelling: true/false are booleans, a whole number
// an integer, a decimal number a real, a quoted word or any other word a text.
[[nodiscard]] layer::Value TypedArgument(const Word& word);

}  // namespace runner
