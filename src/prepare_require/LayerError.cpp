/*
 * Takes the frame lines at construction, because unwinding would lose the active calls.
 */
#include "prepare_require/LayerError.h"

#include "prepare_require/bind_log.h"

namespace layer {

LayerError::LayerError(const std::string& message, std::source_location loc)
    : std::runtime_error(message), trace_(FrameLines(loc, 64)) {}

}  // namespace layer
