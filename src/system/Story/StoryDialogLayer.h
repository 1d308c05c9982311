// The story's dialogue history: a list of lines, newest first, over a mask
// picture that follows the background. It records the width every line
// takes in the sequencer when it wakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/class.h"

namespace layer {

class StoryDialogLayer : public Object {
    LAYER_CLASS(StoryDialogLayer)
public:
    Tavu::Ref<Tavu::ScrollList> loop_list_view;
    Tavu::Ref<Tavu::Transform> content;
    Tavu::Ref<Tavu::UI::UIImage> img_mask;
    std::optional<std::string> Path;  // the last mask path

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    // Wakes after its host has cleared the sequencer (the host is its
    // parent, and parents wake first), so the width it records stays.
    void Awake() override;
    // clear 1 empties the history; an empty talk then stops without a redraw.
    void Play(const std::string& talk, const std::vector<std::int32_t>& roles,
              const std::vector<std::int32_t>& positions, std::int32_t clear);
    void Mask(const std::optional<std::string>& path);
    void Clear();

private:
    void Redraw();
};

}  // namespace layer
