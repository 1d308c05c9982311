/*
 * Keeps listeners in one process-wide map from event number to listener list, and delivers an
 * event by walking the list of its number. AddTrigger makes a list on demand; the two removal
 * methods empty lists but leave them in the map, so a number once used keeps its list until
 * Unload. Trigger and ListOf only look numbers up and do not create lists. The enum overloads in
 * the header cast to int and end here, so raw host numbers and named events share the same lists.
 * Load checks the event table for repeated numbers, but nothing compares the numbers passed to
 * AddTrigger or Trigger with that table.
 */
#include "util/tavu/TriggerMgr.h"

#include <map>
#include <set>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace Enum {
// CheckRepeated sees only what is listed here, so a new enumerator needs a row as well and the
// array size raised in both the header and this definition. With too few rows the array would
// still compile, its tail filled with empty names and number 0. C++ lets two enumerators share a
// value, so a clash such as two events numbered 101 shows up only through this table.
const std::array<TriggerEntry, 66> kTriggerTable = {{
    TriggerEntry{"OnSceneLoadedBegin", TriggerMgr::OnSceneLoadedBegin},
    TriggerEntry{"OnSceneLoadedEnd", TriggerMgr::OnSceneLoadedEnd},
    TriggerEntry{"OnViewLoadedBegin", TriggerMgr::OnViewLoadedBegin},
    TriggerEntry{"OnViewLoadedEnd", TriggerMgr::OnViewLoadedEnd},
    TriggerEntry{"OnNetDisconnect", TriggerMgr::OnNetDisconnect},
    TriggerEntry{"OnSyncConfig", TriggerMgr::OnSyncConfig},
    TriggerEntry{"LoginServerLogined", TriggerMgr::LoginServerLogined},
    TriggerEntry{"ItemsChange", TriggerMgr::ItemsChange},
    TriggerEntry{"ItemGoldChange", TriggerMgr::ItemGoldChange},
    TriggerEntry{"ItemCrystalChange", TriggerMgr::ItemCrystalChange},
    TriggerEntry{"ItemGoldenKeyChange", TriggerMgr::ItemGoldenKeyChange},
    TriggerEntry{"ItemRainbowKeyChange", TriggerMgr::ItemRainbowKeyChange},
    TriggerEntry{"ItemFurnitureCoinChange", TriggerMgr::ItemFurnitureCoinChange},
    TriggerEntry{"DrawShowHideMainUI", TriggerMgr::DrawShowHideMainUI},
    TriggerEntry{"LobbyViewActiveAdd", TriggerMgr::LobbyViewActiveAdd},
    TriggerEntry{"LobbyViewActiveReduce", TriggerMgr::LobbyViewActiveReduce},
    TriggerEntry{"LobbyViewRefresh", TriggerMgr::LobbyViewRefresh},
    TriggerEntry{"LobbyDecorateChange", TriggerMgr::LobbyDecorateChange},
    TriggerEntry{"LobbyCamFocus", TriggerMgr::LobbyCamFocus},
    TriggerEntry{"DecoTwinkle", TriggerMgr::DecoTwinkle},
    TriggerEntry{"SceneNameShowHide", TriggerMgr::SceneNameShowHide},
    TriggerEntry{"BuildPot", TriggerMgr::BuildPot},
    TriggerEntry{"AddProduction", TriggerMgr::AddProduction},
    TriggerEntry{"PlantHarvest", TriggerMgr::PlantHarvest},
    TriggerEntry{"ElfSelectOk", TriggerMgr::ElfSelectOk},
    TriggerEntry{"AlchemyElfChange", TriggerMgr::AlchemyElfChange},
    TriggerEntry{"AlchemyFormulaChange", TriggerMgr::AlchemyFormulaChange},
    TriggerEntry{"RefreshMetallurgyScene", TriggerMgr::RefreshMetallurgyScene},
    TriggerEntry{"RefiningSelectedRefresh", TriggerMgr::RefiningSelectedRefresh},
    TriggerEntry{"RefiningMaterialRefresh", TriggerMgr::RefiningMaterialRefresh},
    TriggerEntry{"RefiningChange", TriggerMgr::RefiningChange},
    TriggerEntry{"ResetRefining", TriggerMgr::ResetRefining},
    TriggerEntry{"MetallurgyChangeMode", TriggerMgr::MetallurgyChangeMode},
    TriggerEntry{"AlchemyRefiningResult", TriggerMgr::AlchemyRefiningResult},
    TriggerEntry{"OnTaskAccomplish", TriggerMgr::OnTaskAccomplish},
    TriggerEntry{"OnTaskRefuse", TriggerMgr::OnTaskRefuse},
    TriggerEntry{"OnTaskAccept", TriggerMgr::OnTaskAccept},
    TriggerEntry{"OnMainTaskChange", TriggerMgr::OnMainTaskChange},
    TriggerEntry{"OnTaskChange", TriggerMgr::OnTaskChange},
    TriggerEntry{"GatherMapSwitchArea", TriggerMgr::GatherMapSwitchArea},
    TriggerEntry{"GatherMapClick", TriggerMgr::GatherMapClick},
    TriggerEntry{"GatherTeamRefreshItem", TriggerMgr::GatherTeamRefreshItem},
    TriggerEntry{"GatherBtnToggle", TriggerMgr::GatherBtnToggle},
    TriggerEntry{"GatherTeamAddSite", TriggerMgr::GatherTeamAddSite},
    TriggerEntry{"GatherTeamRemoveSite", TriggerMgr::GatherTeamRemoveSite},
    TriggerEntry{"CharacterLevelChange", TriggerMgr::CharacterLevelChange},
    TriggerEntry{"HandBookDetailToList", TriggerMgr::HandBookDetailToList},
    TriggerEntry{"AchievementRefresh", TriggerMgr::AchievementRefresh},
    TriggerEntry{"NurseryElfLevelUp", TriggerMgr::NurseryElfLevelUp},
    TriggerEntry{"NurseryElfAwake", TriggerMgr::NurseryElfAwake},
    TriggerEntry{"NurseryElfEvolution", TriggerMgr::NurseryElfEvolution},
    TriggerEntry{"HandaccountShowDetail", TriggerMgr::HandaccountShowDetail},
    TriggerEntry{"TownPlaceDialogClose", TriggerMgr::TownPlaceDialogClose},
    TriggerEntry{"TownShopRefresh", TriggerMgr::TownShopRefresh},
    TriggerEntry{"TownShopGoodsRefresh", TriggerMgr::TownShopGoodsRefresh},
    TriggerEntry{"NpcFunctions", TriggerMgr::NpcFunctions},
    TriggerEntry{"NpcDialogClose", TriggerMgr::NpcDialogClose},
    TriggerEntry{"JumpToBegin", TriggerMgr::JumpToBegin},
    TriggerEntry{"RedDotRefresh", TriggerMgr::RedDotRefresh},
    TriggerEntry{"UnlockDecorate", TriggerMgr::UnlockDecorate},
    TriggerEntry{"MailCloseContent", TriggerMgr::MailCloseContent},
    TriggerEntry{"MailRefresh", TriggerMgr::MailRefresh},
    TriggerEntry{"CheckinRefresh", TriggerMgr::CheckinRefresh},
    TriggerEntry{"CheckinCloseTip", TriggerMgr::CheckinCloseTip},
    TriggerEntry{"OnEntrustAccomplish", TriggerMgr::OnEntrustAccomplish},
    TriggerEntry{"OnEntrustRefuse", TriggerMgr::OnEntrustRefuse},
}};
}  // namespace Enum

namespace {
// The map is built on first use, so a listener can be added before Load has run.
std::map<int, LiveList<TriggerItem>>& lists() {
    // A std::map: a list stays where it is while a delivery walks it, even
    // when a listener makes the list of another number.
    static std::map<int, LiveList<TriggerItem>> m;
    return m;
}
}  // namespace

// Registering before Load is allowed, since Load keeps the listeners already in a list.
void TriggerMgr::AddTrigger(int id, Callback callback) {
    // The refusal comes before the map is touched, so an empty callback leaves no empty list
    // behind for its number.
    if (!callback) {
        LogError("TriggerMgr.AddTrigger error, callback is nil", id);
        return;
    }
    lists()[id].Append(TriggerItem{callback});
}

// Two failures are told apart by their records: the number has no list at all, or the list holds
// no matching callback. Neither changes anything.
void TriggerMgr::RemoveTrigger(int id, const Callback& callback) {
    auto it = lists().find(id);
    if (it == lists().end()) {
        LogError("TriggerMgr.RemoveTrigger error,_list not exists", id);
        return;
    }
    const std::size_t before = it->second.size();
    // The target narrows the search and the predicate then compares the whole callback, so another
    // function bound to the same target stays registered.
    it->second.RemoveFirstOf(callback.Target(), [&](const TriggerItem& item) { return item.callback == callback; });
    const std::size_t after = it->second.size();
    // One removal turns a size of 3 into 2, and 2 + 1 equals 3, so nothing is logged. Without a
    // match both sizes are 3 and the record is written. Adding to the later size, rather than
    // subtracting from the earlier one, keeps the unsigned arithmetic from wrapping when the list
    // was already empty.
    if (after + 1 != before)
        LogError("TriggerMgr.RemoveTrigger error, _callback not exists", id, "size:", before, after);
}

// Goes through the lists of every number, so an object can drop its listeners without knowing
// which events it registered for. Two listeners under 101 and one under 160 are logged as 3; a
// target with none is logged as 0 and is no error.
void TriggerMgr::RemoveTriggerByTarget(const void* target) {
    std::size_t removed = 0;
    for (auto& [id, list] : lists())
        removed += list.RemoveAllOf(target, [](const TriggerItem&) { return true; });
    LogInfo("RemoveTriggerByTarget count:", removed);
}

// Each listener receives the same argument list by const reference. Delivery is finished when this
// returns, so the caller's arguments need to live only as long as the call.
void TriggerMgr::Trigger(int id, const Values& args) {
    auto it = lists().find(id);
    if (it == lists().end()) return;
    it->second.Walk([&](const TriggerItem& item) { item.callback(args); });
}

// Null means that no list was made for the number; a list whose listeners have all been removed is
// returned as an empty one. The pointer refers to the map's own entry and must not be used after
// Unload.
const LiveList<TriggerItem>* TriggerMgr::ListOf(int id) {
    auto it = lists().find(id);
    return it == lists().end() ? nullptr : &it->second;
}

void TriggerMgr::CheckRepeated(std::span<const Enum::TriggerEntry> table) {
    std::set<int> seen;
    for (const auto& entry : table) {
        const int id = static_cast<int>(entry.id);
        // The insertion reports false when the number is already in the set. A number held three
        // times therefore gives two records, and the check goes on to the end of the table.
        if (!seen.insert(id).second) LogError("error: type repeated", id);
    }
}

void TriggerMgr::Load() {
    for (auto id : {Enum::TriggerMgr::OnSceneLoadedBegin, Enum::TriggerMgr::OnSceneLoadedEnd,
                    Enum::TriggerMgr::OnViewLoadedBegin, Enum::TriggerMgr::OnViewLoadedEnd})
        lists()[static_cast<int>(id)];
    CheckRepeated(Enum::kTriggerTable);
}

// Drops all listeners together with the four lists made by Load, so a later Load starts from an
// empty map.
void TriggerMgr::Unload() { lists().clear(); }

}  // namespace layer

LAYER_MODULE("util/tavu/TriggerMgr", &layer::TriggerMgr::Load, &layer::TriggerMgr::Unload);
