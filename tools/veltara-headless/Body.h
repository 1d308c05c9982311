// Message bodies of scenario commands: "NAME { protobuf text }", parsed into
// the message that the opcode NAME carries. A body is braced and nothing may
// follow it; a parse error names its line and column in the script and never
// quotes the value of a secret field (the login token, the gift code).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/message.h>

#include "util/tavu/enum/Opcode.h"

namespace runner {

// A place in a script: its file and the line and column there, both from 1
// (a column counts bytes).
struct SourceLocation {
    std::string file;
    int line = 1;
    int column = 1;

    // Where text[offset] stands when text begins here.
    [[nodiscard]] SourceLocation Advanced(std::string_view text, std::size_t offset) const;
    // "file:line:column".
    [[nodiscard]] std::string ToString() const;
};

// One step of a field path: the field and, for a repeated one, the element
// (-1 for a singular field).
struct FieldStep {
    const google::protobuf::FieldDescriptor* field = nullptr;
    int index = -1;
};
using FieldPath = std::vector<FieldStep>;
// "error.code", "items[1].num".
[[nodiscard]] std::string PathText(const FieldPath& path);

struct NamedBody {
    std::optional<layer::Enum::Opcode> opcode;
    // The message of the opcode's type; without a body (Braces::Optional) it
    // holds no field.
    std::unique_ptr<google::protobuf::Message> message;
    bool braced = false;
    // Every field the text wrote, in the order written, at its default value
    // too: a message field, then the fields inside it; a repeated field once
    // for each element written. Map entries are elements of their field.
    std::vector<FieldPath> written;
    SourceLocation at;  // where NAME stands
    // Empty when the command parsed. The text names the fault; errorAt is
    // where it lies (report both: Scenario::ScriptError(error, errorAt)).
    std::string error;
    SourceLocation errorAt;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

enum class Braces { Required, Optional };

// Parses the one "NAME { ... }" that follows the first skipWords words of
// command (the whole command text, as Scenario::Execute gets it; `at` is where
// it starts). Optional braces accept a bare NAME. Anything after the closing
// brace, or a body without braces ("reply X a: 1"), is an error.
[[nodiscard]] NamedBody ParseNamed(std::string_view command, const SourceLocation& at, int skipWords,
                                   Braces braces = Braces::Required);

struct NamedBodies {
    std::vector<NamedBody> bodies;
    std::string error;  // empty when every group parsed
    SourceLocation errorAt;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Parses the groups "A { ... } B { ... }" (none is fine) that follow the first
// skipWords words; every group is braced.
[[nodiscard]] NamedBodies ParseNamedList(std::string_view command, const SourceLocation& at, int skipWords);

// The command as the echo shows it, on one line: each body that parses is
// printed from the message with its secrets as their length; one that does
// not is left out. Nothing else is changed (see ScriptReader's Printable for
// bytes and length).
[[nodiscard]] std::string MaskedCommand(std::string_view command);

// The message on one line as "{ FIELDS }" (protobuf text, "{ }" when empty),
// its secrets as their length: how the echo and a failure show a body.
[[nodiscard]] std::string MaskedOneLine(const google::protobuf::Message& message);

// Braces of message bodies through a command, one line at a time: a body
// opens at a "{" right after an opcode name and closes at its matching "}",
// outside strings and "#" comments of the protobuf text (neither crosses a
// line). The script reader joins lines while a body is open.
class BodyScan {
public:
    // Scans one line, without its line break; true while a body is open after it.
    bool Line(std::string_view line);
    [[nodiscard]] bool open() const { return depth_ > 0; }
    // The 0-based byte column, in the line that opened it, of the open body's "{".
    [[nodiscard]] std::size_t openColumn() const { return openColumn_; }

private:
    int depth_ = 0;
    std::size_t openColumn_ = 0;
};

}  // namespace runner
