/*
 * Creates tip bubbles from a prefab and draws a task's state on them. Create returns a tip with
 * its outlets still undrawn, so Refresh has to follow before it shows a task. Refresh hides the
 * icon and both markers, shows the one that fits, starts a matching animation and builds the
 * background's path from the state.
 */
#include "system/Town/TipItem.h"

#include "cfg_msg/task.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
constexpr std::string_view kBg = "sprite/common/common/tip_mission/tip_mission";

void Show(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

void TipItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("ani_base", ani_base);
    b.Element("img_bg", img_bg);
    b.Element("img_icon", img_icon);
    b.Node("rt_main", rt_main);
    b.Node("rt_branch", rt_branch);
}

TipItem* TipItem::Create(Tavu::Transform* parent) {
    Tavu::GameObject* g =
        Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefabPath, DefaultSceneObjectInfo::LayoutViewTrans);
    if (!g) return nullptr;
    auto* tip = Tavu::BoundOn<TipItem>(g);
    if (!tip) {
        LogError("TipItem.Create: the prefab binds no TipItem:", std::string(kPrefabPath));
        // The object was already made in the scene; without this it would stay there with no tip
        // to manage it.
        g->Destroy();
        return nullptr;
    }
    g->transform()->SetParent(parent);
    return tip;
}

void TipItem::Refresh(const TaskInfo& task, std::string_view suffix) {
    Tavu::UI::UIImage* icon = img_icon.get();
    if (icon) icon->gameObject()->SetActive(false);
    Show(rt_branch, false);
    Show(rt_main, false);

    const std::int32_t type = task.cfg ? task.cfg->type() : 0;
    const bool ready = task.TouchTask();
    if (task.state == Enum::TaskState::TsOngoing && !ready) {
        const bool main = type == Enum::TaskType::TtMain;
        Show(main ? rt_main : rt_branch, true);
        if (ani_base) ani_base->Play(main ? "mianline_ing" : "mission_ing");
    } else {
        // With no icon path the icon stays hidden, but the animation below still plays, replacing
        // a clip left from an earlier under-way state.
        if (std::optional<std::string> path = VeltaraTool::TaskTipIcon(type, ready); path && icon) {
            icon->gameObject()->SetActive(true);
            set_image_add_png(icon, *path);
        }
        if (ani_base) ani_base->Play("biaoqingchixu");
    }

    // The path is put together from base, state and suffix: an accepted task that is ready, with
    // the suffix "_x", gives tip_mission_done_x.png, and an unaccepted one without suffix gives
    // tip_mission.png. A new suffix therefore needs a picture for each of the three states.
    std::string bg(kBg);
    if (task.state != Enum::TaskState::TsUnaccepted) bg += ready ? "_done" : "_ing";
    set_image_add_png(img_bg.get(), bg + std::string(suffix) + ".png");
}

LAYER_REGISTER_CLASS(TipItem);

LAYER_MODULE("system/Town/TipItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
