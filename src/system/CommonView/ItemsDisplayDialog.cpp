/*
 * Fills a fixed row of cards from a map of item ids and counts. Awake collects the cards from the
 * layout and registers Entry as their lookup; each opening then replaces the map, rebuilds the
 * sorted key list and gives the visible cards their positions. Entry reaches both containers
 * through the static Ins, so they have to be filled before a card is told to draw.
 */
#include "system/CommonView/ItemsDisplayDialog.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "system/ComWidget/StuffSketchItem.h"

namespace layer {

namespace {
// The card's entry: the idx-th smallest id of the open pop-up and its count.
std::optional<ItemIdNumStruct> Entry(int idx) {
    const ItemsDisplayDialog* d = ItemsDisplayDialog::Ins;
    // The index counts from 1. With counts {101: 7, 205: 3}, index 1 gives item 101 with 7, index
    // 2 gives item 205 with 3, and 0 or 3 gives nothing.
    if (!d || idx < 1 || idx > static_cast<int>(d->keyArr.size())) return std::nullopt;
    const std::int32_t key = d->keyArr[static_cast<std::size_t>(idx - 1)];
    auto it = d->ItemDic.find(key);
    return ItemIdNumStruct{key, it == d->ItemDic.end() ? 0 : it->second};
}
}  // namespace

ItemsDisplayDialog::ItemsDisplayDialog() { prefabPath = "prefabs/ui/common/popup/UIGetPopup"; }

void ItemsDisplayDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("node_title", node_title);
    b.Element("text_title", text_title);
    b.Node("group", group);
}

void ItemsDisplayDialog::Awake() {
    DialogBaseCore::Awake();
    StuffSketchItem::SetSource(StuffSketchItem::ItemsDisplayDialog, &Entry);
    // Cleared first so that a repeated Awake cannot list the same children twice.
    cards.clear();
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i) cards.push_back(group->GetChild(i)->gameObject()->SelfRef());
}

void ItemsDisplayDialog::OpenDialogInItemCfg(std::map<std::int32_t, std::int64_t> items, std::function<void()> closeAction,
                                             std::optional<std::string> title) {
    OpenDialog(ViewArgs::Of(Args{std::move(items), std::move(closeAction), std::move(title)}));
}

void ItemsDisplayDialog::OnOpenDialog(const ViewArgs& args) {
    Args a;
    // Args is copied because the given one is const; the moves below empty the copy. Opening
    // without Args means no items, so the cards are hidden.
    if (const Args* given = args.As<Args>()) a = *given;
    ItemDic = std::move(a.ItemDic);
    keyArr.clear();
    for (const auto& [key, num] : ItemDic) keyArr.push_back(key);  // a map walks its keys ascending
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Tavu::GameObject* g = cards[i].get();
        if (!g) continue;
        // Ids beyond the number of cards are not drawn: 5 cards and 7 ids show the 5 smallest.
        const bool shown = i < keyArr.size();
        g->SetActive(shown);
        auto* card = Tavu::BoundOn<StuffSketchItem>(g);
        if (shown && card) card->ScrollCellIndex(static_cast<int>(i), StuffSketchItem::ItemsDisplayDialog);
    }
    OnCloseAction = std::move(a.closeAction);
    if (node_title) node_title->SetActive(a.title.has_value());
    if (a.title && text_title) text_title->text = *a.title;
}

LAYER_REGISTER_CLASS(ItemsDisplayDialog);

LAYER_MODULE("system/CommonView/ItemsDisplayDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
