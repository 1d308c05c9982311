/*
 * Combines an achievement's config row with the state and value last received, and derives from
 * them whether it can be claimed, is listed and where it sorts. The results are computed on each
 * call, so they follow UpdateData at once.
 */
#include "system/ClientDataStruct/AchievementInfo.h"

#include "cfg_msg/achievement.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

std::unique_ptr<AchievementInfo> AchievementInfo::Create(CfgId id, const Veltara::AchievementEntryData* entry) {
    const cfg_gen::achievement_row* row = _cfg.get_achievement(id);
    if (!row) {
        LogError("nil _cfg.get_achievement", id.ToValue());
        return nullptr;
    }
    return std::make_unique<AchievementInfo>(*row, entry);
}

// Cfg must be set before UpdateData runs, because IsAward reads the row.
AchievementInfo::AchievementInfo(const cfg_gen::achievement_row& row, const Veltara::AchievementEntryData* entry)
    : Cfg(&row) {
    UpdateData(entry);
}

void AchievementInfo::UpdateData(const Veltara::AchievementEntryData* entry) {
    if (!entry) return;
    // Read before the fields change, so that the trigger fires only when the answer flips.
    const bool wasAward = IsAward();
    state = entry->state();
    value = entry->value();
    if (IsAward() != wasAward) TriggerMgr::Trigger(Enum::TriggerMgr::RedDotRefresh, {Enum::FunctionType::FtHandbook});
}

bool AchievementInfo::IsAward() const {
    return value >= Cfg->condition_parm1() && state == Enum::AchievementState::AsOngoing;
}

bool AchievementInfo::IsCompleted() const { return state == Enum::AchievementState::AsCompleted; }

bool AchievementInfo::IsShow() const {
    if (state == Enum::AchievementState::AsOngoing) {
        const auto& previous = GameData::GameDefine->AchievementPreviousID;
        auto named = previous.find(Cfg->id());
        if (named == previous.end()) return true;
        const auto& held = GameData::Player->AchievementDic;
        auto found = held.find(named->second);
        // An ongoing achievement is hidden only while its predecessor is held and not completed.
        return found == held.end() || found->second->IsCompleted();
    }
    // In other states only the last of a chain is listed.
    return Cfg->next_achievement() == 0;
}

std::int64_t AchievementInfo::SortNumber() const {
    // With id 12: 12 while ongoing with a successor, 120 while ongoing without one, 1200 in other
    // states.
    if (state == Enum::AchievementState::AsOngoing) return std::int64_t(Cfg->id()) * (Cfg->next_achievement() == 0 ? 10 : 1);
    return std::int64_t(Cfg->id()) * 100;
}

}  // namespace layer
