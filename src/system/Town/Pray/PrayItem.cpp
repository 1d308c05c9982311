/*
 * Draws one reward slot from the month's prayer row at its index and the player's prayer record.
 * Init stores the index and calls Refresh, which works out passed and current, sets the pictures
 * and texts, and keeps the item row and amount. A tap reads only those two kept values, so it
 * opens the item panel for what was last drawn.
 */
#include "system/Town/Pray/PrayItem.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/pray.pb.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/CommonView/StuffInfoArgs.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
void Show(Tavu::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
}  // namespace

void PrayItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_bg", img_bg);
    b.Element("img_light", img_light);
    b.Element("text_day", text_day);
    b.Element("img_item", img_item);
    b.Element("text_num", text_num);
    b.Element("ani_flash", ani_flash);
    b.Element("btn_item", btn_item);
}

void PrayItem::Awake() {
    // The flash stays off until Refresh knows whether this slot is the current one.
    if (Tavu::Animator* flash = ani_flash.get()) flash->SetEnabled(false);
    if (btn_item) btn_item->OnClick([this](Tavu::UIEventListener*) { OnItemClick(); });
}

void PrayItem::Init(int index) {
    idx = index;
    Refresh();
}

void PrayItem::Refresh() {
    const auto* rows = GameData::GameDefine ? &GameData::GameDefine->GetPrayCfg() : nullptr;
    // Indexes count from 1, so the valid range is 1 to the row count. On failure itemCfg is
    // cleared, which also makes a tap do nothing.
    if (!rows || idx < 1 || static_cast<std::size_t>(idx) > rows->size()) {
        LogError("PrayItem.Refresh: no prayer row of this month at", idx);
        itemCfg = nullptr;
        return;
    }
    const cfg_gen::pray_row& row = *(*rows)[static_cast<std::size_t>(idx - 1)];
    itemCfg = _cfg.get_item(row.reward());
    num = row.num();

    const PlayerData::PrayRecord record =
        GameData::Player && GameData::Player->PrayData ? *GameData::Player->PrayData : PlayerData::PrayRecord{};
    // With days 4 to 7 and 3 days prayed, 3 + 1 reaches 4, so the slot is current until today's
    // prayer is made; at 7 days it is passed.
    const bool passed = record.Days >= row.day_end();
    // The stage today's prayer would count toward.
    const bool current =
        !passed && record.Days + 1 >= row.day_begin() && record.Days < row.day_end() && !record.IsPrayed;

    Show(img_bg.get(), !passed);
    Show(text_day.get(), !passed);
    Tavu::QZ::SetText(text_day.get(), std::to_string(row.day_begin()));
    Show(img_light.get(), current);
    if (itemCfg) set_image_add_png(img_item.get(), itemCfg->icon());
    Tavu::QZ::SetText(text_num.get(), "x" + std::to_string(num));
    if (Tavu::Animator* flash = ani_flash.get()) {
        // Rewinding and applying the pose before the switch leaves a slot that is not current
        // resting on the first frame.
        flash->Play(kFlashState, 0, 0);
        flash->ApplyPose();
        flash->SetEnabled(current);
    }
}

void PrayItem::OnItemClick() {
    if (!itemCfg) return;
    StuffInfoArgs args;
    args.PanelType = StuffInfoArgs::DescPanel;
    args.itemId = itemCfg->id();
    args.count = num;
    if (UIManager::Ins) UIManager::Ins->OpenDialog("StuffInfoDialog", ViewArgs::Of(std::move(args)));
}

LAYER_REGISTER_CLASS(PrayItem);
LAYER_MODULE("system/Town/Pray/PrayItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
