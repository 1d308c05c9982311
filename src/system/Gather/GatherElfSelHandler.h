// The gathering mode of the elf picker: the team for one area. It lists the
// elves of the area's land (idle before busy, each by the gather value shown,
// highest first), preselects the area's last team, keeps the selection up to
// the area's team size, shows the team's gold cost on the consumption button
// and sends the start request. GatherElfCardHandler draws the cards of that
// list (list id 2).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "system/ComWidget/BaseElfCardHandler.h"
#include "system/CommonView/ElfSelMode.h"

namespace layer {

class GatherAreaInfo;

class GatherElfSelHandler : public ElfSelMode {
public:
    static constexpr const char* kConsumeLabel = "探索";

    GatherElfSelHandler();

    // The area prepared, by type: its record is looked up when used.
    std::optional<std::int32_t> areaType;
    // Entries of the picker's ElfList (from 1), in the order selected.
    std::vector<int> selectedElfIdxArr;
    // The entry selected last, which alone shows the current-selection frame.
    std::optional<int> selectIdx;

    // The area's record now; null when there is none.
    [[nodiscard]] GatherAreaInfo* AreaInfo() const;
    // The land an elf is valued on here: the area's, or its own main land
    // in an area without one.
    [[nodiscard]] std::int64_t LandUsed(const ElfInfo& elf) const;
    [[nodiscard]] bool IsSelected(int idx) const;

    void OnShowView(ElfSelMode& handler, const ViewArgs& extra) override;
    void OnPreOpen() override;
    void OnAftClose() override;
    std::optional<bool> BgSettings(bool isOpen) override;
    void OnElfSelect(int SelIdx) override;
    void OnElfUnSelect(int unSelIdx) override;
    void OnConfirmBtn() override;
    void OnCloseBtn() override;

    // The gold the selected team costs.
    [[nodiscard]] std::int64_t GatherConsum() const;
    void ConsumptionBtnRefresh();

private:
    void RefreshCard(int idx);
};

class GatherElfCardHandler : public BaseElfCardHandler {
public:
    using BaseElfCardHandler::BaseElfCardHandler;
    static std::shared_ptr<BaseElfCardHandler> Make(BaseElfCardItem* card, const layer::ElfInfo* elf);

    void OnScrollCellIndex() override;
    // Only the busy tip blocks a click in this mode.
    bool CanCardClick() override;
    void DefaultClick() override;
    // Not idle and not one of the area's team.
    bool ElfWorkInOtherPlace() override;

private:
    [[nodiscard]] static GatherElfSelHandler* Mode();
};

}  // namespace layer
