/*
 * Keeps the sorted list of elf keys behind the roster and handles the server's replies to growth
 * requests. The land, order and mode setters each store one criterion and rebuild the list through
 * ResetSort, which does nothing until all three are present. A reply goes through fixed steps: its
 * change block is applied to the player's data, a trigger tells the listeners, and the result
 * dialog opens. All state is static and outlives any one roster, so it is cleared when the roster
 * starts, when it stops and when the module unloads.
 */
#include "system/Nursery/NurseryController.h"

#include <algorithm>

#include "cfg_msg/fairy.pb.h"
#include "client/nursery.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/ElfCardItem.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Nursery/ElfDetailController.h"
#include "system/Nursery/ElfGrowUp.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"

namespace layer {

namespace {
namespace Mode = Enum::ElfController::SortMode;
namespace Atr = Enum::GameDefineData::Attribute;

// The attribute a mode's cards show; none for the level and rarity modes.
std::optional<std::int64_t> AttributeOf(std::int32_t mode) {
    switch (mode) {
        case Mode::Metallury: return Atr::Metallurgy;
        case Mode::Cultivate: return Atr::Cultivate;
        case Mode::Gather: return Atr::Gather;
        case Mode::Lucky: return Atr::Lucky;
        default: return std::nullopt;
    }
}

bool OfLand(const ElfInfo& elf, std::int64_t land) {
    // An elf can belong to two lands and then appears under both tabs. One without a fairy row
    // matches no land and is listed only when no land filter applies.
    return elf.Cfg && (elf.Cfg->sort1() == land || elf.Cfg->sort2() == land);
}

void ApplyChange(const Veltara::ChangeData* block) {
    if (GameData::Player && block) GameData::Player->ChangeData(block);
}

template <typename T>
void OpenResult(ElfGrowUpBase::Args args) {
    if (UIManager::Ins) UIManager::Ins->OpenDialog<T>(ViewArgs::Of(args));
}
}  // namespace

void NurseryController::Awake() {
    // The roster must supply its order, land and mode after this call, since whatever was set
    // earlier is dropped here.
    Clear();
    MessageMgr::Register(Enum::Opcode::G2C_ElfLevelUp, MessageMgr::Handler<&NurseryController::ElfLevelUpCB>());
    MessageMgr::Register(Enum::Opcode::G2C_ElfAwake, MessageMgr::Handler<&NurseryController::ElfAwakeCB>());
    MessageMgr::Register(Enum::Opcode::G2C_ElfEvolution, MessageMgr::Handler<&NurseryController::ElfEvolutionCB>());
}

void NurseryController::OnDestroy() {
    Clear();
    MessageMgr::Unregister(Enum::Opcode::G2C_ElfLevelUp, MessageMgr::Handler<&NurseryController::ElfLevelUpCB>());
    MessageMgr::Unregister(Enum::Opcode::G2C_ElfAwake, MessageMgr::Handler<&NurseryController::ElfAwakeCB>());
    MessageMgr::Unregister(Enum::Opcode::G2C_ElfEvolution, MessageMgr::Handler<&NurseryController::ElfEvolutionCB>());
}

void NurseryController::Clear() {
    Elfs.reset();
    ShowAttribute.reset();
    LastSortSpeciality.reset();
    LastSortOrder.reset();
    LastSortMode.reset();
}

void NurseryController::ElfsSortSpeciality(std::int64_t speciality) {
    // An empty optional equals no value, so the first call after Clear gets through whatever it
    // passes; the same holds for the other two setters.
    if (LastSortSpeciality == speciality) return;
    LastSortSpeciality = speciality;
    ResetSort();
}

void NurseryController::ElfsSortOrder(bool order) {
    if (LastSortOrder == order) return;
    LastSortOrder = order;
    ResetSort();
}

void NurseryController::ElfsSortMode(std::int32_t mode) {
    if (LastSortMode == mode) return;
    LastSortMode = mode;
    ShowAttribute = AttributeOf(mode);
    ResetSort();
}

// Attribute keys keep their fraction, so two elves whose cards both show 13 are still ordered if
// their values are 12.3 and 12.8.
double NurseryController::SortKey(const ElfInfo& elf, std::int32_t mode) {
    switch (mode) {
        case Mode::Level: return static_cast<double>(elf.Level);
        case Mode::Rarity: return elf.Cfg ? elf.Cfg->rarity() : 0;
        default: break;
    }
    // Level and rarity have returned above, so a mode without an attribute here is an unknown one.
    const std::optional<std::int64_t> attribute = AttributeOf(mode);
    if (!attribute) {
        LogError("NurseryController.SortKey: no sort mode", mode, "; elves keep key 0");
        return 0;
    }
    // The panel value before the ceiling the cards show; none (recorded by
    // the record) counts as 0.
    const auto panel = elf.ElfPanelProperty(*attribute);
    return panel ? panel->value : 0;
}

// Only the key comparison follows the order setting. Two elves with key 5 and fairy ids 101 and
// 102 come out as 101, 102 in both orders. The elf key settles what remains, so the result does
// not depend on std::sort, which is not stable.
bool NurseryController::Before(const Keyed& a, const Keyed& b, bool largerFirst) {
    if (a.key != b.key) return largerFirst ? a.key > b.key : a.key < b.key;
    if (a.fairyId != b.fairyId) return a.fairyId < b.fairyId;
    return a.elfKey < b.elfKey;
}

void NurseryController::ResetSort() {
    // Leaves Elfs as it was, which after Clear means no list at all.
    if (!LastSortSpeciality || !LastSortOrder || !LastSortMode) return;
    const std::int64_t land = *LastSortSpeciality;
    // The roster's tab for all elves passes 5, which falls outside the range and so switches the
    // filter off.
    const bool filtered = land >= 1 && land <= 4;
    std::vector<Keyed> keyed;
    // Without player data the list ends up empty rather than absent, so the roster shows its empty
    // state instead of skipping the refresh.
    if (GameData::Player) {
        keyed.reserve(GameData::Player->ElfDic.size());
        for (const auto& [key, elf] : GameData::Player->ElfDic) {
            if (!elf || (filtered && !OfLand(*elf, land))) continue;
            // Each key once: an attribute key is a computation, not a field.
            keyed.push_back({SortKey(*elf, *LastSortMode), elf->Cfg ? elf->Cfg->id() : 0, key});
        }
    }
    const bool largerFirst = *LastSortOrder;
    std::sort(keyed.begin(), keyed.end(),
              [largerFirst](const Keyed& a, const Keyed& b) { return Before(a, b, largerFirst); });
    // Keys are kept rather than record pointers, so an elf that leaves the map later is found
    // missing by ElfAt instead of leaving a dangling pointer.
    std::vector<std::uint32_t> list;
    list.reserve(keyed.size());
    for (const Keyed& k : keyed) list.push_back(k.elfKey);
    Elfs = std::move(list);
}

std::int64_t NurseryController::GetElfIdx(std::uint32_t elfKey) {
    if (!Elfs) return 0;
    auto it = std::find(Elfs->begin(), Elfs->end(), elfKey);
    return it == Elfs->end() ? 0 : std::int64_t(it - Elfs->begin()) + 1;
}

ElfInfo* NurseryController::ElfAt(std::int64_t idx) {
    if (!Elfs || idx < 1 || idx > std::int64_t(Elfs->size()) || !GameData::Player) return nullptr;
    // Position 1 is element 0. The record is looked up on each call, so the caller gets what the
    // map holds at that moment.
    auto it = GameData::Player->ElfDic.find((*Elfs)[std::size_t(idx - 1)]);
    return it == GameData::Player->ElfDic.end() ? nullptr : it->second.get();
}

void NurseryController::ElfLevelUpCB(const Veltara::G2C_ElfLevelUp& msg) {
    LogWarning("NurseryController.ElfLevelUpCB", tableToStr(msg));
    // Must come before the result opens, because ElfGrowUpLevel works out the old level as the
    // current one minus the rise. For a rise from 15 to 25 with the change not yet applied, it
    // would show 5 and 15.
    if (msg.has_changedata()) ApplyChange(&msg.changedata());
    TriggerMgr::Trigger(Enum::TriggerMgr::NurseryElfLevelUp,
                        {Value(std::int64_t(msg.elfkey())), Value(std::int64_t(msg.uplevel()))});
    OpenResult<ElfGrowUpLevel>({ElfGrowUpBase::ShowType::LevelUp, msg.elfkey(), msg.uplevel()});
}

void NurseryController::ElfAwakeCB(const Veltara::G2C_ElfAwake& msg) {
    LogWarning("NurseryController.ElfAwakeCB", tableToStr(msg));
    if (msg.has_changedata()) ApplyChange(&msg.changedata());
    TriggerMgr::Trigger(Enum::TriggerMgr::NurseryElfAwake, {Value(std::int64_t(msg.elfkey()))});
    // The step is fixed at 1, and ElfGrowUpAwaken subtracts it to get the former stage.
    OpenResult<ElfGrowUpAwaken>({ElfGrowUpBase::ShowType::Awake, msg.elfkey(), 1});
}

void NurseryController::ElfEvolutionCB(const Veltara::G2C_ElfEvolution& msg) {
    LogWarning("NurseryController.ElfEvolutionCB", tableToStr(msg));
    if (msg.has_changedata()) ApplyChange(&msg.changedata());
    ElfInfo* elf = nullptr;
    // Looked up after the change block, so the detail dialog's controller is pointed at the record
    // the map holds now, or at null if the key is gone.
    if (GameData::Player)
        if (auto it = GameData::Player->ElfDic.find(msg.elfkey()); it != GameData::Player->ElfDic.end())
            elf = it->second.get();
    ElfDetailController::ElfInfo = elf;
    // Carries the fairy ids before and after, not the elf key as the other two triggers do.
    TriggerMgr::Trigger(Enum::TriggerMgr::NurseryElfEvolution,
                        {Value(std::int64_t(msg.beforecfgid())), Value(std::int64_t(msg.aftercfgid()))});
    OpenResult<ElfGrowUpEvolution>({ElfGrowUpBase::ShowType::Evolution, msg.elfkey(), 0});
}

void NurseryController::ElfLevelUpLate(const Veltara::G2C_ElfLevelUp& msg) {
    LogWarning("NurseryController.ElfLevelUpLate: the roster has closed; the change block only", tableToStr(msg));
    if (msg.has_changedata()) ApplyChange(&msg.changedata());
}

void NurseryController::ElfAwakeLate(const Veltara::G2C_ElfAwake& msg) {
    LogWarning("NurseryController.ElfAwakeLate: the roster has closed; the change block only", tableToStr(msg));
    if (msg.has_changedata()) ApplyChange(&msg.changedata());
}

void NurseryController::ElfEvolutionLate(const Veltara::G2C_ElfEvolution& msg) {
    LogWarning("NurseryController.ElfEvolutionLate: the roster has closed; the change block only", tableToStr(msg));
    if (msg.has_changedata()) ApplyChange(&msg.changedata());
}

namespace {
// The card source takes functions, so this wraps the variable and returns its value at the time of
// each call.
std::optional<std::int64_t> CardAttribute() { return NurseryController::ShowAttribute; }

void Load() {
    // The nursery's cards (list id 2) read the roster's list and attribute.
    ElfCardItem::SetNurserySource({&NurseryController::ElfAt, &CardAttribute});
    MessageMgr::SetLateHandler<&NurseryController::ElfLevelUpLate>(Enum::Opcode::G2C_ElfLevelUp);
    MessageMgr::SetLateHandler<&NurseryController::ElfAwakeLate>(Enum::Opcode::G2C_ElfAwake);
    MessageMgr::SetLateHandler<&NurseryController::ElfEvolutionLate>(Enum::Opcode::G2C_ElfEvolution);
}
void Unload() {
    // Undoes Load: the empty source and the default callbacks replace this module's functions, so
    // neither the cards nor the message manager still points at them.
    ElfCardItem::SetNurserySource({});
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_ElfLevelUp, MessageMgr::Callback());
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_ElfAwake, MessageMgr::Callback());
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_ElfEvolution, MessageMgr::Callback());
    NurseryController::Clear();
}
}  // namespace
LAYER_MODULE("system/Nursery/NurseryController", &Load, &Unload);

}  // namespace layer
