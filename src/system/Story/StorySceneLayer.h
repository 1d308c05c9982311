// The story's background (and, as StoryItemLayer, the item picture over the
// scene): two images that cross-fade, the new picture in front.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class StorySceneLayer : public Object {
    LAYER_CLASS(StorySceneLayer)
public:
    static constexpr double kFadeIn = 0.5;
    static constexpr double kFadeOut = 0.2;

    Tavu::Ref<Tavu::UI::UIImage> img_bg1;
    Tavu::Ref<Tavu::UI::UIImage> img_bg2;
    std::vector<Tavu::Ref<Tavu::UI::UIImage>> Bgs;
    int Count = 0;                    // the image (0-based) that takes the next picture
    std::optional<std::string> Path;  // the last path played

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    // An absent path or the one shown changes nothing; an empty one fades to
    // an empty image.
    void Play(const std::optional<std::string>& path);

private:
    void Fade(int index, double alpha, double seconds);
    // One fade per image: a new one replaces the one still running, so a
    // quick change of pictures never ends with both shown.
    Tavu::Tween::Ptr fades_[2];
};

class StoryItemLayer : public StorySceneLayer {
    LAYER_CLASS(StoryItemLayer)
};

}  // namespace layer
