// One line of the story history, a cell of the dialogue layer's list: the
// bubble sized to its text, the speaker's name badge on the first line of a
// run, colours and frame of the speaker, the arrow and alignment of its side.
// Refresh also draws a single bubble for a caller of its own (a shopkeeper).
#pragma once

#include <optional>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/Tween.h"
#include "host/Tavu/UI/CanvasGroup.h"
#include "host/Tavu/UI/HorizontalLayoutGroup.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UI/UISizeFitter.h"
#include "prepare_require/class.h"
#include "system/Story/StoryController.h"

namespace layer {

class StoryDialogItem : public Object, public Tavu::ScrollCellReceiver {
    LAYER_CLASS(StoryDialogItem)
public:
    static constexpr double kBubblePadding = 100;  // on each axis, around the text
    static constexpr double kFadeIn = 0.5;

    Tavu::Ref<Tavu::UI::UIText> text_talk;
    Tavu::Ref<Tavu::UI::UIImage> img_bg;
    Tavu::Ref<Tavu::UI::UIImage> img_name;
    Tavu::Ref<Tavu::UI::UIText> text_name;
    Tavu::Ref<Tavu::GameObject> node_next;
    Tavu::Ref<Tavu::UI::CanvasGroup> dialog_item;
    Tavu::Ref<Tavu::UI::UIImage> img_arrow_l, img_arrow_r;
    Tavu::Ref<Tavu::UI::UISizeFitter> sf_talk;
    Tavu::Ref<Tavu::Transform> rt_talk, rt_content, rt_base;
    Tavu::Ref<Tavu::UI::HorizontalLayoutGroup> layout_base, layout_lot;
    double indentValue = 0;  // extra height without a name badge (layout value)
    double extendValue = 0;  // with one
    int idx = 0;             // 1 the newest line
    int id = 0;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void ScrollCellIndex(int index0, int listId) override;
    // Draws line at position (1 the newest), older the line before it or
    // none; last: the story's last row is on show (no "next" marker).
    void Refresh(int position, const StoryController::DialogEntry* line, const StoryController::DialogEntry* older,
                 bool last);

private:
    Tavu::Tween::Ptr fade_;
};

}  // namespace layer
