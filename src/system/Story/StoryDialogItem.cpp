/*
 * Fills one reusable cell of the history list. ScrollCellIndex turns the list's index into a
 * position, picks that line and the one before it from the sequencer's history, and passes them to
 * Refresh. Refresh sets text and colours first, then measures the text and sizes the bubble and
 * the cell from it. Because a cell may have shown another line before, fades, arrows, badge and
 * marker are set again on each draw.
 */
#include "system/Story/StoryDialogItem.h"

#include <string>

#include "cfg_msg/npc.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
using Tavu::UI::TextAnchor;

void Tint(Tavu::UI::UIImage* image, const Tavu::Color& color) {
    if (image) set_image_color(image, color);
}
void Show(Tavu::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
template <typename C>
Tavu::GameObject* ObjectOf(const Tavu::Ref<C>& c) {
    return c ? c->gameObject() : nullptr;
}
}  // namespace

void StoryDialogItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("dialog_item/text_talk", text_talk);
    b.Element("dialog_item/img_bg", img_bg);
    b.Element("img_name", img_name);
    b.Element("img_name/text_name", text_name);
    b.Node("node_next", node_next);
    b.Element("dialog_item", dialog_item);
    b.Element("dialog_item/img_arrow_l", img_arrow_l);
    b.Element("dialog_item/img_arrow_r", img_arrow_r);
    // The same node is bound as text, as size fitter and as transform: Refresh writes the text,
    // has the fitter measure it and reads the size from the transform.
    b.Element("dialog_item/text_talk", sf_talk);
    b.Node("dialog_item/text_talk", rt_talk);
    b.Node("dialog_item", rt_content);
    b.Node("rt_base", rt_base);
    b.Element("rt_base", layout_base);
    b.Element("dialog_item", layout_lot);
    b.Value("indentValue", indentValue);
    b.Value("extendValue", extendValue);
}

void StoryDialogItem::ScrollCellIndex(int index0, int listId) {
    idx = index0 + 1;
    id = listId;
    const auto& history = StoryController::Dialogs;
    // Positions count from 1 and the history is newest first: index0 0 gives position 1, which
    // reads history[0], with history[1] as the older line. A position outside the history gives
    // null.
    const auto at = [&](int position) -> const StoryController::DialogEntry* {
        return position >= 1 && position <= static_cast<int>(history.size()) ? &history[static_cast<std::size_t>(position - 1)]
                                                                             : nullptr;
    };
    Refresh(idx, at(idx), at(idx + 1), StoryController::IsLast);
}

void StoryDialogItem::Refresh(int position, const StoryController::DialogEntry* line,
                              const StoryController::DialogEntry* older, bool last) {
    if (!line) return;
    set_text(text_talk.get(), line->talk);
    const cfg_gen::npc_row* speaker = line->role ? _cfg.get_npc(*line->role, false) : nullptr;

    const bool newest = position == 1;
    // A fade left from the line this cell showed before would go on changing the alpha set below.
    if (fade_) fade_->Kill();
    fade_ = nullptr;
    if (newest) {
        if (sceneObject) sceneObject->transform()->SetAsLastSibling();
        Show(node_next.get(), !last);
        if (Tavu::UI::CanvasGroup* group = dialog_item.get()) {
            group->alpha = 0;
            fade_ = Tavu::DOFade(group, 1, kFadeIn);
        }
        // A reused cell may still carry the history colour of an older line, so the newest line
        // resets the tint.
        Tint(img_bg.get(), Tavu::Color{});
        Tint(img_arrow_l.get(), Tavu::Color{});
        Tint(img_arrow_r.get(), Tavu::Color{});
    } else {
        if (dialog_item) dialog_item->alpha = 1;
        Show(node_next.get(), false);
        // Each older cell goes to the front of the sibling order. Filling positions 1, 2, 3 in
        // turn leaves the order 3, 2, 1, with the newest last.
        if (sceneObject) sceneObject->transform()->SetSiblingIndex(0);
        // The table colours carry no leading #, so it is added before parsing.
        if (speaker) Tint(img_bg.get(), qz::HexToColor("#" + speaker->history_color()));
    }

    if (speaker) {
        set_text(text_name.get(), speaker->name());
        const Tavu::Color word = qz::HexToColor("#" + speaker->word_color());
        Tint(img_name.get(), word);
        if (text_talk) set_text_color(text_talk.get(), word);
        set_image_add_png(img_bg.get(), speaker->frame_color() + ".png");
        set_image_add_png(img_arrow_l.get(), speaker->frame_color() + "_arrow.png");
        set_image_add_png(img_arrow_r.get(), speaker->frame_color() + "_arrow.png");
    }

    // The name shows on the first line of each run of lines by one speaker.
    double extra = indentValue;
    if (!speaker) {
        Show(ObjectOf(img_name), false);
    } else if (!older || older->role != line->role) {
        Show(ObjectOf(img_name), true);
        extra = extendValue;
    } else {
        Show(ObjectOf(img_name), false);
    }

    // The text has just changed, so the fitter must run before its size is read; otherwise the
    // bubble would take the size of the previous line.
    if (sf_talk) {
        sf_talk->SetLayoutHorizontal();
        sf_talk->SetLayoutVertical();
    }
    const Tavu::Vector2 text = rt_talk ? rt_talk->sizeDelta : Tavu::Vector2{};
    // A text of 300 by 40 gives a bubble of 400 by 140; with an extra of 60 the whole cell becomes
    // 200 high.
    const Tavu::Vector2 bubble{text.x + kBubblePadding, text.y + kBubblePadding};
    if (rt_content) rt_content->sizeDelta = bubble;
    if (rt_base) {
        // Without a recorded list width the cell keeps its own, which serves a bubble drawn
        // outside the history list.
        rt_base->sizeDelta = {StoryController::DialogWidth.value_or(rt_base->sizeDelta.x), bubble.y + extra};
    }

    // Both arrows are hidden first, since the cell may have shown one for the other side. Only the
    // newest line gets its arrow back, and a line with no side stays centred without one.
    Show(ObjectOf(img_arrow_l), false);
    Show(ObjectOf(img_arrow_r), false);
    TextAnchor align = TextAnchor::LowerCenter;
    if (line->position == 1) {
        if (newest) Show(ObjectOf(img_arrow_l), true);
        align = TextAnchor::LowerLeft;
    } else if (line->position == 2) {
        if (newest) Show(ObjectOf(img_arrow_r), true);
        align = TextAnchor::LowerRight;
    }
    if (layout_base) layout_base->childAlignment = align;
    if (layout_lot) layout_lot->childAlignment = align;
}

LAYER_REGISTER_CLASS(StoryDialogItem);

}  // namespace layer
