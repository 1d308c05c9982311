/*
 * Draws the check-in reminder from the player state and the check-in table. Refresh picks the text
 * and its colour by whether today is claimed, then ShowReward looks up the next day's row and
 * hands it to the cell bound on envoy_item. The listener lives only between OnEnable and
 * OnDisable, and Start does the first draw.
 */
#include "system/ComWidget/CheckinTipWidget.h"

#include "cfg_msg/checkin.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ComWidget/CheckinRewardCell.h"
#include "system/Data/GameData.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void CheckinTipWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text", text);
    b.Node("envoy_item", envoy_item);
    b.Element("btn_click", btn_click);
    b.Value("ColorNext", ColorNext);
    b.Value("ColorToday", ColorToday);
}

void CheckinTipWidget::Awake() {
    if (btn_click) btn_click->OnClick([this](Tavu::UIEventListener*) { OnClick(); });
}

void CheckinTipWidget::OnEnable() { TriggerMgr::AddTrigger(Enum::TriggerMgr::CheckinRefresh, RefreshListener()); }

// RefreshListener binds the same method and object as in OnEnable, so this names the listener that
// was added there.
void CheckinTipWidget::OnDisable() { TriggerMgr::RemoveTrigger(Enum::TriggerMgr::CheckinRefresh, RefreshListener()); }

void CheckinTipWidget::Start() { Refresh(); }

void CheckinTipWidget::OnClick() {
    // The dialog's class comes with the check-in screen; until then the UI
    // manager refuses it with its own record.
    if (UIManager::Ins) UIManager::Ins->OpenDialog("CheckinDialog");
}

void CheckinTipWidget::Refresh() {
    const PlayerData* player = GameData::Player.get();
    const bool done = player && player->IsCheckin.value_or(false);
    set_text(text.get(), done ? "明日可获得" : "今日可获得");
    set_text_color(text.get(), qz::HexToColor("#" + (done ? ColorNext : ColorToday)));
    ShowReward();
}

void CheckinTipWidget::ShowReward() {
    if (!envoy_item || !GameData::GameDefine) return;
    // The next check-in follows the days already claimed: with 4 claimed, row 5 is shown. Without
    // player data it is row 1.
    const std::int64_t day = (GameData::Player ? GameData::Player->CheckinDays : 0) + 1;
    const auto& rows = GameData::GameDefine->GetCheckinCfg();
    // The range is checked before the cast, as a larger day would narrow to a different key.
    const auto it = day <= INT32_MAX ? rows.find(static_cast<std::int32_t>(day)) : rows.end();
    if (it == rows.end() || !it->second) {
        // Every day of the month is claimed: there is no next reward to show.
        LogInfo("CheckinTipWidget.Refresh: no check-in row for day", day, "; the reward is hidden");
        envoy_item->SetActive(false);
        return;
    }
    // An earlier refresh may have hidden the node when it found no row.
    envoy_item->SetActive(true);
    auto* cell = dynamic_cast<CheckinRewardCell*>(Tavu::BoundOn<Tavu::Bindable>(envoy_item.get()));
    if (!cell) {
        // Refresh runs on every check-in change, so the error is logged once per widget.
        if (!cellMissingLogged_)
            LogError("CheckinTipWidget.Refresh: the check-in reward cell is not in this build; no reward shown");
        cellMissingLogged_ = true;
        return;
    }
    const cfg_gen::checkin_row& row = *it->second;
    cell->Refresh(row.reward(), row.num(), row.prize() == 1);
}

LAYER_REGISTER_CLASS(CheckinTipWidget);

}  // namespace layer
