// The developer console: a text field and an execute button on the host's
// dialog stack. The text names one of the button board's commands (its
// labels); the console runs that command and nothing else, so no typed text
// is ever compiled or run as code. Nothing in the game opens it.
#pragma once

#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"
#include "system/ScriptBehaviourBase.h"

namespace layer {

class TestPanel : public ScriptBehaviourBase {
    LAYER_CLASS(TestPanel)
public:
    static constexpr std::string_view kPrefab = "prefabs/ui/test/test_panel.prefab";

    Tavu::Ref<Tavu::UI::UIInputField> input;
    Tavu::Ref<Tavu::UIEventListener> execute;

    // Opens the console on the host dialog stack (spring animation).
    static void Create();

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Start() override;
    // Runs the command the field names; a text that names none runs nothing.
    void Execute();
};

}  // namespace layer
