// The further arguments of a view's opening or closing: whatever the opener
// gives, handed unchanged to the view's OnShowView or OnHideView. Each view
// class names the type it takes; an opening without arguments (a reopen by
// the dialog chain) hands an empty pack.
#pragma once

#include <any>
#include <utility>

namespace layer {

class ViewArgs {
public:
    ViewArgs() = default;
    template <typename T>
    [[nodiscard]] static ViewArgs Of(T value) {
        ViewArgs a;
        a.value_ = std::move(value);
        return a;
    }

    // The arguments as the type the view takes, or null when none were given
    // or they are of another type.
    template <typename T>
    [[nodiscard]] const T* As() const {
        return std::any_cast<T>(&value_);
    }
    [[nodiscard]] bool empty() const { return !value_.has_value(); }

private:
    std::any value_;
};

}  // namespace layer
