/*
 * Shows the item given for a failed refining at the cauldron, with the fail effect and a sound.
 * The item comes from the game definitions, not from view arguments; if it cannot be found, the
 * icon node is hidden and the sound is left out, but the dialog still opens. Closing ends the
 * effect and brings the window back.
 */
#include "system/Metallurgy/Dialog/RefiningFailDialog.h"

#include "cfg_msg/item.pb.h"
#include "config_tables/cfg.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Metallurgy/Dialog/ResultSteps.h"
#include "system/Metallurgy/MetallurgyScene.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void RefiningFailDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("rt_position/img_icon", img_icon);
    b.Node("rt_position", rt_position);
}

void RefiningFailDialog::OnPreOpen() {
    if (MetallurgyScene* scene = MetallurgyScene::Live()) scene->ShowHideFailFx(true);
    const std::optional<std::int64_t> itemId =
        GameData::GameDefine ? GameData::GameDefine->Integer("failureReward") : std::nullopt;
    // The definition is a 64-bit value and item ids are 32-bit, so a value out of range counts as
    // no item instead of being cut down to some other id.
    const cfg_gen::item_row* row =
        itemId && *itemId >= INT32_MIN && *itemId <= INT32_MAX ? _cfg.get_item(static_cast<std::int32_t>(*itemId)) : nullptr;
    if (!row) {
        LogError("RefiningFailDialog.OnPreOpen: no item row for failureReward", itemId.value_or(0));
        if (rt_position) rt_position->gameObject()->SetActive(false);
        return;
    }
    // Undoes the hiding that an earlier open without an item may have left.
    if (rt_position) rt_position->gameObject()->SetActive(true);
    set_image_add_png(img_icon.get(), row->icon());
    alchemyresult::MoveToCauldron(rt_position.get());
    Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kSound), 1, false, true);
}

void RefiningFailDialog::OnAftClose() {
    if (MetallurgyScene* scene = MetallurgyScene::Live()) scene->ShowHideFailFx(false);
    alchemyresult::ShowWindow("RefiningFailDialog.OnAftClose");
}

LAYER_REGISTER_CLASS(RefiningFailDialog);

LAYER_MODULE("system/Metallurgy/Dialog/RefiningFailDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
