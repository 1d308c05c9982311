/*
 * Feeds the history list and its mask picture. The lines live in StoryController, not here: Play
 * adds one at the front and Redraw gives the list only the new count, after which the cells fetch
 * their own lines from the sequencer.
 */
#include "system/Story/StoryDialogLayer.h"

#include "host/Tavu/QZ.h"
#include "system/Story/StoryController.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void StoryDialogLayer::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("loop_list_view", loop_list_view);
    b.Node("loop_list_view/Content", content);
    b.Element("img_mask", img_mask);
}

void StoryDialogLayer::Awake() {
    if (loop_list_view) loop_list_view->SetListItemCount(0);
    // Cells use this as their full width, so they span the list's content.
    if (content) StoryController::DialogWidth = content->sizeDelta.x;
}

void StoryDialogLayer::Play(const std::string& talk, const std::vector<std::int32_t>& roles,
                            const std::vector<std::int32_t>& positions, std::int32_t clear) {
    if (clear == 1) StoryController::ClearDialog();
    if (talk.empty()) return;
    std::int32_t site = 0;
    // The first entry equal to 1 marks the speaking side: positions 0, 1 give site 2 and the
    // speaker roles[1]. With no such entry the site is 0 and the line has no speaker.
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (positions[i] == 1) {
            site = static_cast<std::int32_t>(i + 1);
            break;
        }
    std::optional<std::int32_t> speaker;
    // A roles list shorter than the site leaves the speaker out but keeps the side.
    if (site > 0 && static_cast<std::size_t>(site) <= roles.size()) speaker = roles[static_cast<std::size_t>(site - 1)];
    StoryController::AddDialog(talk, speaker, site);
    Redraw();
}

void StoryDialogLayer::Mask(const std::optional<std::string>& path) {
    // An absent path keeps the current mask, and a repeated one is not loaded again.
    if (!path || path == Path) return;
    Path = path;
    if (path->empty()) {
        Tavu::QZ::SetImage(img_mask.get(), "");
    } else if (img_mask) {
        set_image_add_png(img_mask.get(), *path);
        img_mask->SetNativeSize();
    }
}

void StoryDialogLayer::Clear() {
    StoryController::ClearDialog();
    Redraw();
}

void StoryDialogLayer::Redraw() {
    // Setting the count fills every cell on show again.
    if (loop_list_view) loop_list_view->SetListItemCount(static_cast<int>(StoryController::Dialogs.size()), false);
}

LAYER_REGISTER_CLASS(StoryDialogLayer);

}  // namespace layer
