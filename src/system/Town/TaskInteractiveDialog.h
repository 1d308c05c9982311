// The task dialog, opened over the NPC dialog for one task: its goal with the
// progress, its gold, experience and item rewards, and one action by state
// (accept, hand in, or go where the task is worked on). Handing in runs the
// completion chain: the shelf, the experience bar, the unlock showcase, the
// completion story and its link. A plain dialog without a dimmer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"
#include "prepare_require/Value.h"

namespace layer {

class TaskInfo;

class TaskInteractiveDialog : public UIDialog {
    LAYER_CLASS(TaskInteractiveDialog)
public:
    static inline TaskInteractiveDialog* Ins = nullptr;
    static constexpr std::string_view kAccept = "接受";
    static constexpr std::string_view kHandIn = "交付";
    static constexpr std::string_view kGo = "前往";

    // UIManager::Ins->OpenDialog<TaskInteractiveDialog>(ViewArgs::Of(TaskInteractiveDialog::Args{taskId}))
    // The task is kept by id and looked up whenever the dialog acts.
    struct Args {
        std::int32_t taskId = 0;
    };

    Tavu::Ref<Tavu::UIEventListener> btn_back, btn_interactive;
    Tavu::Ref<Tavu::UI::UIText> text_interactive, text_condition, text_gold, text_exp;
    Tavu::Ref<Tavu::Transform> group_items;
    // The reward cards' objects, in child order, collected at each wake.
    std::vector<Tavu::Ref<Tavu::GameObject>> cards;
    std::optional<std::int32_t> TaskId;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
    void OnAftOpen() override;
    void OnPreClose() override;
    void OnDestroy() override;

    void Refresh();
    // The held task shown; null, with an error record naming the caller, once it has gone.
    [[nodiscard]] const TaskInfo* Task(std::string_view who) const;

    // The go action and the completion story's link: the NPC dialog closes, then the jump.
    static void JumpTo(std::int32_t funcId);

private:
    void OnTaskAccept(const Values& args);
    void OnTaskAccomplish(const Values& args);
    void OnBack();
    void OnInteractive();
    void Listen(bool add);
    bool listening_ = false;
};

}  // namespace layer
