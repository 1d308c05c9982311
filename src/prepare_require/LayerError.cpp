#include "prepare_require/LayerError.h"

#include "prepare_require/bind_log.h"

namespace layer {

namespace {
std::string& last_trace() {
    static std::string trace;
    return trace;
}
}  // namespace

LayerError::LayerError(const std::string& message, std::source_location loc)
    : std::runtime_error(message), trace_(FrameLines(loc, 64)) {
    last_trace() = trace_;
}

const std::string& LayerError::LastTrace() { return last_trace(); }

}  // namespace layer
