/*
 * Runs a developer command by looking up the typed text among the button board's labels when the
 * execute button is clicked.
 */
#include "system/devscreens/TestPanel.h"

#include "prepare_require/bind_log.h"
#include "system/devscreens/TestViewController.h"
#include "util/tavu/DialogMgr.h"

namespace layer {

void TestPanel::Create() {
    if (DialogMgr::Ins) DialogMgr::Ins->Push(std::string(kPrefab), Tavu::DialogMgr::kAniSpring);
}

void TestPanel::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("input", input);
    b.Element("execute", execute);
}

void TestPanel::Start() {
    if (execute) execute->OnClick([this](Tavu::UIEventListener*) { Execute(); });
}

void TestPanel::Execute() {
    const std::string text = input ? input->text : std::string();
    // The match is exact, including case and spaces, and the first entry with the label wins. A
    // matching entry without an action ends the search silently; a missing input field is looked
    // up as empty text.
    for (const TestBtnInfo& entry : testBtnInfoList())
        if (entry.label == text) {
            if (entry.action) entry.action();
            return;
        }
    LogError("TestPanel.Execute: no command named \"" + text + "\"; the commands are the button board's labels");
}

LAYER_REGISTER_CLASS(TestPanel);

}  // namespace layer
