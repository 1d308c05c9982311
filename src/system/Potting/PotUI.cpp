/*
 * Runs the overlay above one groove: refreshes decide which parts are shown, and a frame step
 * keeps the shown ones over the pot. The pot is held through its scene object and looked up on
 * every use, so the methods have to cope with finding none. The panel refreshes hide their part
 * first and show it again only when the groove's data and the scene mode both call for it. A tap
 * on the delete button ends in a message that carries the remove request as its callback.
 */
#include "system/Potting/PotUI.h"

#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client/culture.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ComController/ConditionController.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/LeveledNameWidget.h"
#include "system/ComWidget/LockTipWidget.h"
#include "system/Data/GameData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PotModeUIWidget.h"
#include "system/Potting/PotNameWidgetHandler.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

namespace {

using C = PottingController;

// Without a controller there is no mode; an empty optional equals no mode value, so the parts that
// depend on the mode stay hidden.
std::optional<int> CurMode() { return C::Ins ? C::Ins->Mode : std::nullopt; }

void Hide(Object* element) {
    if (element && element->sceneObject) element->sceneObject->SetActive(false);
}
void Show(Object* element) {
    if (element && element->sceneObject) element->sceneObject->SetActive(true);
}

// Moves a shown element to the canvas point over a scene point.
void Follow(Tavu::GameObject* element, const Tavu::Vector3& world) {
    // A hidden element keeps its old place and is moved by the first update after it is shown.
    if (element && element->activeSelf()) element->transform()->localPosition = Tavu::QZ::SwitchPosFromSceneToUI(world);
}

}  // namespace

PotUI* PotUI::Create(Tavu::Transform* parent, CultivatePot* pot) {
    if (!pot) return nullptr;
    Tavu::GameObject* g = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kPrefab, parent);
    if (!g) return nullptr;
    g->transform()->localPosition = {0, 0, 0};
    auto* ui = Tavu::BoundOn<PotUI>(g);
    // Nothing would hold the instance if it binds no PotUI, so it is destroyed before null is
    // returned.
    if (!ui) {
        LogError("PotUI.Create: the overlay prefab binds no PotUI");
        Tavu::QZ::Destroy(g);
        return nullptr;
    }
    // The refresh in Start reads the pot, so the pot has to be attached by the time that runs.
    ui->PotDataAttach(pot);
    return ui;
}

void PotUI::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("envoy_lock_tip", envoy_lock_tip);
    b.Node("envoy_addPanel", envoy_addPanel);
    b.Node("envoy_putDownPanel", envoy_putDownPanel);
    b.Node("envoy_exchangePanel", envoy_exchangePanel);
    b.Node("envoy_namePanel", envoy_namePanel);
    b.Element("tran_delete/btn_delete", btn_delete);
    b.Node("tran_delete", tran_delete);
}

void PotUI::Start() {
    RefreshView();
    if (btn_delete) btn_delete->OnClick([this](Tavu::UIEventListener*) { OnDeleteBtn(); });
}

void PotUI::OnDestroy() {
    pot_ = nullptr;
    lockTip_ = nullptr;
    addPanel_ = nullptr;
    putDownPanel_ = nullptr;
    exchangePanel_ = nullptr;
    namePanel_ = nullptr;
}

// Keeps the scene object instead of the pot, so that Pot() looks the pot up afresh. Calling it
// again moves the overlay to another pot, and a null pot leaves it without one; neither case
// refreshes the view.
void PotUI::PotDataAttach(CultivatePot* pot) { pot_ = pot ? pot->sceneObject : Tavu::Ref<Tavu::GameObject>(); }

CultivatePot* PotUI::Pot() const { return Tavu::BoundOn<CultivatePot>(pot_.get()); }

CultureGrooveInfo* PotUI::Groove() const {
    const CultivatePot* pot = Pot();
    return pot ? pot->grooveInfo : nullptr;
}

// Returns the held object if there is one, otherwise binds it from the outlet and remembers it. A
// failed bind is not remembered: every later call tries again and logs again.
template <typename T>
T* PotUI::Fetch(Tavu::BoundRef<T>& held, const Tavu::Ref<Tavu::GameObject>& outlet, std::string_view name) {
    if (T* got = held.get()) return got;
    T* bound = Tavu::BoundOn<T>(outlet.get());
    if (!bound) {
        LogError("PotUI: " + std::string(name) + " is not bound; it is not refreshed");
        return nullptr;
    }
    held = Tavu::BoundRef<T>(bound);
    return bound;
}

LockTipWidget* PotUI::LockTip() { return Fetch(lockTip_, envoy_lock_tip, "envoy_lock_tip"); }
PotAddPanelWidget* PotUI::AddPanel() { return Fetch(addPanel_, envoy_addPanel, "envoy_addPanel"); }
PutDownPanelWidget* PotUI::PutDownPanel() { return Fetch(putDownPanel_, envoy_putDownPanel, "envoy_putDownPanel"); }
ExchangePanelWidget* PotUI::ExchangePanel() {
    return Fetch(exchangePanel_, envoy_exchangePanel, "envoy_exchangePanel");
}
LeveledNameWidget* PotUI::NamePanel() { return Fetch(namePanel_, envoy_namePanel, "envoy_namePanel"); }

// ---------------------------------------------------------------------------
void PotUI::RefreshView() {
    LockTipRefresh();
    // Read once, so that all the parts are judged by the same mode.
    const std::optional<int> mode = CurMode();
    AddPanelRefresh(mode);
    PutDownPanelRefresh(mode);
    ExchangePanelRefresh(mode);
    DeletBtnRefresh(mode);
    NamePanelRefresh(mode);
}

// The lock tip is left out because it depends on the groove and the player, not on the scene mode.
void PotUI::OnModeChange(std::optional<int>, int to) {
    AddPanelRefresh(to);
    PutDownPanelRefresh(to);
    ExchangePanelRefresh(to);
    DeletBtnRefresh(to);
    NamePanelRefresh(to);
}

// A groove without a pot is never in focus here, even if the scene names its position.
bool PotUI::IsInFocus() const {
    const CultureGrooveInfo* groove = Groove();
    return groove && groove->CulturePot && PottingScene::Ins && PottingScene::Ins->IsInFocus(groove->TabIdx, groove->PosIdx);
}

void PotUI::LockTipRefresh() {
    LockTipWidget* tip = LockTip();
    if (!tip) return;
    // The tip starts hidden, so each early return below leaves it hidden.
    tip->LockTipInit(false, "");
    const CultivatePot* pot = Pot();
    if (!pot || pot->PotMode != CultivatePot::Block) return;
    const CultureGrooveInfo* groove = pot->grooveInfo;
    if (!groove || !groove->Cfg || !GameData::Player) return;
    const cfg_gen::plant_place_row& row = *groove->Cfg;
    const std::int64_t place = row.place();
    // With LastUnlockIdx at 5 only place 6 can be next, and only if IsGrooveOpen also reports it
    // unlocked. An unset index counts as 0, which makes place 1 the candidate.
    const bool next = VeltaraTool::IsGrooveOpen(place).unlocked && place == GameData::Player->LastUnlockIdx.value_or(0) + 1;
    const bool waits = VeltaraTool::NextNeedConGrooveId() == place;
    std::optional<std::string> text;
    if (next) {
        text = std::string(kUnlockText);
    } else if (waits) {
        if (ConditionController* conds = GetIns<ConditionController>()) {
            // The task is tested before the level, so a groove that lacks both names the task
            // first. When both are met the text stays empty and the tip stays hidden.
            if (!VeltaraTool::IsTaskComplete(row.task()))
                text = conds->GetCond(104).Desc(std::nullopt, row.task());
            else if (GameData::Player->Level < row.level())
                text = conds->GetCond(109).Desc(row.level());
        }
    }
    // Only the groove that waits on its condition carries the lock icon.
    if (text) tip->LockTipInit(true, *text, waits && !next);
}

void PotUI::AddPanelRefresh(std::optional<int> mode) {
    PotAddPanelWidget* panel = AddPanel();
    if (!panel) return;
    Hide(panel);
    const CultureGrooveInfo* groove = Groove();
    // Offered over an unlocked, empty groove in Normal mode only.
    if (!groove || !groove->Unlock || groove->CulturePot || mode != C::Normal) return;
    Show(panel);
    panel->SetCultivatePot(Pot());
}

void PotUI::PutDownPanelRefresh(std::optional<int> mode) {
    PutDownPanelWidget* panel = PutDownPanel();
    if (!panel) return;
    Hide(panel);
    const CultureGrooveInfo* groove = Groove();
    // This panel needs an empty groove and the exchange panel a filled one, so GrooveEdit shows at
    // most one of the two over a groove.
    if (!groove || groove->CulturePot || mode != C::GrooveEdit) return;
    Show(panel);
    panel->SetCultivatePot(Pot());
}

void PotUI::ExchangePanelRefresh(std::optional<int> mode) {
    ExchangePanelWidget* panel = ExchangePanel();
    if (!panel) return;
    Hide(panel);
    const CultureGrooveInfo* groove = Groove();
    if (!groove || !groove->CulturePot || mode != C::GrooveEdit) return;
    // The pot in focus gets no exchange panel; in this mode the delete button and the name plate
    // are shown for it instead.
    if (PottingScene::Ins && PottingScene::Ins->IsInFocus(groove->TabIdx, groove->PosIdx)) return;
    Show(panel);
    panel->SetCultivatePot(Pot());
}

void PotUI::DeletBtnRefresh(std::optional<int> mode) {
    if (!tran_delete) return;
    // Switched off before the test, so a pot that lost the focus also loses its button.
    tran_delete->gameObject()->SetActive(false);
    if (IsInFocus() && mode == C::GrooveEdit) tran_delete->gameObject()->SetActive(true);
}

void PotUI::NamePanelRefresh(std::optional<int> mode) {
    LeveledNameWidget* name = NamePanel();
    if (!name) return;
    Hide(name);
    if (!IsInFocus() || mode != C::GrooveEdit) return;
    Show(name);
    // Each refresh makes a new handler, so the plate gets the pot attached now and not an earlier
    // one.
    name->LeveledNameWidgetInit(std::make_shared<PotNameWidgetHandler>(Pot()));
}

void PotUI::OnUpdateView(double) {
    CultivatePot* pot = Pot();
    if (!pot) return;
    // Reads the held references instead of calling LockTip() and its like: those would log an
    // unbound panel again on every frame.
    if (LockTipWidget* tip = lockTip_.get(); tip && pot->anchor_lock) Follow(tip->sceneObject.get(), pot->anchor_lock->position());
    const Tavu::Vector3 at = pot->transform->position();
    // These three panels share the pot's own position, while the lock tip, the delete button and
    // the name plate each follow an anchor of their own.
    for (Object* panel : {static_cast<Object*>(addPanel_.get()), static_cast<Object*>(putDownPanel_.get()),
                          static_cast<Object*>(exchangePanel_.get())})
        if (panel) Follow(panel->sceneObject.get(), at);
    if (tran_delete && pot->anchor_rD) Follow(tran_delete->gameObject(), pot->anchor_rD->position());
    if (LeveledNameWidget* name = namePanel_.get(); name && pot->anchor_name)
        Follow(name->sceneObject.get(), pot->anchor_name->position());
}

void PotUI::OnDeleteBtn() {
    // A late tap after the edit ended does nothing.
    if (!tran_delete || !tran_delete->gameObject()->activeInHierarchy()) return;
    const CultureGrooveInfo* groove = Groove();
    if (!groove) {
        LogError("PotUI.OnDeleteBtn: the pot or its groove has gone; nothing is removed");
        return;
    }
    if (!groove->CulturePot || !groove->CulturePot->Cfg) {
        LogError("PotUI.OnDeleteBtn: the groove holds no pot row, page", groove->TabIdx, "index", groove->PosIdx);
        return;
    }
    // The message is given the price of the line's first-level pot, whatever level the pot in the
    // groove has reached.
    const cfg_gen::pot_row* first = VeltaraTool::GetFirstLvPotCfg(groove->CulturePot->Cfg->pot_id());
    if (!first) {
        LogError("PotUI.OnDeleteBtn: no level-1 pot of the line of pot", groove->CulturePot->Cfg->pot_id());
        return;
    }
    // Copied as plain numbers, so the callback depends on neither this overlay nor the groove,
    // which may have changed by the time it runs.
    const std::int32_t page = groove->TabIdx, index = groove->PosIdx;
    MessageController::Message(
        1018,
        [page, index] {
            Veltara::C2G_CultureRemovePot request;
            request.set_page(page);
            request.set_index(index);
            // The sender takes the scene's mode when the callback runs, not when the button was
            // tapped. CultureRemovePotCallback later tests the reply against the mode then current
            // to decide whether to go back to choosing.
            MessageMgr::Send(Enum::Opcode::C2G_CultureRemovePot, request,
                             PottingController::SceneSender(PottingController::PotTarget(page, index)));
        },
        {}, {first->price()});
}

LAYER_REGISTER_CLASS(PotUI);

}  // namespace layer
