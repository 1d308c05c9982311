// The unlock showcase: what a finished task has opened, one entry per dimmer
// tap (picture at its own scale, text, title and object clips, a sound); the
// tap after the last entry closes it and the caller's callback follows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class UIUnLockDialog : public ChainDialog {
    LAYER_CLASS(UIUnLockDialog)
public:
    static inline UIUnLockDialog* Ins = nullptr;

    // UIManager::Ins->OpenDialog<UIUnLockDialog>(ViewArgs::Of(UIUnLockDialog::Args{icons, texts, scales, after}))
    struct Args {
        std::vector<std::string> UnlockIcon;
        std::vector<std::string> UnlockDes;
        std::vector<std::string> Scale;
        std::function<void()> AftClose;
    };

    Tavu::Ref<Tavu::Animator> ani_title;
    Tavu::Ref<Tavu::Animator> ani_object;
    Tavu::Ref<Tavu::UI::UIImage> img_object;
    Tavu::Ref<Tavu::UI::UIText> text_des;

    int Count = 1;
    int MaxCount = 0;
    std::vector<std::string> UnlockIcon;
    std::vector<std::string> UnlockDes;
    std::vector<std::string> Scale;
    std::function<void()> AftClose;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnBgClick() override;
    void OnAftClose() override;

private:
    void ShowNext();
};

}  // namespace layer
