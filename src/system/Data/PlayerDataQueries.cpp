// The player state: tracked tasks, the updaters that feature replies call,
// and the queries features ask.
#include "cfg_msg/exp.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/task.pb.h"
#include "client/town.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

// Task tracking ----------------------------------------------------------------------

std::vector<TaskInfo*> PlayerData::GetShowBranchTasks() const {
    std::vector<TaskInfo*> out;
    for (const auto& [id, task] : TaskDic) {
        if (task->cfg->type() != Enum::TaskType::TtBranch) continue;
        // At Level 10 an unaccepted task of lvl 10 is shown and one of lvl 12 is not, but a lvl 12
        // task in any other state is. Completed tasks pass too, so SortTipTasks filters them out
        // itself.
        if (task->state != Enum::TaskState::TsUnaccepted || task->cfg->lvl() <= Level) out.push_back(task.get());
    }
    return out;
}

void PlayerData::SortTipTasks() {
    // Both maps start over empty, because they hold plain pointers to tasks that TaskDic owns and
    // old ones must not carry over.
    BuildingTask.emplace();
    NpcTask.emplace();
    std::vector<TaskInfo*> candidates = GetShowBranchTasks();
    for (const auto& [id, task] : TaskDic)
        if (task->cfg->type() == Enum::TaskType::TtMain && task->state != Enum::TaskState::TsCompleted)
            candidates.push_back(task.get());
    for (TaskInfo* task : candidates) {
        if (task->state == Enum::TaskState::TsCompleted) continue;
        const std::int32_t npc = task->cfg->task_npc();
        const auto& buildings = GameData::GameDefine->NpcBuildingID;
        auto building = buildings.find(npc);
        // An npc without a building is logged and its task left out of both maps, so the two
        // always list the same tasks. With npcs 5 and 6 both in building 2, their tasks are in
        // separate NpcTask lists but share BuildingTask list 2.
        if (building == buildings.end()) {
            LogError(npc);
            continue;
        }
        (*NpcTask)[npc].push_back(task);
        (*BuildingTask)[building->second].push_back(task);
    }
    // Sorting comes last because the lists are filled with branch tasks first and main tasks after
    // them.
    for (auto& [npc, tasks] : *NpcTask) VeltaraTool::TaskSort(tasks);
    for (auto& [building, tasks] : *BuildingTask) VeltaraTool::TaskSort(tasks);
}

// Updaters -----------------------------------------------------------------------------

void PlayerData::UpdatePrayData(const Veltara::PrayData* pray) {
    if (!pray) return;
    PrayData = PrayRecord{pray->days(), pray->isprayed()};
}

void PlayerData::UpdateStudyData(const Veltara::StudyData* study) {
    if (!study) return;
    StudyData = StudyRecord{{study->cfgids().begin(), study->cfgids().end()},
                            study->nexttime(),
                            study->canstudycount(),
                            study->buystudycount()};
}

void PlayerData::UpdateTownData(const Veltara::TownData* town) {
    if (!town) return;
    // Without a hearsay part, protobuf returns a default message, so HearsayData becomes an empty
    // list rather than absent.
    const auto& ids = town->hearsay().hearsayids();
    HearsayData.emplace(ids.begin(), ids.end());
}

void PlayerData::UpdateShopData(const Veltara::ShopData* shop) {
    if (!shop) return;
    // A known shop is updated in its existing object, which keeps pointers to it valid.
    auto held = Shops.find(shop->type());
    if (held != Shops.end())
        held->second->UpdateData(shop);
    else
        Shops.emplace(shop->type(), ShopInfo::Create(shop));
}

void PlayerData::UpdateShopGoodsData(std::int32_t type, const Veltara::ShopGoodsData* goods) {
    // Goods cannot create a shop: UpdateShopData must have brought this type before, otherwise the
    // goods are dropped with an error.
    auto held = Shops.find(type);
    if (held == Shops.end()) {
        LogError("PlayerData:UpdateShopGoodsData no shop of type", type);
        return;
    }
    held->second->UpdateGoodsData(goods);
}

void PlayerData::UpdateDecorateData(std::int32_t scenePartId, std::int32_t decorateId) {
    if (!WorkshopDecorates) WorkshopDecorates.emplace();
    (*WorkshopDecorates)[scenePartId] = decorateId;
}

// Queries ------------------------------------------------------------------------------

double PlayerData::ExpRatio() const {
    const cfg_gen::exp_row* row = _cfg.get_exp(Level);
    // The level bar needs a value from 0 to 1, never a division by zero.
    if (!row || row->next_exp() == 0) return 0;
    // Both sides are converted before dividing; Exp 30 of 120 gives 0.25, where integer division
    // would give 0.
    return double(Exp) / double(row->next_exp());
}

ElfInfo* PlayerData::AlchemyElf() const {
    // Key 0 stands for no elf. The elf is looked up on each call, so a key whose elf is gone gives
    // null instead of a stale pointer.
    if (AlchemyElfKey == 0) return nullptr;
    auto found = ElfDic.find(AlchemyElfKey);
    return found == ElfDic.end() ? nullptr : found->second.get();
}

FormulaInfo* PlayerData::AlchemyFormula() const {
    if (AlchemyFormulaID == 0) return nullptr;
    auto found = FormulaDic.find(AlchemyFormulaID);
    return found == FormulaDic.end() ? nullptr : found->second.get();
}

ElfInfo* PlayerData::FindElfByCfgId(std::int64_t cfgId) const {
    // An unset devo_id or evo_id reads as 0, so searching for 0 would match elves that merely lack
    // one.
    if (cfgId == 0) return nullptr;
    // Elves are tried in key order, so of several matches the lowest key is returned. A row with
    // ID 11, devo_id 10 and evo_id 12 matches any of the three numbers.
    for (const auto& [key, elf] : ElfDic) {
        const cfg_gen::fairy_row* row = elf->Cfg;
        if (row && (row->id() == cfgId || row->devo_id() == cfgId || row->evo_id() == cfgId)) return elf.get();
    }
    return nullptr;
}

bool PlayerData::EnoughItem(std::int32_t itemId, std::int64_t num) const {
    auto held = GoodsDic.find(itemId);
    // An item that is not held fails the test even when num is 0.
    return held != GoodsDic.end() && held->second->CanRemoveNum(num);
}

std::int64_t PlayerData::GetGoodsNum(std::int32_t itemId) const {
    auto held = GoodsDic.find(itemId);
    return held == GoodsDic.end() ? 0 : held->second->num;
}

std::map<std::int32_t, GoodsInfo*> PlayerData::GetItemsByType(std::int64_t itemType) const {
    std::map<std::int32_t, GoodsInfo*> out;
    // The result borrows its pointers from GoodsDic, so it should not be kept across a removal of
    // items.
    for (const auto& [id, goods] : GoodsDic)
        if (goods->itemCfg->item_type() == itemType) out.emplace(id, goods.get());
    return out;
}

void PlayerData::DelItems(const std::vector<std::int32_t>* items) {
    if (!items) return;
    for (std::int32_t id : *items) DelItem(id);
}

bool PlayerData::IsNextUnlockArea(std::int32_t type) const {
    // Areas are walked from type 1 up to the first locked one, and only that type gives true. With
    // 1 and 2 unlocked and 3 locked, 3 is true and 4 false. A missing type ends the walk with
    // false, which also bounds the loop.
    for (std::int32_t t = 1;; ++t) {
        auto area = GatherAreaDic.find(t);
        if (area == GatherAreaDic.end()) return false;
        if (!area->second->IsUnLock()) return t == type;
    }
}

std::int64_t PlayerData::UnfamiliarFormulaCount() const {
    std::int64_t count = 0;
    for (const auto& [id, formula] : FormulaDic)
        if (!formula->IsProficiencyMax()) ++count;
    return count;
}

}  // namespace layer
