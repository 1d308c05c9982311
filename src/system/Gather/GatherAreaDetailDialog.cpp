/*
 * Shows one area at its current level beside what the next level adds, and sends the level-up
 * request. OnShowView keeps the area type and gathers the child widgets, then OnPreOpen fills them
 * from the area's config row. The item cards and next-level lines are filled by index and fetch
 * their own content back through the dialog's Ins, so they depend on the open instance and its
 * stored type. Record and row are looked up again on each use, never kept.
 */
#include "system/Gather/GatherAreaDetailDialog.h"

#include <string>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "client/gather.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/StuffSketchItem.h"
#include "system/Data/GameData.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
constexpr std::int64_t kMaxLvlMessage = 1019;

void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
// For an element the object that carries it is switched, not just the component. Refs to a
// GameObject take the plain overload above, since a non-template wins over an equally good
// template.
template <typename T>
void SetShown(const Tavu::Ref<T>& element, bool shown) {
    if (element && element->gameObject()) element->gameObject()->SetActive(shown);
}

// The card's entry: the idx-th extra drop of the area the open dialog shows.
std::optional<ItemIdNumStruct> ExtraDropEntry(int idx) {
    // The index counts from 1: with three ids, 3 reads ids[2], while 0 and 4 give no entry. The
    // drop list is read for its ids alone, so the amount is 0.
    const GatherAreaDetailDialog* d = GatherAreaDetailDialog::Ins;
    if (!d) return std::nullopt;
    const std::vector<std::int32_t> ids = d->ExtraDropIds();
    if (idx < 1 || idx > static_cast<int>(ids.size())) return std::nullopt;
    return ItemIdNumStruct{ids[static_cast<std::size_t>(idx - 1)], 0};
}
}  // namespace

// ---------------------------------------------------------------------------
void GatherAreaDetailDialog::NextLvProfit::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("title", title);
    b.Element("text", text);
}

// Takes the text's place before any fill has moved it. Reading it at fill time instead would add a
// further raise with each refill.
void GatherAreaDetailDialog::NextLvProfit::Awake() {
    UIItem::Awake();
    if (text && text->gameObject()) textPlace_ = text->gameObject()->transform()->anchoredPosition;
}

void GatherAreaDetailDialog::NextLvProfit::Show(bool shown) {
    if (sceneObject) sceneObject->SetActive(shown);
}

// Lines first list the items the next level adds, then one line for more team slots; the rest hide
// themselves. The new items are taken to stand at the end of the next row's list, after those of
// the current row.
void GatherAreaDetailDialog::NextLvProfit::OnScrollCellIndex() {
    const GatherAreaDetailDialog* d = GatherAreaDetailDialog::Ins;
    const cfg_gen::area_row* row = d ? d->AreaRow() : nullptr;
    if (!row) return Show(false);
    const cfg_gen::area_row* next = VeltaraTool::GetAreaCfgInTypeLv(row->type(), row->lvl() + 1);
    if (!next) {
        LogError("GatherAreaDetailDialog.NextLvProfit: no next level of area type", row->type(), "level", row->lvl());
        return Show(false);
    }
    const int c = row->unlock_item_size();
    const int added = next->unlock_item_size() - c;
    const int k = idx;
    if (k > added + 1) return Show(false);
    Tavu::Transform* textTran = text && text->gameObject() ? text->gameObject()->transform() : nullptr;
    if (k <= added) {
        const std::int32_t itemId = next->unlock_item(c + k - 1);
        const cfg_gen::item_row* item = _cfg.get_item(itemId);
        // An item id without a row hides its line; the lines after it keep their positions.
        if (!item) return Show(false);
        Show(true);
        set_text(title.get(), qz::AutoStr("解锁物品: "));
        set_text(text.get(), MessageController::FillText("<quad name=%s size=%s h=%s color=OxFFFFFFFF /> %s",
                                                         {Value(item->icon()), Value(kItemPicture),
                                                          Value(kItemPicture), Value(item->name())}));
        // Raised by half the picture from the layout's place, however often it is filled.
        if (textTran && textPlace_)
            textTran->anchoredPosition = {textPlace_->x, textPlace_->y + kItemPicture / 2.0};
        return;
    }
    // The line after the last item is worth showing only when the team really grows; an equal
    // count hides it.
    if (row->team_num() >= next->team_num()) return Show(false);
    Show(true);
    set_text(title.get(), qz::AutoStr("栏位增加: "));
    set_text(text.get(),
             MessageController::FillText(
                 "%s <quad name=sprite/common/common/tip/tip_LVup.png size=%s h=%s color=Ox8DF077FF /> %s",
                 {Value(static_cast<std::int64_t>(row->team_num())), Value(kSlotPicture), Value(kSlotPicture),
                  Value(static_cast<std::int64_t>(next->team_num()))}));
    // The same line may have held an item in an earlier fill and been raised, so the text goes
    // back to its layout place.
    if (textTran && textPlace_) textTran->anchoredPosition = *textPlace_;
}

// ---------------------------------------------------------------------------
void GatherAreaDetailDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("title", title);
    b.Element("decImg", decImg);
    b.Element("decText", decText);
    b.Element("lvLabel", lvLabel);
    b.Element("landIcon", landIcon);
    b.Element("noLandLabel", noLandLabel);
    b.Node("posPa", posPa);
    b.Node("itemPa", itemPa);
    b.Node("levelUpPannel/nextLvWidgetPa", nextLvWidgetPa);
    b.Node("levelUpPannel", levelUpPannel);
    b.Node("maxPannel", maxPannel);
    b.Element("levelUpPannel/lvUpBtn", lvUpBtn);
    b.Element("maxPannel/maxLvBtn", maxLvBtn);
    b.Element("closeBtn", closeBtn);
    b.Element("levelUpPannel/lvupCostNum", lvupCostNum);
    b.Element("levelUpPannel/lvupCostIcon", lvupCostIcon);
}

// Null without a player or without a record of the shown type; AreaRow and ExtraDropIds pass that
// on as null and as an empty list.
const GatherAreaInfo* GatherAreaDetailDialog::areaInfo() const {
    if (!GameData::Player) return nullptr;
    const auto& areas = GameData::Player->GatherAreaDic;
    auto it = areas.find(shown.areaType);
    return it == areas.end() ? nullptr : it->second.get();
}

const cfg_gen::area_row* GatherAreaDetailDialog::AreaRow() const {
    const GatherAreaInfo* info = areaInfo();
    return info ? info->Cfg : nullptr;
}

// Returns a copy of the ids. A missing drop is not logged here, because this runs again for each
// card; OnPreOpen logs it once per opening.
std::vector<std::int32_t> GatherAreaDetailDialog::ExtraDropIds() const {
    const cfg_gen::area_row* row = AreaRow();
    if (!row) return {};
    const cfg_gen::randomdrop_row* drop = _cfg.get_randomdrop(row->extra_drop(), false);
    if (!drop) return {};
    return {drop->item_id().begin(), drop->item_id().end()};
}

void GatherAreaDetailDialog::OnShowView(const ViewArgs& args) {
    // Must come first: everything else in the dialog looks the area up by this type.
    if (const GatherPrepareArgs* a = args.As<GatherPrepareArgs>()) shown = *a;
    // The markers are appended one by one, so without the clear a second showing would list them
    // twice. The two arrays below are assigned whole and need none.
    posWidgetArr.clear();
    if (posPa)
        for (int i = 0; i < posPa->childCount(); ++i) posWidgetArr.push_back(posPa->GetChild(i)->gameObject()->SelfRef());
    itemArr = Tavu::BoundOnChildren<StuffSketchItem>(itemPa.get());
    nextLvWidgetArr = Tavu::BoundOnChildren<NextLvProfit>(nextLvWidgetPa.get());
    // Every opening is a new prefab instance: the buttons are wired afresh.
    if (lvUpBtn) lvUpBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnLvUpBtn(); }));
    if (maxLvBtn) maxLvBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnMaxLvBtn(); }));
    if (closeBtn) closeBtn->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnCloseBtn(); }));
}

// Relies on OnShowView having gathered the markers, cards and lines; with empty arrays the loops
// below simply draw nothing.
void GatherAreaDetailDialog::OnPreOpen() {
    const cfg_gen::area_row* row = AreaRow();
    if (!row) {
        LogError("GatherAreaDetailDialog.OnPreOpen: no open area of type", shown.areaType);
        return;
    }
    set_text(title.get(), row->name());
    set_text(decText.get(), row->desc());
    set_text(lvLabel.get(), IntegerText(row->lvl()));
    // Icon and label exclude each other: an area without a land kind shows the label, any other
    // the icon.
    const bool noLand = row->sort() == Enum::LandFrom::LFNone;
    SetShown(landIcon, !noLand);
    SetShown(noLandLabel, noLand);
    if (!noLand)
        if (std::optional<std::string> icon = VeltaraTool::ItemPlaceIcon(row->sort())) set_image_add_png(landIcon.get(), *icon);
    set_image_add_png(decImg.get(), row->icon());

    // Marker i stands for slot i + 1, so a team of 3 shows markers 0 to 2 and hides the rest.
    for (std::size_t i = 0; i < posWidgetArr.size(); ++i)
        SetShown(posWidgetArr[i], static_cast<std::int64_t>(i + 1) <= row->team_num());

    // Only reported: the opening goes on, and with no ids the loop below hides the cards.
    if (!_cfg.exist_randomdrop(row->extra_drop()))
        LogError("GatherAreaDetailDialog.OnPreOpen: no extra drop", row->extra_drop(), "for area", row->id());
    const std::size_t n = ExtraDropIds().size();
    // The layout sets the limit: with 4 cards and 5 drops the fifth is not shown, and with 2 drops
    // cards 2 and 3 are hidden.
    for (std::size_t i = 0; i < itemArr.size(); ++i) {
        StuffSketchItem* cell = itemArr[i].get();
        if (!cell || !cell->sceneObject) continue;
        cell->sceneObject->SetActive(i < n);
        if (i < n) cell->ScrollCellIndex(static_cast<int>(i), StuffSketchItem::GatherAreaDetailDialog);
    }

    // An area type without a top row is treated like one already at its highest level, so no
    // upgrade is offered.
    const cfg_gen::area_row* top = VeltaraTool::GetMaxLvAreaCfg(row->type());
    if (!top || top->lvl() == row->lvl()) {
        SetShown(maxPannel, true);
        SetShown(levelUpPannel, false);
        return;
    }
    SetShown(levelUpPannel, true);
    SetShown(maxPannel, false);
    // Each line is filled, even those with nothing to show, because a line decides on its own
    // whether it is visible.
    for (std::size_t i = 0; i < nextLvWidgetArr.size(); ++i)
        if (NextLvProfit* line = nextLvWidgetArr[i].get()) line->ScrollCellIndex(static_cast<int>(i), 0);
    if (const cfg_gen::item_row* gold = _cfg.get_item(Enum::ItemSpecial::IsGold)) set_image_add_png(lvupCostIcon.get(), gold->icon());
    set_text(lvupCostNum.get(), IntegerText(row->lvlup_cost()));
}

// The server decides whether the player can pay; the dialog asks as it is.
void GatherAreaDetailDialog::OnLvUpBtn() {
    Veltara::C2G_GatherAreaLvUp request;
    request.set_type(shown.areaType);
    MessageMgr::SendOnce(Enum::Opcode::C2G_GatherAreaLvUp, request, {GatherMainLink::Screen(), shown.areaType});
}

// At the highest level the button just shows a message and sends no request.
void GatherAreaDetailDialog::OnMaxLvBtn() { MessageController::Message(kMaxLvlMessage); }

void GatherAreaDetailDialog::OnCloseBtn() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<GatherAreaDetailDialog>();
}

LAYER_REGISTER_CLASS(GatherAreaDetailDialog);
LAYER_REGISTER_CLASS(GatherAreaDetailDialog::NextLvProfit);

namespace {
// Cards ask for their entry by source id, so the lookup is set when the module loads. Unloading
// clears it, so that no card calls a function of an unloaded module.
void Load() { StuffSketchItem::SetSource(StuffSketchItem::GatherAreaDetailDialog, &ExtraDropEntry); }
void Unload() { StuffSketchItem::SetSource(StuffSketchItem::GatherAreaDetailDialog, nullptr); }
}  // namespace
LAYER_MODULE("system/Gather/GatherAreaDetailDialog", &Load, &Unload);

}  // namespace layer
