// The trigger bus: a numbered event with arguments, delivered synchronously
// to every listener of that number in registration order. The lists are
// walked live: a listener added during a delivery is called in it, and one
// that removes itself makes the listener behind it miss that delivery.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "prepare_require/Delegate.h"
#include "prepare_require/LiveList.h"
#include "prepare_require/Value.h"

namespace layer {

namespace Enum {
// The event numbers. 9, 10, 15 and 16 are shared with the host.
enum class TriggerMgr : int {
    OnSceneLoadedBegin = 9,
    OnSceneLoadedEnd = 10,
    OnViewLoadedBegin = 15,
    OnViewLoadedEnd = 16,
    OnNetDisconnect = 50,
    OnSyncConfig = 80,
    LoginServerLogined = 90,
    ItemsChange = 101,
    ItemGoldChange = 102,
    ItemCrystalChange = 103,
    ItemGoldenKeyChange = 104,
    ItemRainbowKeyChange = 105,
    ItemFurnitureCoinChange = 106,
    DrawShowHideMainUI = 110,
    LobbyViewActiveAdd = 120,
    LobbyViewActiveReduce = 121,
    LobbyViewRefresh = 122,
    LobbyDecorateChange = 123,
    LobbyCamFocus = 124,
    DecoTwinkle = 125,
    SceneNameShowHide = 126,
    BuildPot = 130,
    AddProduction = 131,
    PlantHarvest = 132,
    ElfSelectOk = 133,
    AlchemyElfChange = 140,
    AlchemyFormulaChange = 141,
    RefreshMetallurgyScene = 142,
    RefiningSelectedRefresh = 143,
    RefiningMaterialRefresh = 144,
    RefiningChange = 145,
    ResetRefining = 146,
    MetallurgyChangeMode = 147,
    AlchemyRefiningResult = 148,
    OnTaskAccomplish = 150,
    OnTaskRefuse = 151,
    OnTaskAccept = 152,
    OnMainTaskChange = 153,
    OnTaskChange = 155,
    GatherMapSwitchArea = 160,
    GatherMapClick = 161,
    GatherTeamRefreshItem = 162,
    GatherBtnToggle = 163,
    GatherTeamAddSite = 164,
    GatherTeamRemoveSite = 165,
    CharacterLevelChange = 170,
    HandBookDetailToList = 180,
    AchievementRefresh = 181,
    NurseryElfLevelUp = 183,
    NurseryElfAwake = 184,
    NurseryElfEvolution = 185,
    HandaccountShowDetail = 190,
    TownPlaceDialogClose = 191,
    TownShopRefresh = 193,
    TownShopGoodsRefresh = 194,
    NpcFunctions = 195,
    NpcDialogClose = 196,
    JumpToBegin = 200,
    RedDotRefresh = 210,
    UnlockDecorate = 211,
    MailCloseContent = 220,
    MailRefresh = 221,
    CheckinRefresh = 222,
    CheckinCloseTip = 223,
    OnEntrustAccomplish = 230,
    OnEntrustRefuse = 231,
};

// The event table by name, as it is checked when the bus loads.
struct TriggerEntry {
    std::string_view name;
    TriggerMgr id;
};
extern const std::array<TriggerEntry, 66> kTriggerTable;
}  // namespace Enum

// One listener: a callback, bound to its target when it has one.
class TriggerItem {
public:
    using Callback = Delegate<void(const Values&)>;
    Callback callback;
    [[nodiscard]] const void* target() const { return callback.Target(); }
};

class TriggerMgr {
public:
    using Callback = TriggerItem::Callback;

    // Appends a listener (the number is not checked; duplicates are called
    // once per registration). An empty callback is refused with an error record.
    static void AddTrigger(int id, Callback callback);
    // Removes the first listener with the same function and target.
    static void RemoveTrigger(int id, const Callback& callback);
    // Removes every listener of that target under every number (null: every
    // listener without a target) and logs the count.
    static void RemoveTriggerByTarget(const void* target);
    // Delivers to the listeners of that number; a number without a list is
    // ignored. A listener's error ends the delivery and reaches the caller.
    static void Trigger(int id, const Values& args = {});

    static void AddTrigger(Enum::TriggerMgr id, Callback callback) { AddTrigger(static_cast<int>(id), callback); }
    static void RemoveTrigger(Enum::TriggerMgr id, const Callback& callback) {
        RemoveTrigger(static_cast<int>(id), callback);
    }
    static void Trigger(Enum::TriggerMgr id, const Values& args = {}) { Trigger(static_cast<int>(id), args); }

    // Listeners of a number; null when the number has no list.
    [[nodiscard]] static const LiveList<TriggerItem>* ListOf(int id);

    // Reports, at error level, each number that the table holds a second time.
    static void CheckRepeated(std::span<const Enum::TriggerEntry> table);

    // Module load (the four host lists and the table check) and unload.
    static void Load();
    static void Unload();
};

// The argument at a position of a delivery; absent beyond the last one, so a
// listener may read more arguments than the trigger passed.
[[nodiscard]] inline const Value& TriggerArg(const Values& args, std::size_t index) {
    static const Value absent;
    return index < args.size() ? args[index] : absent;
}

}  // namespace layer
