/*
 * Draws a task's state on a talk button and passes its taps to an action supplied by the caller.
 * Refresh first hides the icon and both markers and then shows at most one of them, so the button
 * can be refreshed again for another state or task. The background is chosen separately from the
 * same state and readiness.
 */
#include "system/Town/TipButton.h"

#include "cfg_msg/task.pb.h"
#include "prepare_require/ModuleLoader.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
void Show(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

void TipButton::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("ani_base", ani_base);
    b.Element("img_bg", img_bg);
    b.Element("img_icon", img_icon);
    b.Node("rt_main", rt_main);
    b.Node("rt_branch", rt_branch);
    b.Element("btn_click", btn_click);
    b.Element("text_name", text_name);
}

// An empty action is accepted: the tap is then received but does nothing. Without a bound click
// element the action is dropped.
void TipButton::TipButtonInit(std::function<void()> action) {
    if (!btn_click) return;
    // Started once per instance; a second start keeps one action.
    btn_click->ClearClick();
    btn_click->OnClick([action = std::move(action)](Tavu::UIEventListener*) {
        if (action) action();
    });
}

void TipButton::Refresh(const TaskInfo& task) {
    Tavu::UI::UIImage* icon = img_icon.get();
    if (icon) icon->gameObject()->SetActive(false);
    Show(rt_branch, false);
    Show(rt_main, false);

    // A task without a config row is treated as type 0.
    const std::int32_t type = task.cfg ? task.cfg->type() : 0;
    const bool ready = task.TouchTask();
    if (task.state == Enum::TaskState::TsOngoing && !ready) {
        const bool main = type == Enum::TaskType::TtMain;
        Show(main ? rt_main : rt_branch, true);
        if (ani_base) ani_base->Play(main ? "mianline_ing" : "mission_ing");
    } else if (std::optional<std::string> path = VeltaraTool::TaskTipIcon(type, ready); path && icon) {
        icon->gameObject()->SetActive(true);
        set_image_add_png(icon, *path);
    }

    // The under-way picture is the default. Not yet accepted is tested before ready, so an
    // accepted task that can be handed in gets the finish picture, and an unaccepted one never
    // does.
    const char* bg = "sprite/common/common/btn/btn_talk_ing.png";
    if (task.state == Enum::TaskState::TsUnaccepted)
        bg = "sprite/common/common/btn/btn_talk_sth.png";
    else if (ready)
        bg = "sprite/common/common/btn/btn_talk_finish.png";
    set_image_add_png(img_bg.get(), bg);

    // Done on every refresh, whether or not the icon is shown in this state.
    set_image_color(icon, Tavu::Color{});
    set_text_color(text_name.get(), Tavu::Color{});
}

LAYER_REGISTER_CLASS(TipButton);

LAYER_MODULE("system/Town/TipButton", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
