/*
 * Fills one scrolling card from its entrust slot, with either the request and its pay or a
 * countdown. OnScrollCellIndex does the full bind and decides waiting; OnUpdateView then runs the
 * countdown and, once the time has passed, turns the card to its content without a new bind. Each
 * entry point looks the slot up again by idx, so no entrust pointer is kept between calls.
 */
#include "system/Town/Entrust/EntrustDescribeItem.h"

#include <string>

#include "cfg_msg/entrust.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/npc.pb.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Town/EntrustController.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"
#include "util/tavu/qz_time.h"

namespace layer {

namespace {

const EntrustInfo* Held(int slot) {
    return GameData::Player ? EntrustController::Slot(slot, "EntrustDescribeItem") : nullptr;
}

// Looks straight into the player's map and gives null for a missing player or slot. Using find
// matters: indexing would insert an empty slot, and the board derives its card count from the last
// key.
const EntrustInfo* Quiet(int slot) {
    if (!GameData::Player) return nullptr;
    auto it = GameData::Player->EntrustArr.find(slot);
    return it == GameData::Player->EntrustArr.end() ? nullptr : it->second.get();
}

std::int64_t Remaining(const EntrustInfo& info) {
    return TimeUtil::SecondsUntil(info.refreshTime, "EntrustDescribeItem.Remaining");
}

// Amounts are not summed: the first reward with the id gives the text, and "0" stands for none.
std::string RewardCount(const EntrustInfo& info, std::int32_t itemId) {
    for (const auto& reward : info.rewardItemArr)
        if (reward && reward->itemCfg && reward->itemCfg->id() == itemId) return std::to_string(reward->num);
    return "0";
}

}  // namespace

void EntrustDescribeItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("frameBtn", frameBtn);
    b.Node("contentPanel", contentPanel);
    b.Element("contentPanel/taskName", taskName);
    b.Element("contentPanel/coinLabel", coinLabel);
    b.Element("contentPanel/expLabel", expLabel);
    b.Element("contentPanel/icon", icon);
    b.Element("contentPanel/img_headIcon", img_headIcon);
    b.Element("contentPanel/taskCon", taskCon);
    b.Element("contentPanel/qualityFlag", qualityFlag);
    b.Node("contentPanel/bonus", bonus);
    b.Node("contentPanel/sign_product", sign_product);
    b.Node("waitingPanel", waitingPanel);
    b.Element("waitingPanel/timeCount", timeCount);
}

void EntrustDescribeItem::OnShowView(const ViewArgs&) {
    // The handler is attached once per card however often it is shown. A call without a button
    // leaves wired_ false, so a later one can still attach it.
    if (wired_ || !frameBtn) return;
    wired_ = true;
    frameBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnFrame(); }));
}

void EntrustDescribeItem::OnFrame() {
    // This also covers a slot without entrust, for which the bind sets waiting too.
    if (waiting) return;
    if (!Held(idx)) return;
    // The value has to be a std::int32_t, the dialog's Args type, because the dialog reads it back
    // with As<Args>.
    if (UIManager::Ins) UIManager::Ins->OpenDialog("EntrustDeliverDialog", ViewArgs::Of(std::int32_t{idx}));
}

void EntrustDescribeItem::ShowContent(bool content) {
    if (Tavu::GameObject* face = contentPanel.get()) face->SetActive(content);
    if (Tavu::GameObject* wait = waitingPanel.get()) wait->SetActive(!content);
}

void EntrustDescribeItem::OnScrollCellIndex() {
    const EntrustInfo* info = Held(idx);
    if (!info) {
        // Nothing to show or open for a slot without entrust.
        waiting = true;
        // Both panels are hidden one by one, since ShowContent shows one of them whenever it hides
        // the other.
        if (Tavu::GameObject* face = contentPanel.get()) face->SetActive(false);
        if (Tavu::GameObject* wait = waitingPanel.get()) wait->SetActive(false);
        return;
    }
    // A refresh time 30 seconds ahead starts the countdown; one already reached or past shows the
    // content at once.
    waiting = Remaining(*info) > 0;
    ShowContent(!waiting);
    if (!waiting) RefreshView(*info);
}

void EntrustDescribeItem::OnUpdateView(double) {
    if (!waiting) return;
    // Read every frame: silent, the fill has reported a missing slot.
    const EntrustInfo* info = Quiet(idx);
    if (!info) return;
    const std::int64_t remaining = Remaining(*info);
    // Zero is still drawn as a countdown, so a running card goes from 1 to 0 and turns to its
    // content at the first negative value.
    if (remaining >= 0) {
        Tavu::QZ::SetText(timeCount.get(), VeltaraTool::TimeFormatInZh(remaining));
        return;
    }
    // The entrust already held for the slot shows now; nothing is asked.
    waiting = false;
    ShowContent(true);
    if (const EntrustInfo* shown = Held(idx)) RefreshView(*shown);
}

// Expects the entrust of the card's own slot: the texts come from info, but the held count is
// worked out from idx, and the two must agree.
void EntrustDescribeItem::RefreshView(const EntrustInfo& info) {
    const cfg_gen::item_row* item = info.deliveryItem ? info.deliveryItem->itemCfg : nullptr;
    Tavu::QZ::SetText(taskName.get(), info.cfg ? EntrustController::DescText(info.cfg->title(), info.npcIndex) : "");
    if (item) set_image_add_png(icon.get(), item->icon());
    if (const cfg_gen::npc_row* npc = EntrustController::NpcOf(info)) set_image_add_png(img_headIcon.get(), npc->small_avatar());
    Tavu::QZ::SetText(qualityFlag.get(), EntrustController::StarRow(item));
    const std::optional<EntrustController::Delivery> rule = EntrustController::EqualAboveRarityItems(idx);
    const std::int64_t total = rule ? rule->total : 0;
    const std::int64_t needed = info.deliveryItem ? info.deliveryItem->num : 0;
    if (Tavu::NumConWidget2* con = taskCon.get()) {
        con->SetLabel(MessageController::FillText("%s/%s", {Value(total), Value(needed)}));
        con->SetReach(total >= needed);
    }
    Tavu::QZ::SetText(coinLabel.get(), RewardCount(info, Enum::ItemSpecial::IsGold));
    Tavu::QZ::SetText(expLabel.get(), RewardCount(info, Enum::ItemSpecial::IsCharacterExp));
    // Goes by number alone: two rewards leave the mark off, a third turns it on.
    if (Tavu::GameObject* mark = bonus.get()) mark->SetActive(info.rewardItemArr.size() > 2);
    if (Tavu::GameObject* mark = sign_product.get())
        mark->SetActive(info.cfg && info.cfg->type() == Enum::EntrustType::EtProduct);
}

LAYER_REGISTER_CLASS(EntrustDescribeItem);
LAYER_MODULE("system/Town/Entrust/EntrustDescribeItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
