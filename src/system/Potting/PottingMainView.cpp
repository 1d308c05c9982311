/*
 * Turns the window's button clicks into page switches, mode changes and unlock requests, and
 * redraws its own buttons and label when told of a change. Page and mode are read from the
 * controller on each call and never kept here, so each handler first checks that the controller
 * still exists. A page click goes to the controller, and EndSwitchTab and OnModeChange bring the
 * window into line with the new state. Unlocking a page runs through a confirmation message to the
 * scene, which sends the request. Harvested crops are separate widgets that live until their
 * flight ends.
 */
#include "system/Potting/PottingMainView.h"

#include "cfg_msg/message.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/Tween.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/ComController/JumpController.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/CommonView/UITipsDialog.h"
#include "system/Data/GameData.h"
#include "system/Potting/HarvestWidget.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
using C = PottingController;
// An outlet that was not bound is skipped, so callers need no test of their own.
void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

void PottingMainView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("tran_backBtn/backBtn", backBtn);
    b.Element("nextTab", nextTab);
    b.Element("preTab", preTab);
    b.Element("tran_addTabBtn/addTabBtn", addTabBtn);
    b.Element("tran_barrier/quitBuild", quitBuild);
    b.Element("btn_help", btn_help);
    b.Node("tran_backBtn", tran_backBtn);
    b.Node("tran_addTabBtn", tran_addTabBtn);
    b.Node("tran_barrier", tran_barrier);
    b.Node("packageTran", packageTran);
    b.Element("TabLabel", TabLabel);
}

void PottingMainView::OnPreOpen() {
    // Back and help act even while the window animates.
    if (backBtn)
        backBtn->OnClick([](Tavu::UIEventListener*) { JumpController::JumpToController(Enum::Jump::Controller::Lobby); });
    if (btn_help) btn_help->OnClick([](Tavu::UIEventListener*) { UIMessageShowDialog::OpenDialog(kClassName); });
    if (nextTab) nextTab->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { SwitchTab(true); }));
    if (preTab) preTab->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { SwitchTab(false); }));
    if (addTabBtn) addTabBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnAddTabBtn(); }));
    if (quitBuild) quitBuild->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnQuitBuildBtn(); }));
}

// With page 3 shown, next asks for 4 and previous for 2. The range is not checked here: previous
// on page 1 passes 0 on to the controller.
void PottingMainView::SwitchTab(bool next) {
    if (!C::Ins || !C::Ins->CurTabIdx) return;
    C::Ins->SwitchTab(*C::Ins->CurTabIdx + (next ? 1 : -1));
}

void PottingMainView::ShowAddTabBtn(bool show) { SetShown(tran_addTabBtn, show); }

// The page offered is the one after the highest page holding an unlocked groove. With 3 grooves a
// page and groove 4 the last unlocked, that maximum is ceil(4 / 3) = 2, so page 3 is asked for
// through its groove 1. When the maximum already equals the page count, the lookup finds no record
// and the click ends in the error log.
void PottingMainView::OnAddTabBtn() {
    if (!C::Ins || !GameData::Player) return;
    const std::int32_t next = C::Ins->CurMaxPage() + 1;
    auto& table = GameData::Player->CultureGrooveTable;
    auto page = table.find(next);
    const CultureGrooveInfo* record = nullptr;
    if (page != table.end())
        if (auto at = page->second.find(1); at != page->second.end()) record = at->second.get();
    if (!record || !record->Cfg) return LogError("PottingMainView.OnAddTabBtn: no groove record at page", next, "index", 1);
    const auto open = VeltaraTool::IsGrooveOpen(record->Cfg->place());
    if (!open.unlocked) {
        std::optional<std::string> text;
        // An unmet task is named first; message 1026 covers a groove that stays locked although
        // its task is met.
        if (!open.taskMet) {
            if (ConditionController* conds = GetIns<ConditionController>())
                text = conds->GetCond(104).Desc(std::nullopt, record->Cfg->task());
        } else if (const cfg_gen::message_row* row = _cfg.get_message(1026)) {
            text = row->desc();  // shown as stored, not filled
        }
        // Without a condition controller or message row there is no text, and the click ends
        // silently with no request made.
        if (text)
            if (UITipsDialog* tip = GetIns<UITipsDialog>()) tip->OpenDialog(*text, 3, true);
        return;
    }
    if (!_cfg.get_message(1017)) return;
    // Copied as plain numbers so that the callback holds no pointer into the groove table; the
    // scene is looked up again when it runs.
    const std::int32_t p = record->TabIdx, i = record->PosIdx;
    MessageController::Message(
        1017,
        [p, i] {
            if (PottingScene::Ins) PottingScene::Ins->UnLockGroove(p, i);
        },
        {}, {record->Cfg->cost_num()});
}

void PottingMainView::OnQuitBuildBtn() {
    if (C::Ins) C::Ins->SetMode(C::Normal);
}

void PottingMainView::SetTabLabel(std::int32_t page, std::int32_t maxPage) {
    set_text(TabLabel.get(), MessageController::FillText(kTabLabel, {page, maxPage}));
}

// The label's second number is the highest unlocked page, not the number of pages in the table, so
// it must be drawn again after a page is unlocked.
void PottingMainView::EndSwitchTab(std::optional<std::int32_t>, std::int32_t newPage) {
    if (!C::Ins) return;
    SetTabLabel(newPage, C::Ins->CurMaxPage());
    ShowAddTabBtn(C::Ins->TabCanUnLock(newPage));
}

// Back shows in Normal alone, and the edit bar in both edit modes. The page arrows go away just
// for the focus mode, so pages can still be turned while editing.
void PottingMainView::OnModeChange(std::optional<int>, int newMode, const PottingController::ModeArgs&) {
    SetShown(tran_backBtn, newMode == C::Normal);
    if (nextTab) nextTab->gameObject()->SetActive(newMode != C::GrooveFoucus);
    if (preTab) preTab->gameObject()->SetActive(newMode != C::GrooveFoucus);
    ShowAddTabBtn(C::Ins && C::Ins->TabCanUnLock());
    SetShown(tran_barrier, newMode == C::GrooveEditChoose || newMode == C::GrooveEdit);
}

void PottingMainView::GetHarvest(const Tavu::Vector3& scenePoint, const std::string& picture) {
    if (!sceneObject) return;
    // The target is read once at the start, so a bag that moves during the flight is not followed;
    // without the bag node the crop flies to the zero point.
    const Tavu::Vector3 target = packageTran ? packageTran->position() : Tavu::Vector3{};
    HarvestWidget* widget = HarvestWidget::Create(picture, transform.get(), Tavu::QZ::SwitchPosFromSceneToUI(scenePoint));
    if (!widget) return;
    // The callback keeps its own reference to the flying object, so it depends on neither the
    // widget pointer nor this window when the flight ends.
    Tavu::Ref<Tavu::GameObject> flying = widget->sceneObject;
    // Each crop flies on its own; the sound ends each flight.
    Tavu::DOMove(widget->transform.get(), target, HARVEST_FLY_TIME)->OnComplete([flying] {
        Tavu::QZ::Destroy(flying);
        Veltara::SoundManager::Instance().PlayAudioEffect("sounds/collect2.wav");
    });
}

LAYER_REGISTER_CLASS(PottingMainView);

}  // namespace layer
