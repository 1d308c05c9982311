// Reads a scenario script into whole commands: one a line, a message body
// going on over the lines until its braces close. A comment is a line whose
// first non-blank character is "#" (inside a body too, where it reads as a
// blank line); "#" anywhere else is text. `include FILE` plays another script
// in its place, FILE relative to the including one.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Body.h"

namespace runner {

// One logical command: its text (a body's lines kept with their line breaks,
// comment lines blank, trailing spaces kept) and where it starts.
struct Command {
    std::string text;
    SourceLocation at;
};

// Text as the runner prints it: control characters and bytes that are not
// UTF-8 as \xNN (a tab as \t), and a text longer than max bytes cut there
// with a note of its whole length.
[[nodiscard]] std::string Printable(std::string_view text, std::size_t max = 200);

class ScriptReader {
public:
    // file names the script in locations; includes are found relative to its
    // folder (the working folder for standard input, "<stdin>").
    ScriptReader(std::istream& in, std::string file);
    ~ScriptReader();

    // The next command; false at the end of the script or at a fault of it
    // (Error() then says what, ErrorAt() where).
    bool Next(Command& command);
    [[nodiscard]] const std::string& Error() const { return error_; }
    [[nodiscard]] const SourceLocation& ErrorAt() const { return errorAt_; }

private:
    struct Source;
    bool Fault(const SourceLocation& at, std::string why);
    bool Include(const Command& command);

    std::vector<std::unique_ptr<Source>> sources_;  // the script, then the includes open now
    std::string error_;
    SourceLocation errorAt_;
};

}  // namespace runner
