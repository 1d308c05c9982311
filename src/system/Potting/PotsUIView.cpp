/*
 * Keeps the overlays of the cultivation scene's pots in a map by page and position, and passes
 * page switches, mode changes and frame steps on to them. A switch builds the new page's overlays
 * at its start and destroys the old page's at its end. The map holds scene objects, so the bound
 * PotUI is looked up on each use and an entry that binds none is skipped.
 */
#include "system/Potting/PotsUIView.h"

#include <string>
#include <vector>

#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PotUI.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingScene.h"

namespace layer {

PotsUIView::PotsUIView() { Ins = this; }

PotsUIView::~PotsUIView() {
    // Only the registered instance clears the pointer, so destroying another one does not unset
    // it.
    if (Ins == this) Ins = nullptr;
}

void PotsUIView::OpenOverlays(Tavu::Transform* parent) { OpenView(std::string(kPrefab), parent); }

void PotsUIView::CloseOverlays() {
    // Closing is asked for only from the Show state, so a repeated call after the close does
    // nothing.
    if (ViewState == Show) CloseView();
}

void PotsUIView::StartSwitchTab(std::optional<std::int32_t>, std::int32_t to) { CreateTab(to); }

void PotsUIView::EndSwitchTab(std::optional<std::int32_t> from, std::int32_t) {
    if (from) ClearTab(*from);
}

void PotsUIView::OnModeChange(std::optional<int> from, int to) {
    // Collected first: a refresh may open a dialog whose opening redraws the page.
    std::vector<PotUI*> all;
    for (const auto& [page, byIndex] : PotUIDic)
        for (const auto& [index, obj] : byIndex)
            if (PotUI* ui = Tavu::BoundOn<PotUI>(obj.get())) all.push_back(ui);
    for (PotUI* ui : all) ui->OnModeChange(from, to);
}

void PotsUIView::RefreshPotUI(std::int32_t page, std::int32_t index) {
    if (PotUI* ui = PotUIAt(page, index)) ui->RefreshView();
}

PotUI* PotsUIView::PotUIAt(std::int32_t page, std::int32_t index) const {
    auto p = PotUIDic.find(page);
    if (p == PotUIDic.end()) return nullptr;
    auto i = p->second.find(index);
    return i == p->second.end() ? nullptr : Tavu::BoundOn<PotUI>(i->second.get());
}

void PotsUIView::CreateTab(std::int32_t page) {
    auto& held = PotUIDic[page];
    const PottingScene* scene = PottingScene::Ins;
    const std::optional<std::int32_t> shown = PottingController::Ins ? PottingController::Ins->CurTabIdx : std::nullopt;
    if (!scene || !shown) return;
    // The pots come from the controller's current page, while the overlays are stored under the
    // page passed in. PottingController::SwitchTab sets CurTabIdx before it starts the switch, so
    // the two agree there.
    auto pots = scene->CultivatePotArr.find(*shown);
    if (pots == scene->CultivatePotArr.end()) return;
    for (const auto& [index, obj] : pots->second) {
        CultivatePot* pot = Tavu::BoundOn<CultivatePot>(obj.get());
        if (!pot) continue;
        // The lookup adds an empty entry for a new index. An overlay already there is kept and
        // given the new pot; if none can be made, the erase below takes the empty entry out again.
        if (PotUI* ui = Tavu::BoundOn<PotUI>(held[index].get())) {
            ui->PotDataAttach(pot);
        } else if (PotUI* made = PotUI::Create(transform.get(), pot)) {
            // One name per groove, as the pots have, so that a path finds each overlay.
            made->sceneObject->SetName(made->sceneObject->name() + std::to_string(index));
            held[index] = made->sceneObject;
        } else {
            held.erase(index);
        }
    }
}

void PotsUIView::ClearTab(std::int32_t page) {
    auto p = PotUIDic.find(page);
    if (p == PotUIDic.end()) return;
    // The page leaves the map before its overlays are destroyed, so a lookup made during the
    // destruction no longer finds them.
    auto overlays = std::move(p->second);
    PotUIDic.erase(p);
    for (auto& [index, obj] : overlays) Tavu::QZ::Destroy(obj);
}

void PotsUIView::OnUpdateView(double dt) {
    if (ViewState != Show) return;
    for (const auto& [page, byIndex] : PotUIDic)
        for (const auto& [index, obj] : byIndex)
            if (PotUI* ui = Tavu::BoundOn<PotUI>(obj.get())) ui->OnUpdateView(dt);
}

void PotsUIView::OnDestroy() {
    BaseView::OnDestroy();
    PotUIDic.clear();
}

LAYER_REGISTER_CLASS(PotsUIView);

namespace {
void Load() {
    // The constructor sets Ins, so loading again makes no second instance.
    if (!PotsUIView::Ins) New<PotsUIView>();
}
void Nothing() {}
}  // namespace
LAYER_MODULE("system/Potting/PotsUIView", &Load, &Nothing);

}  // namespace layer
