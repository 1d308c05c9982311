/*
 * Runs the lobby window from opening to close. One static table ties each menu button to its
 * holder and function, and both the click wiring and the unlock display walk it. The window
 * listens for gold changes and for the early end of the check-in tip from Awake to OnDestroy. The
 * tip can end by timer, by trigger or by the window closing, and all three go through
 * CloseCheckinTip.
 */
#include "system/Lobby/LobbyView.h"

#include "host/Tavu/QZ.h"
#include "prepare_require/Base/Single.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/math_extend.h"
#include "system/ComController/JumpController.h"
#include "system/CommonView/UIGMCommandDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
namespace Ft = Enum::FunctionType;

// Adding and removing the timer must both use this callback, since the removal finds the pending
// entry by the method and object bound here.
ScheduleUtil::Callback TipDue(LobbyView* view) { return ScheduleUtil::Callback::Bind<&LobbyView::CloseCheckinTip>(view); }

void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

// Pointers to members let one table serve whichever instance is open. Each button sits inside its
// holder in the layout, so hiding the holder is enough to take the button away.
const std::array<LobbyView::FuncButton, 6>& LobbyView::FuncButtons() {
    static const std::array<FuncButton, 6> table = {{
        {&LobbyView::btn_entrust, &LobbyView::tran_entrust, Ft::FtDelegate},
        {&LobbyView::btn_handbook, &LobbyView::tran_handbook, Ft::FtHandbook},
        {&LobbyView::btn_store, &LobbyView::tran_cangku, Ft::FtStore},
        {&LobbyView::btn_elf, &LobbyView::tran_yaojing, Ft::FtNursery},
        {&LobbyView::btn_decorate, &LobbyView::tran_decorate, Ft::FtDecorate},
        {&LobbyView::btn_checkin, &LobbyView::tran_daily_btn, Ft::FtCheckin},
    }};
    return table;
}

void LobbyView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("Coin", Coin);
    b.Element("tran_entrust/btn_entrust", btn_entrust);
    b.Element("tran_handbook/btn_handbook", btn_handbook);
    b.Element("tran_cangku/btn_store", btn_store);
    b.Element("tran_yaojing/btn_elf", btn_elf);
    b.Element("tran_decorate/btn_decorate", btn_decorate);
    b.Element("tran_daily_btn/btn_checkin", btn_checkin);
    b.Element("btn_setting", btn_setting);
    b.Node("tran_entrust", tran_entrust);
    b.Node("tran_handbook", tran_handbook);
    b.Node("tran_cangku", tran_cangku);
    b.Node("tran_yaojing", tran_yaojing);
    b.Node("tran_decorate", tran_decorate);
    b.Node("tran_daily_btn", tran_daily_btn);
    b.Element("tran_daily_btn/btn_checkin/img_checkin", img_checkin);
    b.Node("rt_checkinTip", rt_checkinTip);
}

void LobbyView::Awake() {
    UIWindow::Awake();
    TriggerMgr::AddTrigger(Enum::TriggerMgr::ItemGoldChange, TriggerMgr::Callback::Bind<&LobbyView::OnGoldChange>(this));
    TriggerMgr::AddTrigger(Enum::TriggerMgr::CheckinCloseTip,
                           TriggerMgr::Callback::Bind<&LobbyView::OnCheckinCloseTip>(this));
}

// Each removal repeats the key, method and object given in Awake. A callback left behind would
// still point at this window after it is gone.
void LobbyView::OnDestroy() {
    UIWindow::OnDestroy();
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::ItemGoldChange, TriggerMgr::Callback::Bind<&LobbyView::OnGoldChange>(this));
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::CheckinCloseTip,
                              TriggerMgr::Callback::Bind<&LobbyView::OnCheckinCloseTip>(this));
}

void LobbyView::OnPreOpen() {
    RefreshGold();
    // An open cut short replays its start: each button keeps one handler, so
    // a tap makes one jump.
    if (btn_setting) {
        btn_setting->ClearClick();
        // Not wrapped: the console opens even while the window animates.
        btn_setting->OnClick([](Tavu::UIEventListener*) {
            if (UIGMCommandDialog* console = GetIns<UIGMCommandDialog>()) console->OpenDialog();
        });
    }
    BtnShowRefresh();
    for (const FuncButton& f : FuncButtons()) {
        const auto& button = this->*f.button;
        if (!button) continue;
        button->ClearClick();
        // The function id is copied into the handler, so each button keeps its own.
        button->OnClick(InteractEventPacker([this, id = f.funcId](Tavu::UIEventListener*) { OnFuncBtn(id); }));
    }
    PlayerData* player = GameData::Player.get();
    // A day element of 3 gives the picture "sprite/common/common/btn_icon/btn_daily_3.png".
    if (player && player->DayElement)
        set_image_add_png(img_checkin.get(), std::string(kCheckinIcon) + IntegerText(*player->DayElement) + ".png");
    else
        LogWarning("LobbyView.OnPreOpen: the player has no day element yet; the check-in picture stays");

    // The tip is timed from the login, not from this opening. With a login at 1000 the tip is due
    // to end at 1010: opening at 1004 shows it for 6 more seconds, opening at 1015 leaves it
    // hidden. The saturating sum keeps an extreme login time from overflowing.
    const std::int64_t due = math::SatAdd(player ? player->LastLoginTime : 0, kCheckinTipSeconds);
    const std::int64_t left = TimeUtil::SecondsUntil(due, "LobbyView.OnPreOpen");
    ScheduleUtil* schedule = ScheduleUtil::Default();
    // A timer left from an earlier opening goes first, or two closes could be pending for one tip.
    if (schedule) schedule->RemoveScheduleDelay(TipDue(this));
    if (left > 0) {
        SetShown(rt_checkinTip, true);
        if (schedule) schedule->AddSchedule(TipDue(this), static_cast<double>(left), 0, 1);
    } else {
        SetShown(rt_checkinTip, false);
    }
}

// Cancels the timer too, so it cannot fire on a window that has closed.
void LobbyView::OnPreClose() { CloseCheckinTip(); }

// The unlock state is asked again at the tap, because the buttons on show reflect the last
// BtnShowRefresh and not the present moment.
void LobbyView::OnFuncBtn(std::int64_t funcId) {
    if (!VeltaraTool::IsFuncUnlock(funcId).unlocked) return;
    JumpController::JumpToFunc(funcId);
}

void LobbyView::BtnShowRefresh() {
    for (const FuncButton& f : FuncButtons()) SetShown(this->*f.holder, VeltaraTool::IsFuncUnlock(f.funcId).unlocked);
}

// Without player data the count reads 0 instead of keeping an old figure.
void LobbyView::RefreshGold() {
    const std::int64_t gold = GameData::Player ? GameData::Player->GetGoodsNum(Enum::ItemSpecial::IsGold) : 0;
    Tavu::QZ::SetText(Coin.get(), IntegerText(gold));
}

// May run when no timer is pending, as when the window closes after the tip has already ended.
void LobbyView::CloseCheckinTip() {
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(TipDue(this));
    SetShown(rt_checkinTip, false);
}

// Does nothing when no window exists or its state is anything but Show, and the request is not
// remembered for a later opening.
void LobbyView::SetWindowShown(bool show) {
    // Hiding a closing window would stop its close clip, so its instance would never go.
    if (Ins && Ins->sceneObject && Ins->ViewState == BaseView::Show) Ins->sceneObject->SetActive(show);
}

LAYER_REGISTER_CLASS(LobbyView);

LAYER_MODULE("system/Lobby/LobbyView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
