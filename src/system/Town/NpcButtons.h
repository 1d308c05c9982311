// The NPC dialog's button group, the content of its story view's function
// layer: the NPC's main and branch task (each, after the task's story, opens
// the task dialog), hearsay, a present button, small talk and a spare button.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace layer {

class TipButton;

class NpcButtons : public Object {
    LAYER_CLASS(NpcButtons)
public:
    Tavu::BoundRef<TipButton> mainTask, branchTask, hearsay, present, talk, spare;
    // The tasks on the two task buttons, by id: looked up again when tapped.
    std::optional<std::int32_t> MainTask, BranchTask;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Refresh();
    // The task's story, then the task dialog when its last row plays.
    void DoTask(std::optional<std::int32_t> taskId);
    void Hearsay();
    void Talk();
    static void Present();

    // Opens the task dialog for a task the player still holds.
    static void OpenTaskDialog(std::int32_t taskId);

private:
    void OnTaskChange(const Values&) { Refresh(); }
};

}  // namespace layer
