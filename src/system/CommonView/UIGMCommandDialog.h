// The gift-code console on the host dialog stack: one field and a send
// button. An accepted code's gifts arrive through the reply's change block;
// the console then shows message 1037 and closes. A fresh instance (and an
// empty field) at each opening.
#pragma once

#include <string>

#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/DialogBase.h"

namespace Veltara {
class G2C_Gift;
class G2C_GMCommand;
}  // namespace Veltara

namespace layer {

class UIGMCommandDialog : public DialogBase<UIGMCommandDialog> {
    LAYER_CLASS(UIGMCommandDialog)
public:
    UIGMCommandDialog();

    Tavu::Ref<Tavu::UIEventListener> btn_input;
    Tavu::Ref<Tavu::UIEventListener> btn_send;
    Tavu::Ref<Tavu::UI::UIInputField> input;
    std::string inputStr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;

    void GiftCB(const Veltara::G2C_Gift& reply);
    void GMCommandCB(const Veltara::G2C_GMCommand& reply);
    // What a reply does to the player state when no console listens.
    static void GiftLate(const Veltara::G2C_Gift& reply);
    static void GMCommandLate(const Veltara::G2C_GMCommand& reply);

private:
    void OnSend();
};

}  // namespace layer
