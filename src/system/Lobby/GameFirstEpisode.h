// The first-entry episode of a new player (guide step 1): out of black, the
// stove bubbles, the witch gestures, the guide's story starts (and the guide
// step is recorded on the server), then the episode closes. The lobby window
// is hidden while it runs. The lobby controller opens it directly (it is not
// registered with the UI manager):
//   GameFirstEpisode::Ins->OpenView(GameFirstEpisode::kPrefabPath, DefaultSceneObjectInfo::LayoutDialogTrans);
#pragma once

#include <cstdint>
#include <string_view>

#include "prepare_require/Base/UIFrame/UIDialog.h"

namespace layer {

namespace Enum {
// The episode's steps, in order.
enum class GameFirstEpisode : int { none = 0, fade = 1, potAni = 2, ostrelanAni = 3, story = 4, close = 5 };
}  // namespace Enum

class GameFirstEpisode : public UIDialog {
    LAYER_CLASS(GameFirstEpisode)
public:
    static inline GameFirstEpisode* Ins = nullptr;
    static constexpr std::string_view kPrefabPath = "prefabs/ui/common/view/GameFirstEpisode";
    static constexpr std::string_view kStoveClip = "guozizha";
    static constexpr std::string_view kWitchClip = "monvdonghuajiaoheihei";
    static constexpr double kFadeTime = 2;
    static constexpr double kStoveTime = 0.83;

    // The one instance, made when the module loads.
    GameFirstEpisode();
    ~GameFirstEpisode() override;

    // The story dialog's fade-in plus fade-out time, as its instance has them
    // from its prefab; the story dialog's module sets it. Unset: 0.
    static inline double (*StoryFadeTimes)() = nullptr;

    Enum::GameFirstEpisode step = Enum::GameFirstEpisode::none;
    double timer = 0;  // seconds left in the current step

    // Opened at every lobby entry of a new player: an earlier opening that
    // still runs closes first, so no instance is left behind.
    void OpenViewOwn(const std::optional<std::string>& path, Tavu::Transform* parent, const ViewArgs& args) override;
    // Starts at the fade and hides the lobby window (and the labels under it).
    void OnShowView(const ViewArgs& args) override;
    // Shows the lobby window again.
    void OnHideView(const ViewArgs& args) override;
    // While shown and running: counts the step down, then enters the next one.
    void OnUpdateView(double dt) override;
    // Enters a step; a new step sets its own timer.
    void SetStep(Enum::GameFirstEpisode next);
};

}  // namespace layer
