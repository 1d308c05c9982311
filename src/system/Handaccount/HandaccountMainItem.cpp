/*
 * Runs one chapter cell of a scroll list whose cells can be bound to another chapter later. The
 * expanded chapter is therefore recorded in HandaccountController::MainShowIdx, and each binding
 * compares its own position with it. A click on the header updates that record, tells the other
 * cells to fold through the HandaccountShowDetail trigger, and then expands this one. Both ways of
 * changing state end in ShowDetail, which creates or destroys the cards and resizes the cell.
 */
#include "system/Handaccount/HandaccountMainItem.h"

#include "cfg_msg/chapter.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Handaccount/HandaccountController.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

void HandaccountMainItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_show", btn_show);
    b.Element("btn_show/text_title", text_title);
    b.Element("btn_show/text_name", text_name);
    // The empty path binds the cell's own node, whose height is the one that grows.
    b.Node("", rt_base);
    b.Node("rt_content", rt_content);
    b.Element("rt_content", lot_content);
}

void HandaccountMainItem::Awake() {
    // Taken before any expansion changes the height, since each collapse returns to this value.
    if (rt_base) restHeight_ = rt_base->sizeDelta.y;
    TriggerMgr::AddTrigger(Enum::TriggerMgr::HandaccountShowDetail,
                           TriggerMgr::Callback::Bind<&HandaccountMainItem::CloseDetail>(this));
    if (btn_show) btn_show->OnClick([this](Tavu::UIEventListener*) { OnClickHeader(); });
}

void HandaccountMainItem::OnDisable() { ShowDetail(false, 0); }

void HandaccountMainItem::OnDestroy() {
    // Binds the same method and object as Awake, so that it names the same registration.
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::HandaccountShowDetail,
                              TriggerMgr::Callback::Bind<&HandaccountMainItem::CloseDetail>(this));
    // The tween's callbacks capture this cell, so it must not run on after the cell is gone.
    if (resize_) resize_->Kill();
}

Tavu::ScrollList* HandaccountMainItem::List() const { return Tavu::ScrollList::Holding(sceneObject.get()); }

void HandaccountMainItem::ScrollCellIndex(int index0, int listId) {
    // The list counts from 0, the journal from 1.
    idx = index0 + 1;
    id = listId;
    const auto& chapters = HandaccountController::Chapter;
    if (!chapters || idx > static_cast<int>(chapters->size())) {
        LogError("HandaccountMainItem.ScrollCellIndex: no chapter at", idx);
        return;
    }
    // A cell that showed another chapter folds that one's cards away first.
    if (shownChapter_ != idx && selected_) ShowDetail(false, 0);
    shownChapter_ = idx;
    const cfg_gen::chapter_row* row = (*chapters)[static_cast<std::size_t>(idx - 1)].cfg;
    Tavu::QZ::SetText(text_title.get(), row->chapter());
    Tavu::QZ::SetText(text_name.get(), row->name());
    // Applied at once, without animation, because this is a binding and not a click. An empty
    // MainShowIdx equals no position, so with nothing expanded the cell stays folded.
    ShowDetail(HandaccountController::MainShowIdx == idx, 0);
}

void HandaccountMainItem::OnClickHeader() {
    if (selected_) {
        HandaccountController::MainShowIdx.reset();
        ShowDetail(false, kSeconds);
        return;
    }
    // Stored before the trigger goes out, so the record already names this chapter when other
    // cells react. This cell is subscribed too, but CloseDetail ignores its own position.
    HandaccountController::MainShowIdx = idx;
    TriggerMgr::Trigger(Enum::TriggerMgr::HandaccountShowDetail, {Value(static_cast<std::int64_t>(idx))});
    ShowDetail(true, kSeconds);
}

void HandaccountMainItem::CloseDetail(const Values& args) {
    // A missing or non-integer argument counts as another chapter. With cells 1 and 3 and an
    // argument of 3, cell 1 folds and cell 3 is left alone.
    const bool mine = !args.empty() && args[0].IsInteger() && args[0].AsInteger() == idx;
    if (!mine) ShowDetail(false, kSeconds);
}

int HandaccountMainItem::CardCount() const {
    int n = 0;
    if (Tavu::Transform* content = rt_content.get())
        for (const auto& child : content->gameObject()->children()) n += !child->destroyed();
    return n;
}

void HandaccountMainItem::DestroyCards() {
    Tavu::Transform* content = rt_content.get();
    if (!content) return;
    // References are collected first so that destroying a card can't disturb the child list being
    // walked.
    std::vector<Tavu::Ref<Tavu::GameObject>> cards;
    for (const auto& child : content->gameObject()->children()) cards.push_back(child->SelfRef());
    for (const auto& card : cards) Tavu::QZ::Destroy(card);
}

void HandaccountMainItem::SetHeight(double height) {
    if (!rt_base) return;
    rt_base->sizeDelta.y = height;
    // The list has to be told of the new size, by its 0-based index. An idx of 0 means the cell
    // has not been bound yet.
    if (Tavu::ScrollList* list = List(); list && idx >= 1) list->OnItemSizeChanged(idx - 1);
}

void HandaccountMainItem::ShowDetail(bool show, double duration) {
    // Repeated calls for the same state end here, so an expanded cell doesn't create its cards
    // twice.
    if (selected_ == show) return;
    selected_ = show;
    if (btn_show) btn_show->SetButtonSelected(show);
    const Tavu::Color color = show ? kExpandedColor : kCollapsedColor;
    if (text_title) text_title->color = color;
    if (text_name) text_name->color = color;
    // One resize at a time: a new one starts from where the last one stood.
    if (resize_) resize_->Kill();
    resize_.reset();
    const double rest = restHeight_.value_or(0);
    if (show) {
        DestroyCards();  // what a shrink cut short left behind
        const auto [height, count] = HandaccountController::ShowDetail(idx, rt_content.get());
        const Tavu::UI::VerticalLayoutGroup* layout = lot_content.get();
        // Gaps lie between cards, so spacing counts from the second card on. Three cards of 100
        // with padding 10 and 10 and spacing 5 add 300 + 20 + 10 = 330; a cell resting at 80 grows
        // to 410.
        ToHeight = height + (layout ? layout->paddingTop + layout->paddingBottom : 0) +
                   (layout && count >= 2 ? layout->spacing * (count - 1) : 0);
    }
    const double target = show ? rest + ToHeight.value_or(0) : rest;
    // When folding, the cards stay in place while the cell shrinks and are destroyed once it has
    // reached its resting height.
    const auto finish = [this, show] {
        if (show) return;
        DestroyCards();
        ToHeight.reset();
    };
    if (duration <= 0 || !rt_base) {
        SetHeight(target);
        finish();
        return;
    }
    // Starts from the present height, so a click in mid-resize turns it round without a jump.
    resize_ = Tavu::DOValue(rt_base->sizeDelta.y, target, duration, [this](double h) { SetHeight(h); }, sceneObject.get());
    resize_->OnComplete(finish);
}

LAYER_REGISTER_CLASS(HandaccountMainItem);

LAYER_MODULE("system/Handaccount/HandaccountMainItem", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
