/*
 * Dresses the alchemy prelude with the selected formula's materials and the alchemist's picture,
 * plays the clip and closes the dialog after the clip's length. Awake gathers the slot images and
 * measures the clip, OnShowView notes which formula and alchemist are selected, and OnPreOpen
 * looks both up and uses all of this. Missing data is logged and leaves its pictures unchanged,
 * while the clip and the timed close go ahead.
 */
#include "system/Metallurgy/Dialog/MetallurgyPreludeDialog.h"

#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/Data/GameData.h"
#include "util/tavu/Random.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

void MetallurgyPreludeDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Element("elfImg", elfImg);
    b.Node("goodsPa", goodsPa);
    b.Element("ani", ani);
}

void MetallurgyPreludeDialog::Awake() {
    ChainDialog::Awake();
    slotImages.clear();
    if (goodsPa)
        for (int i = 0; i < goodsPa->childCount(); ++i) {
            Tavu::GameObject* item = goodsPa->GetChild(i)->gameObject()->FindPath("bg/item");
            auto* image = item ? item->GetComponent<Tavu::UI::UIImage>() : nullptr;
            // A slot without an image still takes an empty entry, so indexes keep matching the
            // child order.
            slotImages.push_back(image ? item->RefOf(image) : Tavu::Ref<Tavu::UI::UIImage>());
        }
    // Measured once here; without an animator it is 0, and the close is then scheduled with no
    // delay.
    aniLen = ani ? Tavu::QZ::GetAniClipLength(ani.get(), kClip) : 0;
}

void MetallurgyPreludeDialog::OnShowView(const ViewArgs&) {
    // Copied when the dialog is shown, so the lookups in OnPreOpen use these values even if the
    // player's selection changes in between.
    formulaId = GameData::Player ? GameData::Player->AlchemyFormulaID : 0;
    alchemistKey = GameData::Player ? GameData::Player->AlchemyElfKey : 0;
}

void MetallurgyPreludeDialog::OnPreOpen() {
    const FormulaInfo* formula = nullptr;
    const ElfInfo* alchemist = nullptr;
    if (GameData::Player) {
        if (auto f = GameData::Player->FormulaDic.find(formulaId); f != GameData::Player->FormulaDic.end())
            formula = f->second.get();
        if (auto e = GameData::Player->ElfDic.find(alchemistKey); e != GameData::Player->ElfDic.end())
            alchemist = e->second.get();
    }
    // A formula without a recipe in use ends up as an empty list, the same as an unknown formula,
    // and takes the logged path below.
    const FormulaInfo::Refining* recipe = formula ? formula->UseRefining() : nullptr;
    const std::vector<std::unique_ptr<GoodsInfo>> materials =
        recipe ? VeltaraTool::ItemTableToArray(recipe->materials) : std::vector<std::unique_ptr<GoodsInfo>>{};
    if (materials.empty()) {
        // Nothing to draw from: the slots stay as laid out.
        LogError("MetallurgyPreludeDialog.OnPreOpen: formula", formulaId, "has no recipe materials to show");
    } else {
        // The list is not empty here, so last is at least 0. With three materials and five slots,
        // slots 0 to 2 show materials 0 to 2 in order, and slots 3 and 4 draw from 0 to 2, so a
        // material can repeat.
        const auto last = static_cast<std::int64_t>(materials.size()) - 1;
        for (std::size_t i = 0; i < slotImages.size(); ++i) {
            // Each slot past the list draws a material on its own.
            const std::size_t pick = i < materials.size() ? i : static_cast<std::size_t>(Random::Integer(0, last));
            set_image_add_png(slotImages[i].get(), materials[pick]->itemCfg->icon());
        }
    }
    if (alchemist && alchemist->Cfg)
        set_image_add_png(elfImg.get(), alchemist->Cfg->body_pic());
    else
        LogError("MetallurgyPreludeDialog.OnPreOpen: no alchemist of key", alchemistKey);
    // Played from its start right before the close is scheduled, so the delay of aniLen covers the
    // whole clip.
    if (ani) ani->Play(kClip, 0, 0);
    // Scheduled on the dialog: the close goes with its instance.
    if (ScheduleUtil* s = ScheduleUtil::Default())
        s->AddScheduleOnce(ScheduleUtil::Callback::Bind<&MetallurgyPreludeDialog::CloseSelf>(this), aniLen);
}

void MetallurgyPreludeDialog::CloseSelf() {
    if (UIManager::Ins) UIManager::Ins->CloseDialog<MetallurgyPreludeDialog>();
}

LAYER_REGISTER_CLASS(MetallurgyPreludeDialog);

LAYER_MODULE("system/Metallurgy/Dialog/MetallurgyPreludeDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
