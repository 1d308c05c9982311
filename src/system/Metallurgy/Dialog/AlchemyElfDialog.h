// The elf an alchemy made, revealed on the lucky draw's card; the dimmer
// closes it only once the reveal has ended. Shown by the dialog sequence
// after the products.
#pragma once

#include <cstdint>

#include "prepare_require/Base/UIFrame/ChainDialog.h"

namespace layer {

class DrawCallShowItem;

class AlchemyElfDialog : public ChainDialog {
    LAYER_CLASS(AlchemyElfDialog)
public:
    static inline AlchemyElfDialog* Ins = nullptr;

    DrawCallShowItem* script_elf_draw = nullptr;
    std::int32_t ElfCfgID = 0;
    bool IsNewElf = false;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnBgClick() override;
};

}  // namespace layer
