/*
 * Wires the town's buttons and keeps its task bubbles in step with the player's tasks. Each
 * opening resets the camera, rebinds the clicks and collects the bubble objects afresh; Refresh
 * then walks those bubbles by position and pairs each with a building row. It runs from Start and
 * again whenever the task trigger fires, which is registered from Awake to OnDestroy. A building
 * click must pass the unlock check before the building's id goes to the place dialog.
 */
#include "system/Town/TownMainView.h"

#include "cfg_msg/building.pb.h"
#include "config_tables/cfg.h"
#include "host/DefaultSceneObjectInfo.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/JumpController.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Town/TipItem.h"
#include "system/Town/TownPlaceDialog.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

// Pairs each button member with its building id, so that OnPreOpen can wire them all in one loop.
// The ids skip 85, and TownPlaceDialog::Awake maps the same seven, so a new building needs an
// entry in both places.
const std::array<TownMainView::Building, 7>& TownMainView::Buildings() {
    static const std::array<Building, 7> table = {{
        {&TownMainView::btn_school, 81},
        {&TownMainView::btn_church, 82},
        {&TownMainView::btn_adventurer, 83},
        {&TownMainView::btn_shop, 84},
        {&TownMainView::btn_village, 86},
        {&TownMainView::btn_pub, 87},
        {&TownMainView::btn_camp, 88},
    }};
    return table;
}

void TownMainView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("backBtn", backBtn);
    b.Element("btn_school", btn_school);
    b.Element("btn_church", btn_church);
    b.Element("btn_adventurer", btn_adventurer);
    b.Element("btn_shop", btn_shop);
    b.Element("btn_village", btn_village);
    b.Element("btn_pub", btn_pub);
    b.Element("btn_camp", btn_camp);
    b.Node("group_tips", group_tips);
}

void TownMainView::Awake() {
    UIWindow::Awake();
    TriggerMgr::AddTrigger(Enum::TriggerMgr::OnTaskChange, TriggerMgr::Callback::Bind<&TownMainView::OnTaskChange>(this));
}

void TownMainView::OnDestroy() {
    UIWindow::OnDestroy();
    // Must name the same method and object that Awake added.
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::OnTaskChange,
                              TriggerMgr::Callback::Bind<&TownMainView::OnTaskChange>(this));
}

void TownMainView::OnPreOpen() {
    if (Tavu::Transform* cam = DefaultSceneObjectInfo::MainCam) cam->SetPosition(GameDefineData::CamDefaultPos.ToVector3());
    // An open cut short replays its start: each button keeps one handler.
    if (backBtn) {
        backBtn->ClearClick();
        // Not wrapped: the way back works while the window animates.
        backBtn->OnClick([this](Tavu::UIEventListener*) { OnBack(); });
    }
    // Emptied first, because a second opening would otherwise add every child again. Refresh
    // depends on the child order: position alone decides which building a bubble stands for.
    tips.clear();
    if (Tavu::Transform* group = group_tips.get())
        for (int i = 0; i < group->childCount(); ++i) tips.push_back(group->GetChild(i)->gameObject()->SelfRef());
    for (const Building& building : Buildings()) {
        const auto& button = this->*building.button;
        if (!button) continue;
        button->ClearClick();
        button->OnClick(InteractEventPacker([this, id = building.id](Tavu::UIEventListener*) { BuildingClick(id); }));
    }
}

void TownMainView::Start() { Refresh(); }

void TownMainView::Refresh() {
    PlayerData* player = GameData::Player.get();
    for (std::size_t i = 0; i < tips.size(); ++i) {
        Tavu::GameObject* bubble = tips[i].get();
        if (!bubble) continue;
        // Bubble i belongs to the building row after it: the first row is no town building.
        const cfg_gen::building_row* row = _cfg.idx_at_building(static_cast<CfgId>(i + 2));
        // For example, the first bubble (i = 0) looks up index 2, and the log calls it bubble 1.
        if (!row) {
            LogError("TownMainView.Refresh: bubble", i + 1, "has no building row; it stays hidden");
            bubble->SetActive(false);
            continue;
        }
        // Stays null without a player, a task map, an entry for this building or a task in that
        // entry; the bubble is then hidden.
        const TaskInfo* first = nullptr;
        if (player && player->BuildingTask) {
            auto it = player->BuildingTask->find(row->id());
            if (it != player->BuildingTask->end() && !it->second.empty()) first = it->second.front();
        }
        // A task alone is not enough: the building must be unlocked too, which is asked only once
        // a task is found.
        const bool shown = first && VeltaraTool::IsBuildingUnlock(row->id()).unlocked;
        bubble->SetActive(shown);
        if (!shown) continue;
        if (TipItem* tip = Tavu::BoundOn<TipItem>(bubble))
            tip->Refresh(*first);
        else
            LogError("TownMainView.Refresh: bubble", i + 1, "binds no TipItem");
    }
}

void TownMainView::BuildingClick(std::int32_t buildingId) {
    // A locked building answers nothing: its lock tip stands in the scene.
    if (!VeltaraTool::IsBuildingUnlock(buildingId).unlocked) return;
    // The dialog reads its argument back as std::int32_t, so the id has to be passed in that type.
    if (UIManager::Ins) UIManager::Ins->OpenDialog<TownPlaceDialog>(ViewArgs::Of(buildingId));
}

void TownMainView::OnBack() {
    Veltara::SoundManager::Instance().PlayAudioEffect(kDoorSound);
    JumpController::JumpToController(Enum::Jump::Controller::Lobby);
}

LAYER_REGISTER_CLASS(TownMainView);

LAYER_MODULE("system/Town/TownMainView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
