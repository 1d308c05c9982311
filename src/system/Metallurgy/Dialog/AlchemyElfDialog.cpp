/*
 * Takes the elf id and its new flag from the view arguments, hands them to the reveal card before
 * the dialog opens, and holds back background taps until the card reports its animation over.
 */
#include "system/Metallurgy/Dialog/AlchemyElfDialog.h"

#include "host/Tavu/Binders.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Draw/DrawCallShowItem.h"
#include "system/Metallurgy/MetallurgyArgs.h"

namespace layer {

void AlchemyElfDialog::DeclareOutlets(Tavu::OutletBinder& b) {
    ChainDialog::DeclareOutlets(b);
    b.Script("script_elf_draw", script_elf_draw);
}

void AlchemyElfDialog::OnShowView(const ViewArgs& args) {
    // Arguments of another type leave both fields as they were.
    if (const AlchemyElfArgs* a = args.As<AlchemyElfArgs>()) {
        ElfCfgID = a->elfCfgId;
        IsNewElf = a->isNew;
    }
}

void AlchemyElfDialog::OnPreOpen() {
    if (!script_elf_draw) {
        LogError("AlchemyElfDialog.OnPreOpen: no reveal card for elf", ElfCfgID);
        return;
    }
    script_elf_draw->ShowGoodsOrElf(false, ItemIdNumStruct(ElfCfgID, 1), IsNewElf);
}

// Taps during the reveal are ignored.
void AlchemyElfDialog::OnBgClick() {
    // Without a card there is no reveal to wait for, so the tap still reaches the base dialog.
    if (!script_elf_draw || script_elf_draw->aniOver) ChainDialog::OnBgClick();
}

LAYER_REGISTER_CLASS(AlchemyElfDialog);

LAYER_MODULE("system/Metallurgy/Dialog/AlchemyElfDialog", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
