// The story dialog: plays the story of a sign over the whole screen and
// closes itself at its end. Opened by the lobby's first-entry episode, the
// task journal's completed card and the login window's story field:
//   UIManager::Ins->OpenDialog<StoryDialog>(ViewArgs::Of(std::string(sign)))
// A plain dialog, allied with every dialog; a second open while it is open
// is refused by the UI manager.
#pragma once

#include <string>

#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

class StoryBase;

class StoryDialog : public UIDialog {
    LAYER_CLASS(StoryDialog)
public:
    static inline StoryDialog* Ins = nullptr;

    Tavu::Ref<Tavu::UI::CanvasGroup> cg_base;
    StoryBase* story_base = nullptr;
    double OpenFadeInTime = 0.5;    // layout values, seconds
    double CloseFadeOutTime = 0.5;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Takes the sequencer and installs the story view's Play; the hook for no
    // rows remaining closes the dialog.
    void Awake() override;
    void OnShowView(const ViewArgs& args) override;
    // Fades in, then plays row 1.
    void Start() override;
    void OnUpdateView(double dt) override;
    void OnDestroy() override;
    // Empties the history, fades out, then closes; once per opening.
    void Close();

private:
    void OnFadedIn();
    Tavu::Tween::Ptr fade_;
    bool closing_ = false;
};

}  // namespace layer
