/*
 * Builds the scroll-list test scene in three steps: the controller creates the view prefab, the
 * view sets the item counts of its two lists, and each cell receives its index through
 * ScrollCellIndex. The cell keeps that index for its click handler.
 */
#include "system/devscreens/TestLoopScrollView.h"

#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "system/devscreens/DevObjects.h"

namespace layer {

void TestLoopScrollViewController::Awake() {
    // Without the game-start object there is no parent for the view, so the error is logged and
    // nothing is created.
    if (!DevObjects::gameStart) return DevObjects::Missing("TestLoopScrollViewController.Awake", "game-start object");
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kViewPrefab, DevObjects::gameStart->layoutUI());
}

TestLoopScrollViewUI::TestLoopScrollViewUI() { LogInfo("TestLoopScrollViewUI:ctor"); }

void TestLoopScrollViewUI::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("Vet1", Vet1);
    b.Element("VetGrid1", VetGrid1);
    b.Element("btnExit", btnExit);
}

void TestLoopScrollViewUI::Awake() {
    vardump(SelfRecord(*this, sceneObject));
    if (Tavu::ScrollList* l = Vet1.get()) l->SetListItemCount(10);
    if (Tavu::ScrollList* g = VetGrid1.get()) g->SetListItemCount(99);
    // Leaves the test by popping the current scene off the stack.
    if (btnExit) btnExit->OnClick([](Tavu::UIEventListener*) { Tavu::SceneUtil::PopScene(); });
}

void TestLoopItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn", btn);
    b.Element("text", text);
}

void TestLoopItem::Awake() {
    // Reads the member at click time, so a cell that has been given a new index logs the new one;
    // before any fill it logs -1.
    if (btn) btn->OnClick([this](Tavu::UIEventListener*) { LogInfo("ClickCellIndex............................", index); });
}

void TestLoopItem::ScrollCellIndex(int index0, int) {
    LogInfo("ScrollCellIndex............................", index0);
    index = index0;
    Tavu::QZ::SetText(text.get(), std::to_string(index0));
}

LAYER_REGISTER_CLASS(TestLoopScrollViewController);
LAYER_REGISTER_CLASS(TestLoopScrollViewUI);
LAYER_REGISTER_CLASS(TestLoopItem);

}  // namespace layer
