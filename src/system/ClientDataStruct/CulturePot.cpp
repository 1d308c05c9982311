/*
 * Turns a pot entry into a row, planting positions, a crop queue and a tending elf, and tests the
 * crops against the server clock. UpdateData rebuilds positions, elf link and queue whenever it
 * accepts an entry. The pot registers itself with its elf as holder of the in-work test, so a
 * question put to the elf comes back to IsElfInWork, which looks for a growing crop. Elf is a
 * plain pointer into the player's elves, so ForgetElf has to run before that elf is destroyed.
 */
#include "system/ClientDataStruct/CulturePot.h"

#include "cfg_msg/plant.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Data/GameData.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/qz.h"

namespace layer {

// Production -------------------------------------------------------------------

CulturePot::Production::Production(CulturePot* pot, const Veltara::CultureCropData* entry) { UpdateData(pot, entry); }

void CulturePot::Production::UpdateData(CulturePot* pot, const Veltara::CultureCropData* entry) {
    culturePot = pot;
    // The pot link is set before this test, so a crop of plant id 0 still knows its pot, while a
    // new record's times stay absent.
    if (!entry || entry->cfgid() == 0) return;
    Cfg = _cfg.get_plant(entry->cfgid());
    PosIdx = entry->posidxinpot();
    StartTime = entry->starttime();
    OverTime = entry->overtime();
}

bool CulturePot::Production::IsForzen() const { return OverTime && *OverTime == -1; }

bool CulturePot::Production::IsMature() const {
    return OverTime && !IsForzen() && TimeUtil::GetServerSecond() >= *OverTime;
}

bool CulturePot::Production::IsGrowing() const {
    if (!OverTime || !StartTime || IsForzen()) return false;
    const std::int64_t now = TimeUtil::GetServerSecond();
    // Both ends count: with start 40 and over 100, second 100 passes this test and IsMature alike.
    return *StartTime <= now && now <= *OverTime;
}

bool CulturePot::Production::IsSpeededUp() const { return OverTime && *OverTime == 0 && *StartTime < *OverTime; }

bool CulturePot::Production::IsConvertedEffortVa() const {
    return OverTime && *OverTime == 0 && *StartTime == *OverTime;
}

// CulturePot -------------------------------------------------------------------

CulturePot::CulturePot(const Veltara::CulturePotData* entry) { UpdateData(entry); }

CulturePot::~CulturePot() {
    if (Elf) Elf->UnRegisterElfInWorkCall(this);
}

void CulturePot::UpdateData(const Veltara::CulturePotData* entry) {
    if (!entry || entry->cfgid() == 0) return;
    Cfg = _cfg.get_pot(entry->cfgid());

    PlantPosArr.clear();
    if (Cfg) {
        for (const std::string& group : split(Cfg->plant_pos(), '&')) {
            const auto numbers = qz::GetNumberArrayFromString(group);
            // A coordinate that is missing or not a number counts as 0.
            const double x = numbers.size() > 0 ? numbers[0].value_or(0) : 0;
            const double y = numbers.size() > 1 ? numbers[1].value_or(0) : 0;
            PlantPosArr.push_back({x, y, 0});
        }
    }

    if (Elf) {
        // Released before the new lookup, so key 0 or an unknown key leaves the pot without an elf
        // and the old elf without this pot's test.
        Elf->UnRegisterElfInWorkCall(this);
        Elf = nullptr;
    }
    if (entry->elfkey() != 0) {
        auto& elves = GameData::Player->ElfDic;
        auto found = elves.find(entry->elfkey());
        if (found == elves.end()) {
            LogError("CulturePot: the player has no elf of key", entry->elfkey());
        } else {
            Elf = found->second.get();
            // The test is bound to this pot's address, so the pot must stay in place and
            // unregister before it goes away.
            Elf->RegisterElfInWorkCall(ElfInWorkTest::Bind<&CulturePot::IsElfInWork>(this), this);
        }
    }

    // Pointers handed out earlier by GetPlantInfo or MaturePlantArr are invalid from here on.
    Productions.clear();
    Productions.reserve(std::size_t(entry->corps_size()));
    for (const auto& crop : entry->corps()) Productions.emplace_back(this, &crop);
}

std::optional<CulturePot::PlantAt> CulturePot::GetPlantInfo(std::int64_t position) const {
    for (std::size_t i = 0; i < Productions.size(); ++i)
        if (Productions[i].PosIdx && *Productions[i].PosIdx == position) return PlantAt{i + 1, &Productions[i]};
    return std::nullopt;
}

std::optional<std::size_t> CulturePot::GetCurGrowingPlantIdx() const {
    for (std::size_t i = 0; i < Productions.size(); ++i)
        if (Productions[i].IsGrowing()) return i + 1;
    return std::nullopt;
}

std::vector<const CulturePot::Production*> CulturePot::MaturePlantArr() const {
    std::vector<const Production*> out;
    for (const Production& p : Productions)
        if (p.IsMature()) out.push_back(&p);
    return out;
}

bool CulturePot::CanHarvest() const {
    for (const Production& p : Productions)
        if (p.IsMature()) return true;
    return false;
}

std::optional<bool> CulturePot::IsElfInWork(const ElfInfo& elf) const {
    if (&elf != Elf) {
        LogError("elf is unmatch");
        return std::nullopt;
    }
    return GetCurGrowingPlantIdx().has_value();
}

void CulturePot::ForgetElf(ElfInfo* elf) {
    if (elf && Elf == elf) {
        Elf->UnRegisterElfInWorkCall(this);
        Elf = nullptr;
    }
}

}  // namespace layer
