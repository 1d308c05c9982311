/*
 * Binds one formula card, plays a sound on waking and fills the card from the player's formula
 * table when shown. The id given to a show stays in CfgID, so a later show without arguments draws
 * the same formula from the player's data as it is then.
 */
#include "system/Town/Study/StudySuccessDialog.h"

#include "host/Veltara/SoundManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/Item/FormulaItem.h"

namespace layer {

void StudySuccessDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    FormulaItem* card = nullptr;
    b.Script("script_formula", card, Tavu::BinderKind::ViewEnvoy);
    formula = Tavu::BoundRef<FormulaItem>(card);
}

void StudySuccessDialog::Awake() {
    ChainDialog::Awake();
    Veltara::SoundManager::Instance().PlayAudioEffect(kSound);
}

void StudySuccessDialog::OnShowView(const ViewArgs& args) {
    ChainDialog::OnShowView(args);
    // Arguments of another type, or none, leave CfgID as it was; an error is logged when no id has
    // ever been given, and the card then keeps its content.
    if (const std::int32_t* id = args.As<std::int32_t>()) CfgID = *id;
    if (!CfgID) {
        LogError("StudySuccessDialog.OnShowView: opened without a formula id");
        return;
    }
    const FormulaInfo* held = nullptr;
    if (GameData::Player) {
        auto it = GameData::Player->FormulaDic.find(*CfgID);
        if (it != GameData::Player->FormulaDic.end()) held = it->second.get();
    }
    if (!held) {
        LogError("StudySuccessDialog.OnShowView: the player holds no formula", *CfgID);
        return;
    }
    if (FormulaItem* card = formula.get()) card->FormulaItemInit(held);
}

LAYER_REGISTER_CLASS(StudySuccessDialog);

LAYER_MODULE("system/Town/Study/StudySuccessDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
