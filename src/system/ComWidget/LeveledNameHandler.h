// What a levelled name plate shows and does for one subject (a pot, a
// gathering area): its name, whether a level-up is affordable, the picture
// of its button and what a tap opens. Subclasses override the hooks.
#pragma once

#include <string>
#include <string_view>

namespace layer {

class LeveledNameWidget;

class LeveledNameHandler {
public:
    static constexpr std::string_view kBtnImg = "sprite/common/common/btn_icon/btn_s_info.png";
    static constexpr std::string_view kBtnImgCanLv = "sprite/common/common/btn_icon/btn_s_info_sth.png";

    virtual ~LeveledNameHandler() = default;

    // The widget it drives, set by the widget's init; null once the widget
    // has let it go.
    LeveledNameWidget* Widget = nullptr;

    // Hooks, with the plate's plain behaviour.
    virtual void RefreshData() {}
    [[nodiscard]] virtual bool CanShow() { return true; }
    [[nodiscard]] virtual bool CanLvUp() { return false; }
    [[nodiscard]] virtual std::string BtnImg(bool canLv) { return std::string(canLv ? kBtnImgCanLv : kBtnImg); }
    [[nodiscard]] virtual std::string NameLabel() { return {}; }
    // Called by the widget only while CanShow holds.
    virtual void OnBtnClick() {}

    // Kept by subclasses: the name, and the button's picture and marker.
    void RefreshLabelShow();
    void RefreshBtnShow();
};

}  // namespace layer
