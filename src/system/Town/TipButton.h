// A button of the NPC dialog's button group: the task's state on a talk
// button (a marker while under way, an icon when it can be taken up or handed
// in), its icon and name then drawn white.
#pragma once

#include <functional>

#include "host/Tavu/Animator.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class TaskInfo;

class TipButton : public Object {
    LAYER_CLASS(TipButton)
public:
    Tavu::Ref<Tavu::Animator> ani_base;
    Tavu::Ref<Tavu::UI::UIImage> img_bg, img_icon;
    Tavu::Ref<Tavu::GameObject> rt_main, rt_branch;
    Tavu::Ref<Tavu::UIEventListener> btn_click;
    Tavu::Ref<Tavu::UI::UIText> text_name;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    // The action becomes the button's click.
    void TipButtonInit(std::function<void()> action);
    void Refresh(const TaskInfo& task);
};

}  // namespace layer
