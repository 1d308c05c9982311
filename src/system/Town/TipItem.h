// The task tip bubble over buildings, NPC icons, journal tabs and the
// lobby's NPC figures: a marker while the task is under way, an icon when it
// can be taken up or handed in, on a background of its state.
#pragma once

#include <string_view>

#include "host/Tavu/Animator.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class TaskInfo;

class TipItem : public Object {
    LAYER_CLASS(TipItem)
public:
    static constexpr std::string_view kPrefabPath = "prefabs/ui/common/tip/tip_bubble_mission";

    Tavu::Ref<Tavu::Animator> ani_base;
    Tavu::Ref<Tavu::UI::UIImage> img_bg, img_icon;
    Tavu::Ref<Tavu::GameObject> rt_main, rt_branch;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    // Made under the view layer, then moved under parent; null, with an error
    // record, when the prefab binds no tip.
    static TipItem* Create(Tavu::Transform* parent);
    // Shows the task's state; the suffix goes into the background's path.
    void Refresh(const TaskInfo& task, std::string_view suffix = {});
};

}  // namespace layer
