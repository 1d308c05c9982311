// The entrust board's reply handlers, registered by the lobby and town
// controllers while their scene is current. A reply that arrives when neither
// listens (the scene was left) still applies what it reports to the player
// state, through the late handlers set when the module loads.
#pragma once

#include <functional>

namespace Veltara {
class G2C_EntrustGetData;
class G2C_EntrustAccomplish;
class G2C_EntrustRefuse;
}  // namespace Veltara

namespace layer {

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

    // Module load and unload.
    static void Load();
    static void Unload();
};

}  // namespace layer
