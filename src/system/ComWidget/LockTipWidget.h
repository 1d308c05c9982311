// A lock tip: a text, with or without the lock icon beside it; the size
// fitter makes room for the icon only while it shows. Bound from a layout
// (the pots' overlay, the gathering window).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UISizeFitter.h"
#include "prepare_require/class.h"

namespace layer {

class LockTipWidget : public Object {
    LAYER_CLASS(LockTipWidget)
public:
    Tavu::Ref<Tavu::GameObject> image;  // the lock icon
    Tavu::Ref<Tavu::UI::UIText> text;
    Tavu::Ref<Tavu::UI::UISizeFitter> sf_base;
    // The extra width while the icon shows (layout value).
    double HorizontalAdd = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Shown exactly when show holds; hidden, nothing else changes. The icon
    // (and its extra width) shows when lock holds, which it does when absent.
    void LockTipInit(bool show, std::string_view str, std::optional<bool> lock = std::nullopt);
};

}  // namespace layer
