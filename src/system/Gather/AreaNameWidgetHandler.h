// The gathering area's name plate in the prepare dialog: the area's name, a
// level-up tip while the player can pay for the next level, and a tap that
// opens the area's detail dialog. It keeps the area type and reads the
// record from the player state on each call, so a reply that replaces the
// record never leaves it pointing at an old one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/ComWidget/LeveledNameHandler.h"

namespace layer {

class GatherAreaInfo;

class AreaNameWidgetHandler : public LeveledNameHandler {
public:
    explicit AreaNameWidgetHandler(const GatherAreaInfo* areaInfo = nullptr);

    using LeveledNameHandler::RefreshData;
    void RefreshData(const GatherAreaInfo* areaInfo);

    [[nodiscard]] bool CanShow() override;
    [[nodiscard]] bool CanLvUp() override;
    [[nodiscard]] std::string NameLabel() override;
    void OnBtnClick() override;

    // The record shown now, or null.
    [[nodiscard]] const GatherAreaInfo* areaInfo() const;
    [[nodiscard]] std::optional<std::int32_t> areaType() const { return areaType_; }

private:
    std::optional<std::int32_t> areaType_;
};

}  // namespace layer
