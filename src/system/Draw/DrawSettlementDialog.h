// The list of a draw's results, shown once the last reveal card is
// dismissed; closing it returns the draw window to its normal mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace layer {

class DrawShowItem;

class DrawSettlementDialog : public ChainDialog {
    LAYER_CLASS(DrawSettlementDialog)
public:
    static inline DrawSettlementDialog* Ins = nullptr;
    static constexpr std::string_view kSound = "sounds/sfx_ui_se_harvest_bonus01.wav";
    // UIManager::Ins->OpenDialog<DrawSettlementDialog>(ViewArgs::Of(DrawSettlementDialog::Args{...}))
    struct Args {
        std::int32_t luckDrawType = 0;
        std::vector<ItemIdNumStruct> items;
        std::vector<std::int32_t> unlockItems;  // distinct new ids
    };

    Tavu::Ref<Tavu::UI::UIImage> titleImg;
    Tavu::Ref<Tavu::Transform> itemsPa;
    std::string drawOneImg, drawTenImg;

    std::int32_t luckDrawType = 0;
    std::vector<ItemIdNumStruct> itemDatasArr;
    std::vector<std::int32_t> UnlockItems;
    std::vector<Tavu::Ref<Tavu::GameObject>> itemsArr;  // the cells, in child order

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnShowView(const ViewArgs& args) override;
    void OnPreOpen() override;
    void OnAftClose() override;
};

}  // namespace layer
