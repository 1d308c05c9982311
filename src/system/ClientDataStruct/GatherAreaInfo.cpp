/*
 * Holds a gathering area's row, cost lists, times and group of elves, and acts as the in-work
 * holder for that group. UpdateData releases the old group before it registers the new one, so an
 * elf left out of the entry no longer points here. ElfArr holds plain pointers into the player's
 * elves, so ForgetElf must run before a member is destroyed.
 */
#include "system/ClientDataStruct/GatherAreaInfo.h"

#include <algorithm>

#include "cfg_msg/area.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/Data/GameData.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"

namespace layer {

namespace {

std::vector<double> Numbers(const std::string& text) {
    std::vector<double> out;
    // An unreadable number becomes 0 instead of being dropped, so later numbers keep their
    // positions.
    for (const auto& n : qz::GetNumberArrayFromString(text)) out.push_back(n.value_or(0));
    return out;
}

}  // namespace

GatherAreaInfo::GatherAreaInfo(const Veltara::GatherAreaData* entry) { UpdateData(entry); }

GatherAreaInfo::~GatherAreaInfo() {
    for (ElfInfo* elf : ElfArr) elf->UnRegisterElfInWorkCall(this);
}

void GatherAreaInfo::UpdateData(const Veltara::GatherAreaData* entry) {
    if (!entry) return;
    Type = entry->type();
    // An entry of area id 0 keeps the previous row and cost lists, while the group and times are
    // still replaced.
    if (entry->cfgid() != 0) {
        Cfg = _cfg.get_area(entry->cfgid());
        ElfNumFactor = Cfg ? Numbers(Cfg->pop_cost()) : std::vector<double>{};
        GetCostList = Cfg ? Numbers(Cfg->get_cost()) : std::vector<double>{};
    }
    // Must come before the clear, because this list is the area's only record of where it
    // registered.
    for (ElfInfo* elf : ElfArr) elf->UnRegisterElfInWorkCall(this);
    ElfArr.clear();
    auto& elves = GameData::Player->ElfDic;
    for (std::uint32_t key : entry->elfskey()) {
        auto found = elves.find(key);
        if (found == elves.end()) {
            LogError("GatherAreaInfo: the player has no elf of key", key);
            continue;
        }
        ElfInfo* elf = found->second.get();
        ElfArr.push_back(elf);
        elf->RegisterElfInWorkCall(ElfInWorkTest::Bind<&GatherAreaInfo::IsElfInWork>(this), this);
    }
    StartTime = entry->starttime();
    OverTime = entry->overtime();
    PassTimes = entry->passtimes();
}

std::optional<bool> GatherAreaInfo::IsElfInWork(const ElfInfo& elf) const {
    // The elf's own State has to say gathering as well; membership in the group alone gives no
    // answer.
    if (elf.State != Enum::ElfHolderType::EhtGather) {
        LogError("elf state is unmatch!");
        return std::nullopt;
    }
    if (std::find(ElfArr.begin(), ElfArr.end(), &elf) == ElfArr.end()) {
        LogError("elf is not in gather group");
        return std::nullopt;
    }
    return IsExplored();
}

void GatherAreaInfo::ForgetElf(ElfInfo* elf) {
    if (std::find(ElfArr.begin(), ElfArr.end(), elf) == ElfArr.end()) return;
    elf->UnRegisterElfInWorkCall(this);
    ElfArr.erase(std::remove(ElfArr.begin(), ElfArr.end(), elf), ElfArr.end());
}

}  // namespace layer
