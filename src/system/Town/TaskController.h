// The two task replies: each applies its change block and passes the outcome
// to the open task dialog through an event. The dialog registers them while
// it is open; a reply that arrives once it is closing still applies its
// change block, through the late handlers set when the module loads.
#pragma once

#include <functional>

namespace Veltara {
class G2C_TaskAccept;
class G2C_TaskAccomplish;
}  // namespace Veltara

namespace layer {

class TaskController {
public:
    TaskController() = delete;

    // Passed with OnTaskAccomplish when level or experience changed: opens
    // the experience bar, which runs the continuation when it has gone.
    using LevelUpOpener = std::function<void(std::function<void()> continuation)>;

    // Applies the change block, fires OnTaskAccept with the task id.
    static void TaskAcceptCB(const Veltara::G2C_TaskAccept& msg);
    // Applies the change block with a gain tally, fires OnTaskAccomplish with
    // the task id, the tally (a DropData) and the opener (none when neither
    // level nor experience changed).
    static void TaskAccomplishCB(const Veltara::G2C_TaskAccomplish& msg);

    // The change blocks alone, for replies no dialog listens to.
    static void TaskAcceptLate(const Veltara::G2C_TaskAccept& msg);
    static void TaskAccomplishLate(const Veltara::G2C_TaskAccomplish& msg);

    // Module load and unload.
    static void Load();
    static void Unload();
};

}  // namespace layer
