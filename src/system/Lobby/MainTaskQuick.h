// The main-task shortcut of the lobby window: the chapter, name and goal of
// the player's current main task, and a go button that takes the player to
// the task's NPC (to take it up or hand it in) or to the function where its
// work is done.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Value.h"
#include "prepare_require/class.h"

namespace cfg_gen {
class task_row;
}

namespace layer {

class TaskInfo;

class MainTaskQuick : public Object {
    LAYER_CLASS(MainTaskQuick)
public:
    Tavu::Ref<Tavu::UI::UIText> text_chapter, text_name, text_target;
    Tavu::Ref<Tavu::UIEventListener> btn_goto;
    // The task shown, by id: the record is looked up whenever it is used, so
    // a task the server has removed reads as none.
    std::optional<std::int32_t> TaskId;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Takes the first ongoing main task by ascending id (keeps the one held
    // when there is none) and shows it.
    void Refresh();
    // The task shown; null while none is or once the player has it no more.
    [[nodiscard]] TaskInfo* GetTaskInfo() const;

private:
    void OnMainTaskChange(const Values&) { Refresh(); }
    void OnGoto();
    // The shown task's row (configuration rows live for the run).
    const cfg_gen::task_row* taskRow_ = nullptr;
};

}  // namespace layer
