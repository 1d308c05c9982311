// The alchemist mode of the elf picker: idle elves before busy ones, each
// part by unrounded alchemy attribute; the current alchemist preselected;
// confirm sends the choice, or no key to remove the alchemist. The cards
// of its list are drawn by MetallurgyElfCardHandler (list id 3).
#pragma once

#include <optional>

#include "host/Tavu/Bindable.h"
#include "system/ComWidget/BaseElfCardHandler.h"
#include "system/CommonView/ElfSelMode.h"

namespace layer {

class ElfMetShowWidget;

class MetElfSelHandler : public ElfSelMode {
public:
    static constexpr std::string_view kUpComPath = "prefabs/ui/lianjin/item/select_elf";

    MetElfSelHandler();

    std::optional<int> curAlchemyElfIdx;
    std::optional<int> curSelElfIdx;

    void OnShowView(ElfSelMode& handler, const ViewArgs& extra) override;
    void OnPreOpen() override;
    void OnAftClose() override;
    void OnBgClick() override {}
    void OnElfSelect(int SelIdx) override;
    void OnElfUnSelect(int unSelIdx) override;
    void OnConfirmBtn() override;

    // The handler of the picker now open in this mode; null otherwise.
    [[nodiscard]] static MetElfSelHandler* Current();
    // The frame's upper widget; none once the frame has gone.
    [[nodiscard]] ElfMetShowWidget* Widget() const { return widget_.get(); }

private:
    void SetConfirm(bool enabled);
    Tavu::BoundRef<ElfMetShowWidget> widget_;
};

class MetallurgyElfCardHandler : public BaseElfCardHandler {
public:
    using BaseElfCardHandler::BaseElfCardHandler;
    void OnScrollCellIndex() override;
    bool ElfWorkInOtherPlace() override;
};

}  // namespace layer
