// The one exception of the layer: "stops the call". Host entry functions and
// host callbacks catch it, hand its message to stackdump and log it.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace layer {

class LayerError : public std::runtime_error {
public:
    explicit LayerError(const std::string& message, std::source_location loc = std::source_location::current());

    // The frame lines of the calls active where it was raised, innermost first.
    // stackdump appends it while this error is being handled.
    [[nodiscard]] const std::string& Trace() const { return trace_; }

private:
    std::string trace_;
};

}  // namespace layer
