// How many pots of one range of pot ids stand placed, and how many may.
#pragma once

#include <cstdint>
#include <string>

namespace layer {

class CulturePotPutInfo {
public:
    CulturePotPutInfo(std::int64_t curPutNum, std::int32_t begainId, std::int32_t endId)
        : CurPutNum(curPutNum), BegainId(begainId), EndId(endId) {}

    void UpdatePotPutNum(std::int64_t count) { CurPutNum = count; }
    // BegainId <= id <= EndId.
    [[nodiscard]] bool Contain(std::int64_t potId) const { return BegainId <= potId && potId <= EndId; }
    // The leading conditions of the first pot's row that the player meets.
    void MaxNumRefresh();
    // "CurPutNum/MaxPutNum".
    [[nodiscard]] std::string NumString() const;

    std::int64_t CurPutNum;
    std::int32_t BegainId;
    std::int32_t EndId;
    std::int64_t MaxPutNum = 0;
};

}  // namespace layer
