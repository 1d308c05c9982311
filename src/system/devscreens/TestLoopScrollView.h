// The loop-list test scene ("TestLoopScrollViewController"): its view
// "prefabs/ui/testloopscrollview/TestLoopUI" holds a list of 10 and a grid of
// 99 cells that log their index when filled and when clicked.
#pragma once

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class TestLoopScrollViewController : public ScriptBehaviourBase {
    LAYER_CLASS(TestLoopScrollViewController)
public:
    static constexpr std::string_view kViewPrefab = "prefabs/ui/testloopscrollview/TestLoopUI";
    // Its view goes under the game-start object's UI layout.
    void Awake() override;
};

class TestLoopScrollViewUI : public ScriptBehaviourBase {
    LAYER_CLASS(TestLoopScrollViewUI)
public:
    Tavu::Ref<Tavu::ScrollList> Vet1;
    Tavu::Ref<Tavu::ScrollList> VetGrid1;
    Tavu::Ref<Tavu::UIEventListener> btnExit;

    TestLoopScrollViewUI();
    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
};

class TestLoopItem : public ScriptBehaviourBase, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(TestLoopItem)
public:
    int index = -1;
    Tavu::Ref<Tavu::UIEventListener> btn;
    Tavu::Ref<Tavu::UI::UIText> text;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void ScrollCellIndex(int index0, int listId) override;
};

}  // namespace layer
