// The more-items dialog: a scrolling grid of item cards, one per entry of
// the list it opens with (mail shows what was just received in it). The
// list is held by MoreItemsController, where the cards read it back.
#pragma once

#include <optional>
#include <vector>

#include "host/Tavu/ScrollList.h"
#include "host/Tavu/UI/UIElements.h"
#include "prepare_require/Base/UIFrame/ChainDialog.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace layer {

// The list the more-items dialog shows; none while no list is shown.
struct MoreItemsController {
    static inline std::optional<std::vector<ItemIdNumStruct>> Items;
};

class UIMoreItemsDialog : public ChainDialog {
    LAYER_CLASS(UIMoreItemsDialog)
public:
    static inline UIMoreItemsDialog* Ins = nullptr;
    // UIManager::Ins->OpenDialog<UIMoreItemsDialog>(ViewArgs::Of(std::vector<ItemIdNumStruct>{...}))
    using Args = std::vector<ItemIdNumStruct>;

    Tavu::Ref<Tavu::UI::UIImage> titleImg;
    Tavu::Ref<Tavu::ScrollList> gridview;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void Awake() override;
    void OnDestroy() override;
    void OnShowView(const ViewArgs& args) override;
};

}  // namespace layer
