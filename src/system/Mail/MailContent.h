// The content panel of a mail row: expiry, text, attachment cards and the
// mail's own receive and delete buttons. Its height follows the text.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UISizeFitter.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace layer {

class StuffSketchItem;

class MailContent : public Object {
    LAYER_CLASS(MailContent)
public:
    Tavu::Ref<Tavu::UIEventListener> btn_delete;
    Tavu::Ref<Tavu::UIEventListener> btn_receive;
    Tavu::Ref<Tavu::Transform> rt_items;
    Tavu::Ref<Tavu::UI::UIText> text_invalidTime;
    Tavu::Ref<Tavu::UI::UIText> text_content;
    Tavu::Ref<Tavu::Transform> rt_main;  // the panel itself
    Tavu::Ref<Tavu::UI::UISizeFitter> sf_content;
    Tavu::Ref<Tavu::Transform> rt_content;
    double MainHeight = 0;
    double ContentHeight = 0;
    // The mail shown, by uid.
    std::optional<std::int64_t> Mail;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // Fills the panel for a mail; none logs "not self.Mail".
    void Refresh(std::optional<std::int64_t> uid);
    [[nodiscard]] double Height() const;
    // The attachment cards, in child order.
    [[nodiscard]] std::vector<StuffSketchItem*> Cards() const;

private:
    void OnReceive();
    void OnDelete();
};

}  // namespace layer
