// Typed arguments of the gathering area's dialogs, as its tile, the settlement,
// the name plate and the level-up reply open them: the area's type.
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"
#include "system/Gather/GatherViewLinks.h"

namespace runner {

namespace {

bool ReadAreaType(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why) {
    std::optional<std::int64_t> type;
    if (words.size() == 1 && !words[0].quoted) type = WholeNumber(words[0].text, 1, 1'000'000);
    if (!type) {
        why = "takes AREA_TYPE: the area's type, a whole number";
        return false;
    }
    args = layer::ViewArgs::Of(layer::GatherPrepareArgs{static_cast<std::int32_t>(*type)});
    return true;
}

}  // namespace

RUNNER_OPEN_ARGS(GatherPrepareExploreView, "AREA_TYPE", "open dialog GatherPrepareExploreView 2", &ReadAreaType);
RUNNER_OPEN_ARGS(GatherAreaDetailDialog, "AREA_TYPE", "open dialog GatherAreaDetailDialog 2", &ReadAreaType);
RUNNER_OPEN_ARGS(GatherAreaLevelUpDialog, "AREA_TYPE", "open dialog GatherAreaLevelUpDialog 2", &ReadAreaType);

}  // namespace runner
