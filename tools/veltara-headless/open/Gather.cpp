// The elf picker in gathering mode, as the prepare dialog opens it: framed,
// with a new gathering handler and the area prepared, here given by type.
#include <memory>
#include <string>
#include <vector>

#include "Arguments.h"
#include "PickerModes.h"
#include "system/Gather/GatherElfSelHandler.h"
#include "system/Gather/GatherViewLinks.h"

namespace runner {
namespace {

bool ReadGather(const std::vector<Word>& rest, std::shared_ptr<layer::ElfSelMode>& mode, layer::ViewArgs& extra,
                std::string& why) {
    auto type = rest.size() == 1 ? WholeNumber(rest[0].text, 0, 1'000'000) : std::nullopt;
    if (!type) {
        why = "takes AREA_TYPE: the area's type, a whole number";
        return false;
    }
    mode = std::make_shared<layer::GatherElfSelHandler>();
    extra = layer::ViewArgs::Of(layer::GatherPrepareArgs{static_cast<std::int32_t>(*type)});
    return true;
}

}  // namespace

RUNNER_PICKER_MODE("gather", "AREA_TYPE", &ReadGather);

}  // namespace runner
