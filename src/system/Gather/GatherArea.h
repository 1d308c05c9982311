// One area tile of the gathering window: locked, next to unlock (with the
// condition that unlocks it), idle, exploring with a countdown, or finished.
// It keeps its area type and reads the player's record on every draw, since
// the replies replace records in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Tavu/Animator.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/class.h"

namespace cfg_gen {
class area_row;
}

namespace layer {

class GatherAreaInfo;
class GatherMainView;
class LockTipWidget;
class UIEmojiWidget;

class GatherArea : public Object {
    LAYER_CLASS(GatherArea)
public:
    Tavu::Ref<Tavu::UI::UIText> title;
    Tavu::Ref<Tavu::UI::UIText> timer;
    UIEmojiWidget* gatherProgress = nullptr;  // the finished marker
    std::string finishPath;
    Tavu::Ref<Tavu::GameObject> cloud;
    Tavu::Ref<Tavu::UIEventListener> mapClicker;
    Tavu::Ref<Tavu::Animator> anim;
    LockTipWidget* lockTip = nullptr;

    void DeclareOutlets(Tavu::OutletBinder& b) override;

    // Takes the area type when given, sets the finished marker's icon, draws
    // the tile and wires its tap through the window's interaction wrapper.
    void GatherAreaPreOpen(GatherMainView& window, std::optional<std::int32_t> areaType);
    void GatherAreaRefresh();
    // Whether the area reads otherwise than at the last draw: another
    // record, opened, next to unlock or not, other exploration times.
    [[nodiscard]] bool Stale() const;
    void OnGatherAreaUpdate();
    void OnAreaClick();

    // The player's record of the tile's area, or null.
    [[nodiscard]] const GatherAreaInfo* areaInfo() const;
    [[nodiscard]] std::optional<std::int32_t> areaType() const { return areaType_; }

private:
    // The unlock text of the area's first row; none, with a record, when
    // the row or its condition is missing.
    [[nodiscard]] std::optional<std::string> UnlockText() const;
    void ShowFinished(bool over);
    void ShowRemaining(const GatherAreaInfo& info, std::int64_t now);

    // What a draw reads of the area, beside the clock.
    struct Drawn {
        const GatherAreaInfo* info = nullptr;
        const cfg_gen::area_row* row = nullptr;
        bool next = false;
        std::int64_t startTime = 0;
        std::int64_t overTime = 0;
        bool operator==(const Drawn&) const = default;
    };
    [[nodiscard]] Drawn Read() const;

    std::optional<std::int32_t> areaType_;
    std::optional<Drawn> drawn_;
};

}  // namespace layer
