// The entrust board's reply handlers, registered by the lobby and town
// controllers while their scene is current. A reply that arrives when neither
// listens (the scene was left) still applies what it reports to the player
// state, through the late handlers set when the module loads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config_tables/cfg.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class G2C_EntrustGetData;
class G2C_EntrustAccomplish;
class G2C_EntrustRefuse;
}  // namespace Veltara

namespace layer {

class EntrustInfo;

class EntrustController {
public:
    EntrustController() = delete;

    // The argument of OnEntrustAccomplish when level or experience changed:
    // it opens the experience display (an object of this type).
    using LevelUpOpener = std::function<void()>;

    // Replaces the slots, then opens the board.
    static void EntrustGetDataCB(const Veltara::G2C_EntrustGetData& msg);
    // Applies the change block, replaces the slot and fires OnEntrustAccomplish.
    static void EntrustAccomplishCB(const Veltara::G2C_EntrustAccomplish& msg);
    // Replaces the slot, fires OnEntrustRefuse and closes the delivery dialog.
    static void EntrustRefuseCB(const Veltara::G2C_EntrustRefuse& msg);

    // The player-state steps alone, for replies no scene listens to.
    static void EntrustGetDataLate(const Veltara::G2C_EntrustGetData& msg);
    static void EntrustAccomplishLate(const Veltara::G2C_EntrustAccomplish& msg);
    static void EntrustRefuseLate(const Veltara::G2C_EntrustRefuse& msg);

    // What a slot's delivery would hand over.
    struct Delivery {
        std::int64_t lacking = 0;  // still missing of the needed count
        ItemCountMap payItems;     // item id -> count handed over
        std::int64_t total = 0;    // count found
    };
    // The delivery rule for a slot (from 1): a product takes its exact grade
    // first, then each higher grade up to alchemyMaxStar; a material takes its
    // own id, entered even at 0. None, with an error record, for a slot
    // without entrust, entrust row or requested item.
    [[nodiscard]] static std::optional<Delivery> EqualAboveRarityItems(std::int64_t slot);
    // The slot's entrust with its row and requested item; none, with an error
    // record naming the caller, when any of them is missing.
    [[nodiscard]] static const EntrustInfo* Slot(std::int64_t slot, std::string_view who);
    // A product's stars: one full star per grade, then one empty star unless
    // at alchemyMaxStar; empty for any other item.
    [[nodiscard]] static std::string StarRow(const cfg_gen::item_row* item);
    // The id at the slot's position of one of the entrust row's "|" lists
    // (npc, title, desc); none when the list is shorter or the entry no number.
    [[nodiscard]] static std::optional<std::int32_t> ListId(const std::string& list, std::int32_t npcIndex);
    // The entrust's NPC row, or null; the text of the desc row at the slot's
    // position of a list, or "" (either row missing).
    [[nodiscard]] static const cfg_gen::npc_row* NpcOf(const EntrustInfo& info);
    [[nodiscard]] static std::string DescText(const std::string& list, std::int32_t npcIndex);

    // Module load and unload.
    static void Load();
    static void Unload();
};

}  // namespace layer
