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
// underscores and fields named "token" (a login secret) are left out.
[[nodiscard]] std::string tableToStr(const Value& value);

// Writes the dump as one debug record tagged with the caller's file and line.
void vardump(const Value& value, std::source_location loc = std::source_location::current());

// Dumps the value (and then calls the callback) unless the check holds.
void vardbg_assert(const Value& value, const Value& check, const std::function<void()>& callback = {},
                   std::source_location loc = std::source_location::current());

// The message followed by a stack trace of the calls active when the error
// was raised, innermost first.
[[nodiscard]] std::string stackdump(const std::string& message);

// "info" and up to six frame lines of the current call chain, this call first.
[[nodiscard]] std::string GetStackInfo(std::source_location loc = std::source_location::current());

}  // namespace layer
