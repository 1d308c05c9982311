// An item id and a count: the element of every reward and item list.
#pragma once

#include <cstdint>
#include <map>

namespace layer {

struct ItemIdNumStruct {
    ItemIdNumStruct(std::int32_t id, std::int64_t count) : itemId(id), num(count) {}
    std::int32_t itemId;
    std::int64_t num;
    friend bool operator==(const ItemIdNumStruct&, const ItemIdNumStruct&) = default;
};

// A gains tally: id (item, fairy row or formula) to the amount gained.
using DropData = std::map<std::int32_t, std::int64_t>;
// Item id to count: refining materials and the maps of the drop rules.
using ItemCountMap = std::map<std::int32_t, std::int64_t>;

}  // namespace layer
