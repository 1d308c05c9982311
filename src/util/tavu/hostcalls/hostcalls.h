// The host entry functions: the only ways the host calls into the layer,
// besides the lifecycle callbacks of bound objects.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/Engine.h"
#include "prepare_require/Value.h"

namespace layer::hostcalls {

// Once, after every module is loaded.
void main();
// Every frame: the frame clock, the default schedule, the hang manager.
void update(double dt, std::int64_t clockMs);
// Every frame, late: the late schedule. The clock is not used.
void late_update(double dt, std::int64_t clockMs);
// A server message, passed unchanged to MessageMgr::Receive (null: no bytes).
void receive_message(std::uint16_t opcode, const std::string* bytes);
// An event fired by the host, with its arguments unchanged and in order.
void call_trigger(int id, const Values& args);
// A formula over up to five numbers named a to e.
[[nodiscard]] double formula_calculation(std::string_view formula, std::span<const double> numbers);
// The host's error handler: the message followed by a stack trace.
[[nodiscard]] std::string stackdump(const std::string& message);

// The entry functions in the form the host calls them.
[[nodiscard]] Tavu::LayerEntries Entries();

}  // namespace layer::hostcalls
