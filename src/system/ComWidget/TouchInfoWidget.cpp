/*
 * Shows one of three panels and fills it from the caller's arguments. TouchWidgetShow hides all
 * three, activates the chosen root and then calls that panel's TouchPanelShow. Content and
 * Cultivate derive from Name and reuse its root and name text. Cultivate alone reads game data: it
 * goes from the plant row to its drop row to the material item, and sets the player's stock
 * against the amount needed.
 */
#include "system/ComWidget/TouchInfoWidget.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/TouchInfoWidgetPanels.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
// Without player data the stock counts as 0, so a cost of 5 shows as a red 0/5.
std::int64_t Held(std::int32_t itemId) { return GameData::Player ? GameData::Player->GetGoodsNum(itemId) : 0; }
}  // namespace

TouchInfoWidget* TouchInfoWidget::Create(Tavu::Transform* parent, const Tavu::Vector3& pos) {
    return Tavu::BoundOn<TouchInfoWidget>(Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithPosition(kPrefab, pos, parent));
}

void TouchInfoWidget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("namePanel", namePanel);
    b.Node("contentPanel", contentPanel);
    b.Node("cultivatePanel", cultivatePanel);
}

void TouchInfoWidget::Awake() { RecTran = transform; }

TouchInfoWidget::Name* TouchInfoWidget::NamePanel() const { return Tavu::BoundOn<Name>(namePanel.get()); }
TouchInfoWidget::Content* TouchInfoWidget::ContentPanel() const { return Tavu::BoundOn<Content>(contentPanel.get()); }
TouchInfoWidget::Cultivate* TouchInfoWidget::CultivatePanel() const { return Tavu::BoundOn<Cultivate>(cultivatePanel.get()); }

std::optional<bool> TouchInfoWidget::TouchWidgetShow(std::optional<Enum::TouchInfoWidget> panelShow, const ShowArgs& args) {
    // Recorded before the checks, so PanelShow names the panel asked for even when the layout has
    // none.
    PanelShow = panelShow;
    // The panels are looked up at each call: they live with the pop-up's object.
    Name* name = NamePanel();
    Content* content = ContentPanel();
    Cultivate* cultivate = CultivatePanel();
    // All three are hidden first, so going from Content to Name cannot leave both up. The casts
    // give the braced list one element type, which the loop needs to compile.
    for (Name* panel : {name, static_cast<Name*>(content), static_cast<Name*>(cultivate)})
        if (panel && panel->Root()) panel->Root()->SetActive(false);
    if (!panelShow) return std::nullopt;
    Name* chosen = nullptr;
    switch (*panelShow) {
        case Enum::TouchInfoWidget::Name: chosen = name; break;
        case Enum::TouchInfoWidget::Content: chosen = content; break;
        case Enum::TouchInfoWidget::Cultivate: chosen = cultivate; break;
    }
    // Reached when the layout lacks the panel or the value is outside 1..3; by now the other
    // panels are hidden.
    if (!chosen) {
        LogError("TouchInfoWidget.TouchWidgetShow: no panel", static_cast<std::int64_t>(*panelShow));
        return std::nullopt;
    }
    // Activated before it is filled, so a Cultivate call that returns false or none leaves the
    // panel active with its texts untouched. The caller has the result to tell these cases apart.
    if (chosen->Root()) chosen->Root()->SetActive(true);
    if (chosen == cultivate) return cultivate->TouchPanelShow(args.plantId);
    if (chosen == content) {
        content->TouchPanelShow(args.name, args.red, args.normal);
        return std::nullopt;
    }
    name->TouchPanelShow(args.name);
    return std::nullopt;
}

std::optional<bool> TouchInfoWidget::TouchWidgetShow(std::optional<Enum::TouchInfoWidget> panelShow) {
    // Suits hiding with none. With a panel given, the texts are empty and the plant id is 0.
    return TouchWidgetShow(panelShow, ShowArgs{});
}

// ---------------------------------------------------------------------------
void TouchInfoWidget::Name::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("text_name", text_name);
    b.Node("tran_root", tran_root);
}

void TouchInfoWidget::Name::Awake() { obj_root = tran_root; }

Tavu::GameObject* TouchInfoWidget::Name::Root() const { return obj_root ? obj_root.get() : tran_root.get(); }

void TouchInfoWidget::Name::TouchPanelShow(std::string_view name) { ShowName(name); }

void TouchInfoWidget::Name::ShowName(std::string_view name) { set_text(text_name.get(), name); }

void TouchInfoWidget::Content::DeclareOutlets(Tavu::OutletBinder& b) {
    // Binds text_name and tran_root; without this call the panel would have no root to activate
    // and no name label.
    Name::DeclareOutlets(b);
    b.Element("text_redLabel", text_redLabel);
    b.Element("text_normalLabel", text_normalLabel);
}

void TouchInfoWidget::Content::TouchPanelShow(std::string_view name, const std::optional<std::string>& redContent,
                                              const std::optional<std::string>& normalContent) {
    ShowName(name);
    ShowContent(redContent, normalContent);
}

void TouchInfoWidget::Content::ShowContent(const std::optional<std::string>& redContent,
                                           const std::optional<std::string>& normalContent) {
    // None is written as an empty text, so a line from an earlier call does not stay on.
    set_text(text_redLabel.get(), redContent.value_or(std::string()));
    set_text(text_normalLabel.get(), normalContent.value_or(std::string()));
}

void TouchInfoWidget::Cultivate::DeclareOutlets(Tavu::OutletBinder& b) {
    Name::DeclareOutlets(b);
    b.Element("img_material", img_material);
    b.Element("text_consumeLabel", text_consumeLabel);
    b.Element("text_storeNum", text_storeNum);
}

std::optional<bool> TouchInfoWidget::Cultivate::TouchPanelShow(std::int32_t plantId) {
    plantCfg = _cfg.get_plant(plantId);  // a missing row is recorded by the lookup
    // Cleared before the checks, so an early return does not leave the previous plant's drop row
    // here.
    costRandomCfg = nullptr;
    if (!plantCfg) return std::nullopt;
    // Tested before the cost lookup, so a mushroom without a cost row logs no error.
    if (plantCfg->type() == Enum::GameDefineData::CultivatePlantType::Mushroom) return false;
    costRandomCfg = _cfg.get_randomdrop(plantCfg->cost(), false);
    // Both lists need an entry because element 0 of each is read below.
    if (!costRandomCfg || costRandomCfg->item_id_size() == 0 || costRandomCfg->item_num_size() == 0) {
        // A cost that cannot be shown is not reported as shown.
        LogError("TouchInfoWidget.Cultivate.TouchPanelShow: plant", static_cast<std::int64_t>(plantId),
                 "has no sowing cost in drop", static_cast<std::int64_t>(plantCfg->cost()));
        costRandomCfg = nullptr;
        return std::nullopt;
    }
    // Only the first entry of the drop is shown: ids 101, 102 with amounts 5, 2 give item 101 and
    // 5 needed.
    const std::int32_t material = costRandomCfg->item_id(0);
    const std::int64_t needed = costRandomCfg->item_num(0);
    // The plant id doubles as an item id, and the name comes from the item table. A missing item
    // row gives an empty name and the cost is still shown.
    const cfg_gen::item_row* plantItem = _cfg.get_item(plantId);
    ShowName(plantItem ? plantItem->name() : std::string());
    const cfg_gen::item_row* materialItem = _cfg.get_item(material);
    ShowConsumeInfo(materialItem ? materialItem->icon() : std::string(), Held(material), needed);
    // The stock is that of the seed item, which has an id of its own in the plant row, not that of
    // the material above.
    ShowStoreNum(Held(plantCfg->seed_id()));
    return true;
}

void TouchInfoWidget::Cultivate::ShowConsumeInfo(std::string_view iconPath, std::int64_t haNum, std::int64_t consumeNum) {
    set_image_add_png(img_material.get(), iconPath);
    // Holding exactly enough counts as enough: 5 held of 5 needed gives a green 5/5, 4 held gives
    // a red 4/5.
    set_text(text_consumeLabel.get(), MessageController::FillText("<color=%s>%s/%s</color>",
                                                                  {haNum >= consumeNum ? "green" : "red", haNum, consumeNum}));
}

void TouchInfoWidget::Cultivate::ShowStoreNum(std::int64_t storeNum) {
    set_text(text_storeNum.get(), "库存: " + IntegerText(storeNum));
}

LAYER_REGISTER_CLASS(TouchInfoWidget);
LAYER_REGISTER_CLASS(TouchInfoWidget::Name);
LAYER_REGISTER_CLASS(TouchInfoWidget::Content);
LAYER_REGISTER_CLASS(TouchInfoWidget::Cultivate);

}  // namespace layer
