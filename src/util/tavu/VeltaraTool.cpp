// The game rules that decide what is open and in which order tasks come:
// task completion, the unlock rule, threshold bands, task order and
// evolution chains.
#include "util/tavu/VeltaraTool.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "cfg_msg/building.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/func.pb.h"
#include "cfg_msg/plant_place.pb.h"
#include "cfg_msg/task.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/math_extend.h"
#include "system/ComController/ConditionController.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/ClientDataStruct/TaskInfo.h"
#include "system/Data/GameData.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::VeltaraTool {

namespace {

// A plain function pointer that ShowLockTip reads; it stays null until SetLockMessageHandler is
// called, and Unload clears it again.
LockMessageHandler lock_message = nullptr;

// Works for any row type with task() and level(). GameData::Player must be set once a row is
// found. A row with task 0 and level 10 read at player level 9 gives taskMet true, levelMet false
// and unlocked false, with the row still filled in, so callers can tell a locked entry from a
// missing one.
template <typename Row>
UnlockResult<Row> UnlockRule(const Row* row) {
    UnlockResult<Row> result;
    if (!row) return result;
    result.row = row;
    result.taskMet = IsTaskComplete(row->task());
    result.levelMet = GameData::Player->Level >= row->level();
    result.unlocked = result.taskMet && result.levelMet;
    return result;
}

// A missing message box or condition service costs only the message: it is logged and the unlock
// result of the caller stays the same.
void ShowLockTip(std::int64_t funcId, std::int32_t conditionId, std::optional<std::int64_t> value, std::int64_t param) {
    if (!lock_message) {
        LogError("VeltaraTool.IsFuncUnlock: no message box for the lock message of function", funcId);
        return;
    }
    if (!ConditionController::Ins) {
        LogError("VeltaraTool.IsFuncUnlock: no condition service for the lock message of function", funcId);
        return;
    }
    const auto text = ConditionController::Ins->GetCond(conditionId).Desc(value, param);
    // A condition without a text still sends the message, with an empty argument.
    lock_message(static_cast<std::int32_t>(Enum::ErrorSign::lockTip), text.value_or(std::string()));
}

// The definitions follow evolution chains with this table's rule.
void Load() { GameDefineData::SetElfFinalIdSource(&GetElfFinalID); }
// Takes back the source that Load installed and forgets the message box, which has to be handed in
// again before the next lock message can be shown.
void Unload() {
    GameDefineData::SetElfFinalIdSource(nullptr);
    lock_message = nullptr;
}

}  // namespace

LAYER_MODULE("util/tavu/VeltaraTool", &Load, &Unload);

bool IsTaskComplete(std::int64_t taskId) {
    if (taskId == 0) return true;
    const auto& tasks = GameData::Player->TaskDic;
    auto held = tasks.find(std::int32_t(taskId));
    // The lookup uses the id cut to 32 bits, so the found key is compared with the full id.
    // Without that, 4294967301 would be cut to 5 and answer for task 5.
    return held != tasks.end() && held->first == taskId && held->second->state == Enum::TaskState::TsCompleted;
}

UnlockResult<cfg_gen::func_row> IsFuncUnlock(std::optional<std::int64_t> funcId, bool showTip) {
    if (!funcId) return {};
    auto result = UnlockRule(_cfg.get_func(*funcId, true));
    // An id without a row is reported as locked but shows no message, since there is no condition
    // to name.
    if (!result.row || !showTip || result.unlocked) return result;
    // Only one message is shown even when both conditions fail. The task condition carries the
    // task id as its parameter and 1 as its value; the level condition carries the needed level as
    // its value.
    if (!result.taskMet)
        ShowLockTip(*funcId, Enum::ConditionID::Ci104, 1, result.row->task());
    else if (!result.levelMet)
        ShowLockTip(*funcId, Enum::ConditionID::Ci109, result.row->level(), 0);
    return result;
}

UnlockResult<cfg_gen::building_row> IsBuildingUnlock(std::optional<std::int64_t> buildingId) {
    // Id 0 counts as no building and is answered without a table lookup.
    if (!buildingId || *buildingId == 0) return {};
    return UnlockRule(_cfg.get_building(*buildingId, true));
}

UnlockResult<cfg_gen::plant_place_row> IsGrooveOpen(std::int64_t placeId) {
    return UnlockRule(_cfg.get_plant_place(placeId, true));
}

void SetLockMessageHandler(LockMessageHandler handler) { lock_message = handler; }

std::optional<std::int32_t> NextNeedConGrooveId() {
    for (const auto& [page, slots] : GameData::Player->CultureGrooveTable) {
        for (const auto& [position, slot] : slots) {
            // Slots already unlocked and slots without a configuration row are passed over. A slot
            // that is still locked but whose condition is met is passed over too, by the next
            // test.
            if (slot->Unlock || !slot->Cfg) continue;
            if (!IsGrooveOpen(slot->Cfg->place()).unlocked) return slot->Cfg->place();
        }
    }
    return std::nullopt;
}

// With bounds 10, 20, 30, 40 and value 25, the range goes from 1..4 to 2..4 and then to 2..3,
// where the search stops: floor mode gives band 2 with bound 20, ceil mode band 3 with bound 30.
// Bounds must ascend, or the halving discards the wrong half.
std::optional<Band> ThresholdFactorCheck(const std::vector<double>& Threshold, double value, std::optional<bool> isFloor,
                                         std::optional<std::size_t> minIdx, std::optional<std::size_t> maxIdx) {
    const bool floorMode = isFloor.value_or(true);
    std::size_t lo = minIdx.value_or(1);
    std::size_t hi = maxIdx.value_or(Threshold.size());
    // An empty list or a range outside it has no band; a value that is no
    // number is in none either.
    if (Threshold.empty() || lo < 1 || hi > Threshold.size() || lo > hi || std::isnan(value)) return std::nullopt;
    // Positions count from 1 while the vector counts from 0; the range check above keeps i - 1
    // inside the list.
    const auto at = [&](std::size_t i) { return Threshold[i - 1]; };
    while (true) {
        const std::size_t mid = (lo + hi) / 2;
        // The middle equals lo once the range holds one or two positions. Only here are the ends
        // of the range compared: floor mode tests the lower one, ceil mode the upper one. In every
        // other round the middle lies strictly between them, so the range shrinks and the loop
        // ends.
        if (mid == lo) {
            if (floorMode) {
                if (value < at(lo)) return std::nullopt;
                return Band{lo, at(lo)};
            }
            if (value > at(hi)) return std::nullopt;
            return Band{hi, at(hi)};
        }
        // A value equal to an inner bound returns that position in both modes. The last branch can
        // be read as equality only because a value that is not a number was turned away earlier.
        if (value > at(mid))
            lo = mid;
        else if (value < at(mid))
            hi = mid;
        else
            return Band{mid, at(mid)};
    }
}

// Every pointer must be valid and have its cfg set. Tasks that compare equal may end up in any
// order, because std::sort is not stable.
void TaskSort(std::vector<TaskInfo*>& tasks) {
    std::sort(tasks.begin(), tasks.end(), [](const TaskInfo* a, const TaskInfo* b) {
        const bool readyA = a->TouchTask();
        const bool readyB = b->TouchTask();
        // Between two ready tasks the state is ignored and only the type counts.
        if (readyA && readyB) return a->cfg->type() < b->cfg->type();
        if (readyA != readyB) return readyA;
        if (a->state != b->state) return a->state < b->state;
        return a->cfg->type() < b->cfg->type();
    });
}

// Starts from a form and the id of its next one. If 1 leads to 2, 2 to 3, and 3 has evo_id 0, the
// result is 3; if 2 leads back to 1, the result is 2. An evoId of 0 returns the given id
// unchanged.
std::int64_t GetElfFinalID(std::int64_t id, std::int64_t evoId) {
    std::set<std::int64_t> seen{id};
    while (evoId != 0) {
        const cfg_gen::fairy_row* row = _cfg.get_fairy(evoId);
        // A link to a form without a row ends the chain at the last form that was found.
        if (!row) return id;
        // A chain that comes back to a form already on it ends before the repeat.
        if (!seen.insert(row->id()).second) return id;
        id = row->id();
        evoId = row->evo_id();
    }
    return id;
}

bool InChangeDataNew(const Veltara::ChangeData* changeData, std::int64_t id) {
    if (!changeData || !changeData->has_handbookschange()) return false;
    const auto& unlocked = changeData->handbookschange().unlockitems();
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
}

std::vector<std::unique_ptr<GoodsInfo>> ItemTableToArray(const ItemCountMap& tab) {
    std::vector<std::unique_ptr<GoodsInfo>> out;
    for (const auto& [id, count] : tab) {
        Veltara::ItemData data;
        data.set_cfgid(id);
        // A tally of several changes can pass the record's count range; it stops at its edge.
        std::int32_t num = std::int32_t(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX));
        // A count of 3000000000 is stored as 2147483647, and the difference between the two
        // triggers the record.
        if (num != count)
            LogError("VeltaraTool.ItemTableToArray: count " + IntegerText(count) + " of item " + IntegerText(id) +
                     " is out of range; " + IntegerText(num) + " is used");
        data.set_num(num);
        // Ids for which no record is created leave no gap, so positions in the result need not
        // match those in the map.
        if (auto goods = GoodsInfo::Create(id, &data)) out.push_back(std::move(goods));
    }
    return out;
}

void AddDropData(DropData* _dropData, std::int32_t _id, std::int64_t _num) {
    if (!_dropData) return;
    // The reference is to the entry itself, so the assignment below writes the new sum into the
    // map.
    std::int64_t& tally = (*_dropData)[_id];
    tally = math::SatAdd(tally, _num);
}

}  // namespace layer::VeltaraTool
