/*
 * Shows one NPC or one function in an icon slot and turns a tap into a jump to it. Refresh stores
 * the kind and id only once both have passed its checks, and OnEvent later jumps by the stored
 * pair. A refused refresh therefore leaves the earlier target, picture and bubble in place.
 */
#include "system/Town/EventItem.h"

#include "cfg_msg/func.pb.h"
#include "cfg_msg/npc.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "system/Town/TipItem.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// Turns an unset optional into an empty Value, so an error record can print it without
// dereferencing nothing.
Value Or(const std::optional<std::int32_t>& v) { return v ? Value(*v) : Value(); }

void SetPicture(Tavu::UI::UIImage* image, const std::string& path) {
    set_image_add_png(image, path);
    // Comes after the picture is set, because the native size is taken from the image's current
    // sprite.
    Tavu::QZ::SetNativeSize(image);
}
}  // namespace

void EventItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_bg", img_bg);
    b.Element("img_icon", img_icon);
    // The same path is bound twice: the script fills the bubble, while the node shows or hides it
    // even when no script is bound.
    b.Script("tip", tip, Tavu::BinderKind::ViewEnvoy);
    b.Node("tip", tipObject);
    b.Element("btn_event", btn_event);
}

void EventItem::Awake() {
    if (!btn_event) return;
    // Not wrapped: a tap during the place dialog's open clip is taken.
    btn_event->OnClick([this](Tavu::UIEventListener*) { OnEvent(); });
}

void EventItem::OnEvent() {
    // Fires before the kind is checked, so a tap on a slot that was never filled also asks the
    // place dialog to close.
    TriggerMgr::Trigger(Enum::TriggerMgr::TownPlaceDialogClose);
    if (Type == Enum::EventItem::npc && CfgID) {
        JumpController::JumpToNpc(*CfgID);
    } else if (Type == Enum::EventItem::func && CfgID) {
        JumpController::JumpToFunc(*CfgID);
    } else {
        LogError("EventItem.OnEvent: no icon kind to jump by. Type:", Or(Type), "CfgID:", Or(CfgID));
    }
}

void EventItem::ShowTip(bool shown) {
    if (tipObject) tipObject->SetActive(shown);
}

void EventItem::Refresh(std::optional<std::int32_t> type, std::optional<std::int32_t> cfgID) {
    if (!type || !cfgID) {
        LogError("EventItem.Refresh: type or id missing. type:", Or(type), "cfgID:", Or(cfgID));
        return;
    }
    if (*type != Enum::EventItem::npc && *type != Enum::EventItem::func) {
        LogError("EventItem.Refresh: unknown icon kind", *type, "id", *cfgID);
        return;
    }
    Type = type;
    CfgID = cfgID;
    if (*type == Enum::EventItem::npc) {
        if (const cfg_gen::npc_row* row = _cfg.get_npc(*cfgID)) SetPicture(img_icon.get(), row->small_avatar());
        if (img_bg) img_bg->gameObject()->SetActive(true);
        // Only the first task in the NPC's list feeds the bubble. No player, no entry for this NPC
        // or an empty list leaves it null, which hides the bubble.
        const TaskInfo* first = nullptr;
        if (PlayerData* player = GameData::Player.get(); player && player->NpcTask) {
            auto it = player->NpcTask->find(*cfgID);
            if (it != player->NpcTask->end() && !it->second.empty()) first = it->second.front();
        }
        ShowTip(first != nullptr);
        if (first && tip) tip->Refresh(*first);
        return;
    }
    if (const cfg_gen::func_row* row = _cfg.get_func(*cfgID)) SetPicture(img_icon.get(), row->icon());
    // A function has neither background nor bubble. Both are switched off explicitly, because the
    // slot may have shown an NPC before.
    if (img_bg) img_bg->gameObject()->SetActive(false);
    ShowTip(false);
}

LAYER_REGISTER_CLASS(EventItem);

LAYER_MODULE("system/Town/EventItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
