/*
 * Shows the month's check-in rewards and sends the daily check-in. The button and the cell that is
 * next both go through SendCheckin; the reply reaches CheckinCB, which applies the change to the
 * player data, shows the gains, then redraws the claimed cell and the count. The dialog and its
 * cells keep no check-in state of their own: they read the day count and today's flag from
 * GameData::Player. A module-level late handler applies replies that come when no dialog is there
 * to take them.
 */
#include "system/Lobby/CheckinDialog.h"

#include "cfg_msg/checkin.pb.h"
#include "cfg_msg/desc.pb.h"
#include "client/checkin.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/DialogBg.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"

namespace layer {

namespace {

// No player data or an unset flag counts as not checked in.
bool CheckedInToday() { return GameData::Player && GameData::Player->IsCheckin.value_or(false); }
std::int64_t CheckinDays() { return GameData::Player ? GameData::Player->CheckinDays : 0; }

// Keyed by day number, from 1. Null until the game definitions exist, which callers must check.
const std::map<std::int32_t, const cfg_gen::checkin_row*>* MonthRows() {
    return GameData::GameDefine ? &GameData::GameDefine->GetCheckinCfg() : nullptr;
}

// The count of rows shown: the days from 1 on without a gap.
int RowCount() {
    const auto* rows = MonthRows();
    // Cells are filled by position, so a gap has to end the grid: days 1, 2, 3 and 5 give 3 rows.
    int n = 0;
    while (rows && rows->count(n + 1)) ++n;
    return n;
}

void ApplyChange(const Veltara::G2C_Checkin& reply, DropData* gains) {
    // Gains are collected through the pointer; the late handler passes null because it has nothing
    // to show. A reply without a change block leaves gains empty, and then no shelf opens.
    if (GameData::Player && reply.has_changedata()) GameData::Player->ChangeData(&reply.changedata(), gains);
}

}  // namespace

void CheckinDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_title", text_title);
    b.Element("btn_back", btn_back);
    b.Element("gridview", gridview);
    b.Element("text_day", text_day);
    b.Element("btn_checkin", btn_checkin);
    b.Element("img_elementDay", img_elementDay);
    b.Element("text_elementDay", text_elementDay);
    b.Element("text_elementDes", text_elementDes);
}

void CheckinDialog::Awake() {
    UIDialog::Awake();
    // Paired with the removal in OnDestroy, so the handler does not outlive the dialog it points
    // to.
    MessageMgr::Register<&CheckinDialog::CheckinCB>(Enum::Opcode::G2C_Checkin, this);
    if (btn_back)
        btn_back->OnClick([](Tavu::UIEventListener*) {
            if (UIManager::Ins) UIManager::Ins->CloseDialog<CheckinDialog>();
        });
    if (btn_checkin) btn_checkin->OnClick([](Tavu::UIEventListener*) { SendCheckin(); });
    // The cell count is taken once, when the dialog wakes.
    if (Tavu::ScrollList* grid = gridview.get()) {
        grid->listId = kListId;
        grid->SetListItemCount(RowCount());
    }
}

void CheckinDialog::OnDestroy() {
    UIDialog::OnDestroy();
    MessageMgr::Unregister<&CheckinDialog::CheckinCB>(Enum::Opcode::G2C_Checkin, this);
}

void CheckinDialog::Start() {
    TriggerMgr::Trigger(Enum::TriggerMgr::CheckinCloseTip);
    // The month comes from the server's time, broken down in the local time zone, not from the
    // device clock.
    const CivilTime now = TimeZone::Local().BreakDown(TimeUtil::GetServerSecond());
    if (GameData::GameDefine) {
        const auto& months = GameData::GameDefine->monthDesc;
        // Months run from 1 and the table from 0: March, month 3, reads months[2]. A month beyond
        // the table gives no row, so the title stays as it was and an error is logged.
        const auto* row = now.month >= 1 && static_cast<std::size_t>(now.month) <= months.size()
                              ? _cfg.get_desc(static_cast<CfgId>(months[static_cast<std::size_t>(now.month - 1)]))
                              : nullptr;
        if (row) Tavu::QZ::SetText(text_title.get(), row->desc());
        else LogError("CheckinDialog.Start: no month title for month", now.month);
    }
    // Without a player or a day element the lookups get 0. If they find nothing, the icon is left
    // alone and the names in both texts become empty.
    const std::int64_t element = GameData::Player ? GameData::Player->DayElement.value_or(0) : 0;
    if (auto icon = VeltaraTool::ItemPlaceIcon(element)) Tavu::QZ::SetImage(img_elementDay.get(), *icon);
    Tavu::QZ::SetText(text_elementDay.get(),
                      MessageController::FillText("%s元素日", {Value(VeltaraTool::ElementName(element).value_or(""))}));
    Tavu::QZ::SetText(text_elementDes.get(), MessageController::FillText("适应%s环境的妖精，探索会更轻松。",
                                                                         {Value(VeltaraTool::LandName(element).value_or(""))}));
    Refresh();
}

void CheckinDialog::Refresh() {
    Tavu::QZ::SetText(text_day.get(), std::to_string(CheckinDays()) + "天");
    if (btn_checkin) btn_checkin->touchEnabled = !CheckedInToday();
}

void CheckinDialog::SendCheckin() {
    // Checked here as well as on the button, because a tap on the next day's cell also arrives
    // here.
    if (CheckedInToday()) return;
    MessageMgr::SendOnce(Enum::Opcode::C2G_Checkin, Veltara::C2G_Checkin(), {Ins});
}

void CheckinDialog::CheckinCB(const Veltara::G2C_Checkin& reply) {
    DropData gains;
    // Applied first: the gains, the cell to redraw and the button state below all depend on the
    // changed player data. If the count becomes 3, index 2 is redrawn, which is the cell of day 3.
    ApplyChange(reply, &gains);
    if (!gains.empty()) {
        ItemDisplayShelfDialog::Args shelf;
        for (const auto& [itemId, num] : gains) shelf.itemList.emplace_back(itemId, num);
        if (UIManager::Ins) UIManager::Ins->OpenDialog<ItemDisplayShelfDialog>(ViewArgs::Of(std::move(shelf)));
    }
    // The row just claimed; none before the first check-in of the month.
    if (CheckinDays() - 1 >= 0)
        if (Tavu::ScrollList* grid = gridview.get()) grid->RefreshItemByItemIndex(static_cast<int>(CheckinDays() - 1));
    Refresh();
}

// Static, since there may be no dialog: the player data still has to change, but nothing is drawn.
void CheckinDialog::CheckinLate(const Veltara::G2C_Checkin& reply) { ApplyChange(reply, nullptr); }

void CheckinDialog::OnPreOpen() {
    // Each OpenView here is matched by the CloseView in OnAftClose.
    if (DialogBg::Ins) DialogBg::Ins->OpenView(this);
}

void CheckinDialog::OnAftClose() {
    if (DialogBg::Ins) DialogBg::Ins->CloseView(this);
}

BgSettingsInfo CheckinDialog::BgSettings(bool isOpen) {
    return DimmerSettings(isOpen, true);
}

void CheckinDialog::OnBgClick() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<CheckinDialog>();
}

// --- CheckinItem -----------------------------------------------------------

void CheckinItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("envoy_item", envoy_item);
    b.Node("rt_bonus", rt_bonus);
    b.Node("rt_choose", rt_choose);
}

void CheckinItem::Awake() {
    // Hidden by default because Refresh does not touch this mark; only ScrollCellIndex can show
    // it. A cell used as a plain reward slot therefore stays unmarked.
    if (Tavu::GameObject* choose = rt_choose.get()) choose->SetActive(false);
}

// Can be null if the node is unset or carries no card, so callers check the card and its handler.
StuffSketchItem* CheckinItem::Card() const { return Tavu::BoundOn<StuffSketchItem>(envoy_item.get()); }

void CheckinItem::ScrollCellIndex(int index0, int listId) {
    idx = index0 + 1;
    id = listId;
    const auto* rows = MonthRows();
    auto it = rows ? rows->find(idx) : std::map<std::int32_t, const cfg_gen::checkin_row*>::const_iterator{};
    // The null check on rows comes first, so the default iterator is never compared or read.
    if (!rows || it == rows->end() || !it->second) {
        LogError("CheckinItem.ScrollCellIndex: no check-in row for day", idx);
        return;
    }
    const cfg_gen::checkin_row& row = *it->second;
    // With a count of 4 and no check-in today, days 1 to 4 are claimed and day 5 is next. After
    // today's check-in the count is 5: day 5 is claimed and no cell is next.
    const bool claimed = idx <= CheckinDays();
    // The bonus mark is only for prize rows still to be claimed.
    Refresh(row.reward(), row.num(), row.prize() == 1 && !claimed);
    StuffSketchItem* card = Card();
    if (!card || !card->handler) return;
    // Both cases are set explicitly, because a reused cell may still carry the mark of another
    // day.
    if (claimed) card->handler->ShowReceived();
    else card->handler->HideReceived();
    const bool next = !CheckedInToday() && idx - 1 == CheckinDays();
    // Only the next cell sends the check-in; the others are given a null action in place of one
    // from an earlier fill.
    card->handler->AddCliker(next ? StuffItemHandler::Action([] { CheckinDialog::SendCheckin(); }) : nullptr);
    if (Tavu::GameObject* choose = rt_choose.get()) choose->SetActive(next);
}

void CheckinItem::Refresh(std::int32_t itemId, std::int64_t num, bool prize) {
    if (StuffSketchItem* card = Card(); card && card->handler) card->handler->ItemCfgRefresh(itemId).CountShow(num);
    if (Tavu::GameObject* bonus = rt_bonus.get()) bonus->SetActive(prize);
}

LAYER_REGISTER_CLASS(CheckinDialog);
LAYER_REGISTER_CLASS(CheckinItem);

namespace {
// Installed when the module loads, not by the dialog, so it exists whether or not a dialog was
// ever opened. Unload replaces it with an empty callback.
void Load() { MessageMgr::SetLateHandler<&CheckinDialog::CheckinLate>(Enum::Opcode::G2C_Checkin); }
void Unload() { MessageMgr::SetLateHandler(Enum::Opcode::G2C_Checkin, MessageMgr::Callback()); }
}  // namespace
LAYER_MODULE("system/Lobby/CheckinDialog", &Load, &Unload);

}  // namespace layer
