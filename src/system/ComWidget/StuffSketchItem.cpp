/*
 * Draws one reusable item card and fills it for whichever list shows it. Lists register a source
 * per context; when a cell scrolls in, OnScrollCellIndex asks the source of its context for the
 * entry at its index and drives the card's handler with it. The handler resolves the id to an
 * item, formula or fairy row and changes the outlets through chained calls. Awake must run first,
 * since it collects the stars and creates the handler. Warehouse cards also get a tap action that
 * opens an info or selling dialog.
 */
#include "system/ComWidget/StuffSketchItem.h"

#include <map>

#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "client/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/CommonView/StuffInfoArgs.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

// A suffix and ".png" complete the path: a seed's "0" gives "frame_0.png".
constexpr std::string_view kFramePath = "sprite/common/item/frame/frame_";
constexpr Tavu::Color kWhite{1, 1, 1, 1};

// One map for all cards, built on first use, so it does not depend on the start-up order of other
// static objects.
std::map<int, StuffSketchItem::Source>& Sources() {
    static std::map<int, StuffSketchItem::Source> sources;
    return sources;
}

// Elements are switched through their scene object; the plain overloads below win for nodes and
// transforms. An unbound outlet is skipped in all three, so callers need no check.
template <typename C>
void SetShown(const Tavu::Ref<C>& element, bool shown) {
    if (element) element->gameObject()->SetActive(shown);
}
void SetShown(const Tavu::Ref<Tavu::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}
void SetShown(const Tavu::Ref<Tavu::Transform>& node, bool shown) {
    if (node) node->gameObject()->SetActive(shown);
}

// The stars of a row in child order; none without the row.
std::vector<Tavu::Ref<Tavu::GameObject>> StarsOf(const Tavu::Ref<Tavu::Transform>& row) {
    std::vector<Tavu::Ref<Tavu::GameObject>> stars;
    if (!row) return stars;
    for (int i = 0; i < row->childCount(); ++i) stars.push_back(row->GetChild(i)->gameObject()->SelfRef());
    return stars;
}

}  // namespace

// ---------------------------------------------------------------------------
// StuffItemHandler

StuffItemHandler::StuffItemHandler(StuffSketchItem* item, std::optional<std::int32_t> id) : StuffItem(item) {
    Resolve(id);
    SetShown(item->count, false);
    SetShown(item->nameLabel, false);
    SetShown(item->land, false);
    SetShown(item->upFlag, false);
    SetShown(item->starPa1, false);
    SetShown(item->starPa2, false);
    SetShown(item->text_received, false);
    if (item->itemBtn) item->itemBtn->touchEnabled = false;
}

// Looks the id up in all three tables and replaces all three rows, so none is left from the
// previous entry. Without an id it returns false and keeps the old rows; an unknown id is logged
// but still returns true, so the caller goes on to redraw.
bool StuffItemHandler::Resolve(std::optional<std::int32_t> id) {
    if (!id) return false;
    ItemCfg = _cfg.get_item(*id, true);
    FormulaCfg = _cfg.get_formula(*id, true);
    ElfCfg = _cfg.get_fairy(*id, true);
    if (!ItemCfg && !FormulaCfg && !ElfCfg) LogError("StuffItemHandler.ItemCfgRefresh: no item, formula or fairy of id", *id);
    return true;
}

StuffItemHandler& StuffItemHandler::AddCliker(Action action) {
    ClikAction = std::move(action);
    // Touch follows the action: passing an empty one makes the card untouchable again.
    if (StuffItem->itemBtn) StuffItem->itemBtn->touchEnabled = static_cast<bool>(ClikAction);
    return *this;
}

// Redraws the card for another id. The name, count and tap action are not reset here; they stay as
// they were until the caller sets them.
StuffItemHandler& StuffItemHandler::ItemCfgRefresh(std::optional<std::int32_t> id) {
    if (!Resolve(id)) return *this;
    // StarHide must come before FrameShow, which turns the stars back on for products and elves.
    return StarHide().HideReceived().IconShow().FrameShow();
}

StuffItemHandler& StuffItemHandler::IconShow() {
    StuffSketchItem& c = *StuffItem;
    // Items and formulas use one image and elves the other, so both are hidden first; a card that
    // changes from an item to an elf would otherwise show two pictures.
    SetShown(c.icon, false);
    SetShown(c.elf_icon, false);
    const Tavu::Ref<Tavu::UI::UIImage>* target = nullptr;
    std::string path;
    // An item row wins over a formula row, and that over a fairy row; NameShow and FrameShow keep
    // the same order.
    if (ItemCfg) {
        target = &c.icon;
        path = ItemCfg->icon();
    } else if (FormulaCfg) {
        target = &c.icon;
        path = FormulaCfg->icon();
    } else if (ElfCfg) {
        target = &c.elf_icon;
        path = ElfCfg->book_head();
    }
    if (target && *target) {
        SetShown(*target, true);
        set_image_add_png(target->get(), path);
    }
    return *this;
}

StuffItemHandler& StuffItemHandler::NameShow() {
    const std::string* name = ItemCfg ? &ItemCfg->name() : FormulaCfg ? &FormulaCfg->name() : ElfCfg ? &ElfCfg->name() : nullptr;
    // Without a row, the label keeps its text and its visibility.
    if (!name) return *this;
    SetShown(StuffItem->nameLabel, true);
    set_text(StuffItem->nameLabel.get(), *name);
    return *this;
}

StuffItemHandler& StuffItemHandler::CountShow(std::int64_t n, bool force) {
    set_text(StuffItem->count.get(), std::to_string(n));
    // A single piece shows no number unless forced: 1 is hidden, 2 is shown, and 0 appears only
    // with force.
    SetShown(StuffItem->count, n > 1 || force);
    return *this;
}

// Items and elves have separate star rows; a card with neither row is left unchanged. Only the
// chosen row is switched on, so a caller changing kinds hides the other with StarHide first.
StuffItemHandler& StuffItemHandler::StarShow() {
    const std::vector<Tavu::Ref<Tavu::GameObject>>* stars = nullptr;
    const Tavu::Ref<Tavu::Transform>* row = nullptr;
    std::int64_t rarity = 0;
    if (ItemCfg) {
        stars = &StuffItem->StarObjArr1;
        row = &StuffItem->starPa1;
        rarity = ItemCfg->rarity();
    } else if (ElfCfg) {
        stars = &StuffItem->StarObjArr2;
        row = &StuffItem->starPa2;
        rarity = ElfCfg->rarity();
    } else {
        return *this;
    }
    SetShown(*row, true);
    // Each star is set both ways, so a reused card loses surplus stars: rarity 3 in a row of five
    // shows the first three and hides the last two. A rarity above the row's length shows them
    // all.
    for (std::size_t i = 0; i < stars->size(); ++i) SetShown((*stars)[i], static_cast<std::int64_t>(i + 1) <= rarity);
    return *this;
}

StuffItemHandler& StuffItemHandler::StarHide() {
    SetShown(StuffItem->starPa1, false);
    SetShown(StuffItem->starPa2, false);
    return *this;
}

// Picks the frame from the kind of row, and for an item from its type. Only products and elves get
// their stars here; other items show them when StarShow is called directly.
StuffItemHandler& StuffItemHandler::FrameShow() {
    using namespace Enum::ItemType;
    std::string suffix;
    bool stars = false;
    if (ItemCfg) {
        switch (ItemCfg->item_type()) {
            case ItPlant: suffix = "plant"; break;
            case ItResource:
            case ItMaterials:
            case ItSeed: suffix = "0"; break;
            case ItFormula:
            case ItPot:
            case ItDecoration:
            case ItFood: suffix = "paper"; break;
            case ItProduct:
                suffix = "paper";
                stars = true;
                break;
            default: break;
        }
    } else if (FormulaCfg) {
        suffix = "paper";
    } else if (ElfCfg) {
        suffix = "elf";
        stars = true;
    }
    set_image_add_png(StuffItem->frame.get(), std::string(kFramePath) + suffix + ".png");
    if (stars) StarShow();
    return *this;
}

StuffItemHandler& StuffItemHandler::PlayAnimation(std::int64_t n) {
    if (!ElfCfg || !GameData::Player) return *this;
    const ElfInfo* elf = GameData::Player->FindElfByCfgId(ElfCfg->id());
    // Only an elf the player holds, with an awakening value above 0, gets the text and the
    // animation.
    if (!elf || elf->AwakenValue <= 0) return *this;
    // n is the gain to display, not the elf's total: 3 ends the text in "+3".
    set_text(StuffItem->text_elf_awake.get(), "觉醒度:+" + std::to_string(n));
    if (StuffItem->ani_elf) Tavu::QZ::PlayAnimation(StuffItem->ani_elf.get(), "elf_repeat_info", 0);
    return *this;
}

StuffItemHandler& StuffItemHandler::ShowReceived() {
    StuffSketchItem& c = *StuffItem;
    SetShown(c.text_received, true);
    // The layout value holds the colour without its "#", which is added here for the parser.
    const Tavu::Color dim = qz::HexToColor("#" + c.ColorDimIcon);
    set_image_color(c.icon.get(), dim);
    set_image_color(c.elf_icon.get(), dim);
    set_image_color(c.frame.get(), dim);
    return *this;
}

StuffItemHandler& StuffItemHandler::HideReceived() {
    StuffSketchItem& c = *StuffItem;
    if (!c.text_received) return *this;
    SetShown(c.text_received, false);
    // Undoes the tint of ShowReceived on the same three images, so a reused card does not carry it
    // to its next entry.
    set_image_color(c.icon.get(), kWhite);
    set_image_color(c.elf_icon.get(), kWhite);
    set_image_color(c.frame.get(), kWhite);
    return *this;
}

// ---------------------------------------------------------------------------
// StuffSketchItem

void StuffSketchItem::SetSource(int context, Source source) {
    if (source)
        Sources()[context] = std::move(source);
    else
        Sources().erase(context);
}


void StuffSketchItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("icon", icon);
    b.Element("elf_icon", elf_icon);
    b.Element("count", count);
    b.Element("nameLabel", nameLabel);
    b.Element("land", land);
    b.Node("upFlag", upFlag);
    b.Element("itemBtn", itemBtn);
    b.Element("frame", frame);
    b.Element("ani_elf", ani_elf);
    b.Element("text_elf_awake", text_elf_awake);
    // Rows and the mark that a layout may lack stay none.
    if (b.root()->FindPath("starPa1")) b.Node("starPa1", starPa1);
    if (b.root()->FindPath("starPa2")) b.Node("starPa2", starPa2);
    if (b.root()->FindPath("text_received")) b.Element("text_received", text_received);
    b.Value("ColorDimIcon", ColorDimIcon);
}

void StuffSketchItem::Awake() {
    UIItem::Awake();
    // Collected once, after binding: stars added to a row later are not switched by StarShow.
    StarObjArr1 = StarsOf(starPa1);
    StarObjArr2 = StarsOf(starPa2);
    if (itemBtn) itemBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnItemBtn(); }));
    // Created after binding, because the handler's constructor already hides outlets.
    handler = CreateHandler();
}

std::unique_ptr<StuffItemHandler> StuffSketchItem::CreateHandler() { return std::make_unique<StuffItemHandler>(this); }

void StuffSketchItem::OnItemBtn() {
    // The action is read at the press, so AddCliker can change it without binding the button
    // again.
    if (handler && handler->ClikAction) handler->ClikAction();
}

void StuffSketchItem::OnScrollCellIndex() {
    // Here id is the list's context, not an item id. The contexts are tested as one range, so a
    // new one must lie between these two to be served.
    if (id < CultivatePotDetailDialog || id > MoreItemsDialog || !handler) return;
    auto source = Sources().find(id);
    if (source == Sources().end()) {
        LogInfo("StuffSketchItem.OnScrollCellIndex: no list is open for context", id);
        return;
    }
    // The source may have no entry for the index; the card then keeps its previous content and the
    // miss is logged.
    std::optional<ItemIdNumStruct> entry = source->second(idx);
    if (!entry) {
        LogError("StuffSketchItem.OnScrollCellIndex: context", id, "has no entry", idx);
        return;
    }
    StuffItemHandler& h = handler->ItemCfgRefresh(entry->itemId);
    // The picture and frame are already drawn by the refresh above; each list adds only the parts
    // it wants.
    switch (id) {
        case WarehouseDialog: {
            const std::int32_t itemId = entry->itemId;
            // The item id is captured by value, because the entry is gone when the tap comes.
            h.NameShow().CountShow(entry->num).FrameShow().AddCliker([this, itemId] { WarehouseAction(itemId); });
            break;
        }
        case ItemsDisplayDialog: h.NameShow().CountShow(entry->num); break;
        case GatherAreaUpDialog: h.NameShow(); break;
        // The entry's number serves twice, as the count and as the gain in the awakening text,
        // which PlayAnimation shows only for a held, awakened elf.
        case MoreItemsDialog: h.CountShow(entry->num).PlayAnimation(entry->num); break;
        default: break;
    }
}

// The goods record is looked up when pressed: a sale may have deleted it
// since the card was filled.
void StuffSketchItem::WarehouseAction(std::int32_t itemId) {
    const GoodsInfo* goods = nullptr;
    if (GameData::Player) {
        auto held = GameData::Player->GoodsDic.find(itemId);
        if (held != GameData::Player->GoodsDic.end()) goods = held->second.get();
    }
    // A missing player also ends here, since the lookup above then leaves goods null.
    if (!goods || !goods->itemCfg) {
        LogError("StuffSketchItem.WarehouseAction: the item is no longer held", itemId);
        return;
    }
    StuffInfoArgs args;
    // The description panel is the default; only a price above 0 turns it into the selling one.
    args.PanelType = StuffInfoArgs::DescPanel;
    args.itemId = itemId;
    args.count = goods->num;
    const cfg_gen::item_row& row = *goods->itemCfg;
    if (row.sell_price() > 0) {
        args.PanelType = StuffInfoArgs::DealPanel;
        args.IconID = row.sell_coin();
        args.Price = row.sell_price();
        args.BtnText = "出售";
        // The whole stock can be chosen: with 5 held, the selector goes up to 5.
        args.MaxSelect = goods->num;
        // Captures only the id, so it does not depend on the card or the goods record, which may
        // be gone before the player confirms.
        args.Callback = [itemId](std::int64_t n) {
            // The message maps item ids to amounts: selling 3 of item 12 sends the single pair 12
            // and 3.
            Veltara::C2G_ItemSell sell;
            (*sell.mutable_items())[itemId] = static_cast<std::int32_t>(n);
            // One sale of an item at a time, the warehouse being its screen.
            MessageMgr::SendOnce(Enum::Opcode::C2G_ItemSell, sell, {InsOfClass("WarehouseDialog"), itemId});
        };
    }
    if (UIManager::Ins) UIManager::Ins->OpenDialog("StuffInfoDialog", ViewArgs::Of(args));
}

LAYER_REGISTER_CLASS(StuffSketchItem);

namespace {
void Load() {}
// Drops the registered sources, so none of their captured state outlives the module's unloading.
void Unload() { Sources().clear(); }
}  // namespace
LAYER_MODULE("system/ComWidget/StuffSketchItem", &Load, &Unload);

}  // namespace layer
