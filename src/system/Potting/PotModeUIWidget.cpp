/*
 * Buttons over pots that act on the groove under them, either opening the pot shop or asking the
 * server for a swap. SetCultivatePot keeps the pot's scene object and sizes the frame; each tap
 * looks the pot up again and goes through GuardedGroove before anything is opened or sent. The
 * swap also needs the focused groove held by PottingScene.
 */
#include "system/Potting/PotModeUIWidget.h"

#include "client/culture.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/RectSize.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

void PotModeUIWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("frame", frame);
    b.Element("btn", btn);
}

void PotModeUIWidget::Awake() {
    // OnBtnClick is virtual, so this one hookup serves the derived panels too.
    if (btn) btn->OnClick([this](Tavu::UIEventListener*) { OnBtnClick(); });
}

void PotModeUIWidget::SetCultivatePot(CultivatePot* pot) {
    // A null pot clears the reference, and ReSizeFrame then leaves the frame's size alone.
    pot_ = pot ? pot->sceneObject : Tavu::Ref<Tavu::GameObject>();
    ReSizeFrame();
}

CultivatePot* PotModeUIWidget::Pot() const { return Tavu::BoundOn<CultivatePot>(pot_.get()); }

void PotModeUIWidget::ReSizeFrame() {
    const CultivatePot* pot = Pot();
    if (!pot || !pot->potCol || !frame) return;
    const Tavu::Vector3 size = pot->potCol->size;
    // The box size is local to the pot, so the world scale brings in its parents' scaling: width
    // 1.5 at scale 2 gives 300.
    const Tavu::Vector3 scale = pot->potCol->gameObject()->transform()->lossyScale();
    Tavu::SetSizeWithCurrentAnchors(frame.get(), Tavu::Axis::Horizontal, size.x * scale.x * 100);
    Tavu::SetSizeWithCurrentAnchors(frame.get(), Tavu::Axis::Vertical, size.y * scale.y * 100);
}

CultureGrooveInfo* PotModeUIWidget::GuardedGroove() const {
    CultivatePot* pot = Pot();
    if (!pot) {
        LogError("CultivatePot is nil");
        return nullptr;
    }
    if (!pot->grooveInfo) {
        LogError("grooveInfo is nil");
        return nullptr;
    }
    return pot->grooveInfo;
}

void PotModeUIWidget::SendSwap(const char* who) const {
    const CultureGrooveInfo* groove = GuardedGroove();
    if (!groove) return;
    const PottingScene* scene = PottingScene::Ins;
    // Both focus values are tested before they are dereferenced below; with either one unset no
    // pot is being edited.
    if (!scene || !scene->FocusPotTab || !scene->FocusPotPos) {
        LogError(std::string(who) + ": no pot is being edited; no swap is sent");
        return;
    }
    Veltara::C2G_CultureSwapPot request;
    // Side A is the focused groove, side B the one under this button.
    request.set_pagea(*scene->FocusPotTab);
    request.set_indexa(*scene->FocusPotPos);
    request.set_pageb(groove->TabIdx);
    request.set_indexb(groove->PosIdx);
    MessageMgr::Send(Enum::Opcode::C2G_CultureSwapPot, request, PottingController::SceneSender());
}

void PotAddPanelWidget::OnBtnClick() {
    CultureGrooveInfo* groove = GuardedGroove();
    if (groove && UIManager::Ins) UIManager::Ins->OpenDialog("PotSellDialog", ViewArgs::Of(groove));
}

// Put-down and exchange send the same request; the name passed merely marks the error record.
void PutDownPanelWidget::OnBtnClick() { SendSwap("PutDownPanelWidget.OnBtnClick"); }

void ExchangePanelWidget::OnBtnClick() { SendSwap("ExchangePanelWidget.OnBtnClick"); }

LAYER_REGISTER_CLASS(PotAddPanelWidget);
LAYER_REGISTER_CLASS(PutDownPanelWidget);
LAYER_REGISTER_CLASS(ExchangePanelWidget);

}  // namespace layer
