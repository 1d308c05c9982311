/*
 * Shows one slot of the controller's mix and turns a tap into a change of minus one. Refresh reads
 * the record at Idx and stores its id and Stage; OnClick starts from that stored id, so a slot
 * that was never refreshed, or was empty at the time, ignores taps.
 */
#include "system/Metallurgy/Item/SelectedItem.h"

#include "cfg_msg/item.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

void SelectedItem::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("img_icon", img_icon);
    b.Element("btn_click", btn_click);
    b.Node("rt_large", rt_large);
    b.Node("rt_middle", rt_middle);
    b.Node("rt_small", rt_small);
    b.Value("Idx", Idx);
}

void SelectedItem::Awake() {
    if (btn_click) btn_click->OnClick([this](Tavu::UIEventListener*) { OnClick(); });
}

void SelectedItem::Refresh() {
    const MetallurgyController* ctrl = MetallurgyController::Ins;
    const RefiningMaterial* material = ctrl ? ctrl->SlotMaterial(Idx) : nullptr;
    Material.reset();
    if (material && material->itemCfg) Material = material->itemCfg->id();
    const std::int64_t amount = material ? material->num : 0;
    // No record or an amount of 0 gives 0, exactly 1 gives 1, and 2 or more gives 2.
    Stage = !material || amount <= 0 ? 0 : amount > 1 ? 2 : 1;
    SetShown(rt_large, Stage == 2);
    SetShown(rt_middle, Stage == 1);
    SetShown(rt_small, Stage == 0);
    if (img_icon) {
        img_icon->gameObject()->SetActive(Stage > 0);
        // A Stage above 0 implies that material is not null, so only its item row is checked here.
        if (Stage > 0 && material->itemCfg) set_image_add_png(img_icon.get(), material->itemCfg->icon());
    }
}

void SelectedItem::OnClick() {
    if (!Material) return;
    // Units can be taken out only while the player has an alchemist; otherwise the tap ends in a
    // message and the mix stays as it is.
    if (!GameData::Player || !GameData::Player->AlchemyElf()) {
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::noFairy));
        return;
    }
    MetallurgyController* ctrl = MetallurgyController::Ins;
    RefiningMaterial* current = ctrl ? ctrl->MaterialOf(*Material) : nullptr;
    if (!current) {
        LogError("SelectedItem.OnClick: item", *Material, "is no longer a refining material");
        return;
    }
    ctrl->MaterialChange(current, -1);
}

LAYER_REGISTER_CLASS(SelectedItem);

}  // namespace layer
