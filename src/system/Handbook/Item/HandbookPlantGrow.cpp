/*
 * Draws two kinds of detail cell: a plant's growth stage and a recipe material. The stage cell is
 * given no data: on each enable it reads the selection from HandbookController, so ShowType and
 * ShowNumber must be set before it is activated. The material cell does nothing by itself and
 * waits for Refresh to be called with its goods.
 */
#include "system/Handbook/Item/HandbookPlantGrow.h"

#include <string>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/Data/GameDefineData.h"
#include "system/Handbook/HandbookController.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void HandbookPlantGrow::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_plant", img_plant);
    b.Element("text", text);
    b.Node("img_little_pot", img_little_pot);
    b.Value("idx", idx);
}

void HandbookPlantGrow::OnEnable() {
    // An unset type or number is looked up as 0. If no entry or plant row is found, the cell logs
    // and keeps its earlier content.
    const HandBookEntry* entry = HandbookController::CatalogueEntry(HandbookController::ShowType.value_or(0),
                                                                    HandbookController::ShowNumber.value_or(0));
    const cfg_gen::plant_row* plant = entry ? _cfg.get_plant(entry->ID) : nullptr;
    if (!plant) {
        LogError("HandbookPlantGrow.OnEnable: no plant for the entry shown", HandbookController::ShowNumber.value_or(0));
        return;
    }
    const std::vector<std::string> stages = split(plant->desc(), '|');
    // Stage numbers start at 1: with "a|b|c", idx 2 takes "b" and shows "2.b". An idx of 4 is out
    // of range and shows only "4.".
    const std::string stage = idx >= 1 && static_cast<std::size_t>(idx) <= stages.size() ? stages[idx - 1] : "";
    // Each stage has its own picture: a pic of "rose" with idx 2 gives "rose_2.png".
    if (Tavu::UI::UIImage* picture = img_plant.get())
        set_image_add_png(picture, plant->pic() + "_" + std::to_string(idx) + ".png");
    Tavu::QZ::SetText(text.get(), std::to_string(idx) + "." + stage);
    if (Tavu::GameObject* pot = img_little_pot.get()) pot->SetActive(plant->type() == Enum::PotType::PtSeed);
}

void HandbookProductFormula::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Node("node_show", node_show);
    b.Node("node_hide", node_hide);
    b.Element("node_show/image", image);
    b.Element("node_show/text_name", text_name);
    b.Element("node_show/text_number", text_number);
}

void HandbookProductFormula::Refresh(const GoodsInfo* goods) {
    // The two faces take opposite states, so a reused cell never shows both. With null goods the
    // picture and texts keep old values, hidden with their parent node.
    if (Tavu::GameObject* shown = node_show.get()) shown->SetActive(goods != nullptr);
    if (Tavu::GameObject* hidden = node_hide.get()) hidden->SetActive(goods == nullptr);
    if (!goods || !goods->itemCfg) return;
    if (Tavu::UI::UIImage* picture = image.get()) set_image_add_png(picture, goods->itemCfg->icon());
    Tavu::QZ::SetText(text_name.get(), goods->itemCfg->name());
    Tavu::QZ::SetText(text_number.get(), std::to_string(goods->num));
}

LAYER_REGISTER_CLASS(HandbookPlantGrow);
LAYER_REGISTER_CLASS(HandbookProductFormula);
LAYER_MODULE("system/Handbook/Item/HandbookPlantGrow", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
