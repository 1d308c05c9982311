// Typed arguments of the task dialog, as the NPC buttons open it: the id of a
// task the player holds.
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"
#include "system/Town/TaskInteractiveDialog.h"

namespace runner {

namespace {

bool ReadTask(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why) {
    std::optional<std::int64_t> id;
    if (words.size() == 1 && !words[0].quoted) id = WholeNumber(words[0].text, INT32_MIN, INT32_MAX);
    if (!id) {
        why = "takes the task id, one whole number";
        return false;
    }
    args = layer::ViewArgs::Of(layer::TaskInteractiveDialog::Args{static_cast<std::int32_t>(*id)});
    return true;
}

}  // namespace

RUNNER_OPEN_ARGS(TaskInteractiveDialog, "TASK_ID", "open dialog TaskInteractiveDialog 4", &ReadTask);

}  // namespace runner
