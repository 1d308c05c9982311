// The debug dump: any value, records and protocol messages included, as an
// indented multi-line text; and the host's error handler stackdump.
#pragma once

#include <functional>
#include <source_location>
#include <string>

#include "prepare_require/Value.h"

namespace layer {

// The dump text of a value. A record or message is written as its identity
// text, " {", one line per entry (four blanks deeper) and a closing brace; a
// record met again is written as a reference note. Keys beginning with two
// underscores are left out; a secret (the login token at any depth, the gift
// code; prepare_require/Secrets.h) shows its length only.
[[nodiscard]] std::string tableToStr(const Value& value);

// Writes the dump as one debug record tagged with the caller's file and line.
void vardump(const Value& value, std::source_location loc = std::source_location::current());

// Dumps the value (and then calls the callback) unless the check holds.
void vardbg_assert(const Value& value, const Value& check, const std::function<void()>& callback = {},
                   std::source_location loc = std::source_location::current());

// The message followed by a stack trace, innermost first: inside a handler of
// a LayerError the calls active where it was raised; otherwise the calls
// active now, from the caller of stackdump outward.
[[nodiscard]] std::string stackdump(const std::string& message,
                                    std::source_location loc = std::source_location::current());

// "info" and up to six frame lines of the current call chain, this call first.
[[nodiscard]] std::string GetStackInfo(std::source_location loc = std::source_location::current());

}  // namespace layer
