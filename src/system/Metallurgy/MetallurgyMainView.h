// The alchemy window over the cauldron scene: back, alchemist and help
// buttons, the alchemist's picture, the two mode buttons with their marker,
// and the alchemy and refining panels, one shown at a time.
#pragma once

#include <optional>
#include <string>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"
#include "prepare_require/Value.h"

namespace layer {

class MetallurgyModeRefining;

class MetallurgyMainView : public UIWindow {
    LAYER_CLASS(MetallurgyMainView)
public:
    static inline MetallurgyMainView* Ins = nullptr;
    static constexpr double kSwitchDuration = 0.15;

    Tavu::Ref<Tavu::UIEventListener> backBtn, elfSel, btn_help, btn_alchemy, btn_refining;
    Tavu::Ref<Tavu::UI::UIImage> elfImg;
    Tavu::Ref<Tavu::GameObject> upFlag;
    Tavu::Ref<Tavu::GameObject> script_mode_alchemy;  // the alchemy panel's object
    Tavu::Ref<Tavu::GameObject> script_mode_refining;
    Tavu::Ref<Tavu::Transform> rt_selected;
    std::string emptyElfPath;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;
    void OnAftOpen() override;
    void OnPreClose() override;

    // The refining panel while it stands.
    [[nodiscard]] MetallurgyModeRefining* RefiningPanel() const;

    void OnBackBtn();
    void OnElfSelBtn();
    void RefreshSelectedElf();
    void Switch(bool isAlchemy, double duration = kSwitchDuration);

private:
    void OnHelpBtn();
    void OnAlchemyBtn();
    void OnRefiningBtn();
    void OnAlchemistChange(const Values&);
    bool listening_ = false;
};

}  // namespace layer
