// One area of the decoration list: its workshop row and the decoration that
// stood there when the list was built.
#pragma once

#include <cstdint>

#include "cfg_msg/item.pb.h"
#include "cfg_msg/workshop.pb.h"
#include "config_tables/cfg.h"

namespace layer {

struct DecorateStruct {
    const cfg_gen::workshop_row* workshopCfg = nullptr;
    std::int32_t decorateId = 0;

    // The item row of the standing decoration; null (with the store's record) when it has none.
    [[nodiscard]] const cfg_gen::item_row* DecorateItemCfg() const { return _cfg.get_item(decorateId); }
};

}  // namespace layer
