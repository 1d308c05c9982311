// An unlocked handbook entry and its new mark.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "config_tables/cfg.h"

namespace Veltara {
class HandbookEntryData;
}

namespace layer {

struct HandBookEntry;

class HandbookItemData {
public:
    // None when the book row is missing (the store logs it) or the
    // definitions hold no handbook entry for its type and number.
    [[nodiscard]] static std::unique_ptr<HandbookItemData> Create(CfgId bookId, const Veltara::HandbookEntryData* entry);

    HandbookItemData(std::int32_t bookId, const HandBookEntry& cfg, const Veltara::HandbookEntryData* entry);

    // The new mark from the entry; nothing without one.
    void UpdateData(const Veltara::HandbookEntryData* entry);

    std::int32_t CfgID;
    const HandBookEntry* Cfg;
    std::optional<bool> IsNew;
};

}  // namespace layer
