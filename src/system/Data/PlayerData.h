// The player state: the logged-in player as the game server last reported it.
// Filled from the enter data and kept current by the change block most replies
// carry; records are updated in place, so a held pointer stays valid while the
// thing exists, and a removed thing leaves no reference behind. Events fire
// while the state is applied, so a listener sees it only as far as applied.
// The maps of a server record are walked in key order, so the events and
// records of one block come in the same order in every run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "system/ClientDataStruct/AchievementInfo.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/CulturePotPutInfo.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ClientDataStruct/EntrustInfo.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ClientDataStruct/GoodsInfo.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"
#include "system/ClientDataStruct/MailInfo.h"
#include "system/ClientDataStruct/ShopInfo.h"
#include "system/ClientDataStruct/TaskInfo.h"

namespace google::protobuf {
template <typename Element>
class RepeatedField;
}  // namespace google::protobuf

namespace Veltara {
class ChangeData;
class OstrelanData;
class ItemsData;
class ItemData;
class TaskData;
class TasksChangeData;
class ElfData;
class ElfsChangeData;
class GathersChangeData;
class GatherClientData;
class GatherAreaData;
class CultureChangeData;
class CultureData;
class CultureGrooveData;
class CulturePotPutData;
class CulturePlantlockData;
class HandbookData;
class HandbookChangeData;
class AchievementData;
class FormulaData;
class MailsData;
class MailsChangeData;
class MailData;
class AlchemyData;
class EntrustsData;
class EntrustData;
class PrayData;
class StudyData;
class TownData;
class ShopData;
class ShopGoodsData;
class G2C_GetEnterData;
}  // namespace Veltara

namespace layer {

template <typename K, typename V>
using ProtoMap = google::protobuf::Map<K, V>;
template <typename T>
using ProtoList = google::protobuf::RepeatedField<T>;

class PlayerData {
public:
    // The prayer calendar, replaced whole by each prayer record.
    struct PrayRecord {
        std::int64_t Days = 0;
        bool IsPrayed = false;
    };
    // The study offer, replaced whole by each study record.
    struct StudyRecord {
        std::vector<std::int32_t> CfgIDs;
        std::int64_t NextTime = 0;
        std::int64_t CanStudyCount = 0;
        std::int64_t BuyStudyCount = 0;
    };
    // The unlocked entries of one handbook type, by book position.
    struct HandbookBucket {
        std::map<std::int32_t, std::unique_ptr<HandbookItemData>> Entries;
        int Count = 0;
    };

    PlayerData();
    ~PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Every field to its default.
    void Init();

    // Steps 4 and 5 of the enter-data reply: the twelve parts in their order
    // (no tally), then the tracked tasks. The handler syncs the clock and
    // records the login time before, and pushes the lobby after.
    void ApplyEnterData(const Veltara::G2C_GetEnterData& enter);

    // The change block, in its fixed order; nothing without one.
    void ChangeData(const Veltara::ChangeData* changeData, DropData* dropData = nullptr);

    // Player record ----------------------------------------------------------
    void UpdateData(const Veltara::OstrelanData* ostrelan);

    // Items ------------------------------------------------------------------
    void UpdateItemsData(const Veltara::ItemsData* items, DropData* dropData = nullptr);
    void AddUpdateItem(std::int32_t id, const Veltara::ItemData& record, DropData* dropData = nullptr);
    void DelItem(std::int32_t id);

    // Tasks ------------------------------------------------------------------
    void TasksChangeData(const Veltara::TasksChangeData* tasksChange);
    void AddUpdateTasks(const ProtoMap<std::int32_t, Veltara::TaskData>* tasks);
    void AddUpdateTask(std::int32_t id, const Veltara::TaskData& record);
    void DelTasks(const ProtoList<std::int32_t>* ids);
    void DelTask(std::int32_t id);

    // Elves ------------------------------------------------------------------
    void ElfsChangeData(const Veltara::ElfsChangeData* elfsChange, DropData* dropData = nullptr);
    void AddUpdateElfs(const ProtoMap<std::uint32_t, Veltara::ElfData>* elfs, DropData* dropData = nullptr);
    void AddUpdateElf(std::uint32_t key, const Veltara::ElfData& record, DropData* dropData = nullptr);
    void DelElfs(const ProtoList<std::uint32_t>* keys);
    void DelElf(std::uint32_t key);

    // Gathering --------------------------------------------------------------
    void GatherChangeData(const Veltara::GathersChangeData* gathersChange);
    void UpdateGatherInfo(const Veltara::GatherClientData* gathers);
    void UpdateGatherArea(const Veltara::GatherAreaData& area);

    // Cultivation ------------------------------------------------------------
    void CultureChangeData(const Veltara::CultureChangeData* cultureChange);
    void UpdateCultures(const Veltara::CultureData* cultures);
    void UpdateGrooveDatas(const ProtoMap<std::int32_t, Veltara::CultureGrooveData>& grooves);
    void UpdateGrooveData(std::int32_t page, std::int32_t position, const Veltara::CultureGrooveData& record);
    void UpdatePotPutMap(const ProtoMap<std::int32_t, Veltara::CulturePotPutData>& potPutMap);
    void UpdatePotPutInfo(std::int32_t key, const Veltara::CulturePotPutData& record);
    void UpdatePlantUnlockMap(const ProtoMap<std::int32_t, Veltara::CulturePlantlockData>& plantUnlockMap);
    void UpdatePlantUnlockInfo(const Veltara::CulturePlantlockData& record);

    // Handbook, achievements, formulas, mail, alchemy, entrusts ---------------
    void HandbookDataInit(const Veltara::HandbookData* handbooks);
    void HandbookDataChange(const Veltara::HandbookChangeData* handbooksChange);
    void AchievementsUpdateData(const Veltara::AchievementData* achievements);
    void AddUpdateFormulas(const ProtoMap<std::int32_t, Veltara::FormulaData>* formulas, DropData* dropData = nullptr);
    void AddUpdateFormula(std::int32_t id, const Veltara::FormulaData& record, DropData* dropData = nullptr);
    void MailsInitData(const Veltara::MailsData* mails);
    void MailsUpdateData(const Veltara::MailsChangeData* mailsChange);
    void MailUpdateData(std::int64_t uid, const Veltara::MailData& record);
    void UpdateAlchemy(const Veltara::AlchemyData* alchemy);
    void UpdateEntrustsData(const Veltara::EntrustsData* entrusts);
    // Slot from 1; a slot below 1 is refused with an error record.
    void UpdateEntrustData(std::int64_t slot, const Veltara::EntrustData* record);

    // Task tracking ------------------------------------------------------------
    // Branch tasks to show: not unaccepted, or unaccepted with a row level at most the player's.
    [[nodiscard]] std::vector<TaskInfo*> GetShowBranchTasks() const;
    // Rebuilds NpcTask and BuildingTask.
    void SortTipTasks();

    // Updaters of feature replies ----------------------------------------------
    void UpdatePrayData(const Veltara::PrayData* pray);
    void UpdateStudyData(const Veltara::StudyData* study);
    void UpdateTownData(const Veltara::TownData* town);
    void UpdateShopData(const Veltara::ShopData* shop);
    void UpdateShopGoodsData(std::int32_t type, const Veltara::ShopGoodsData* goods);
    void UpdateDecorateData(std::int32_t scenePartId, std::int32_t decorateId);
    void HandbookDataDelNewItems(const ProtoList<std::int32_t>* delNewItems);

    // Pot placement --------------------------------------------------------------
    void PutInfoMaxNumRefresh();
    // The range enclosing the pot; null, with an error record, when none does.
    [[nodiscard]] CulturePotPutInfo* GetPotPutInfo(std::int64_t potId);

    // Queries ----------------------------------------------------------------------
    // Exp / next_exp of the level's exp row; 0 without a row or a next_exp.
    [[nodiscard]] double ExpRatio() const;
    [[nodiscard]] ElfInfo* AlchemyElf() const;
    [[nodiscard]] FormulaInfo* AlchemyFormula() const;
    // An owned elf whose fairy row's ID, devo_id or evo_id is the id; null for 0 or none.
    [[nodiscard]] ElfInfo* FindElfByCfgId(std::int64_t cfgId) const;
    [[nodiscard]] bool EnoughItem(std::int32_t itemId, std::int64_t num) const;
    [[nodiscard]] std::int64_t GetGoodsNum(std::int32_t itemId) const;
    [[nodiscard]] std::map<std::int32_t, GoodsInfo*> GetItemsByType(std::int64_t itemType) const;
    void DelItems(const std::vector<std::int32_t>* items);
    [[nodiscard]] bool IsNextUnlockArea(std::int32_t type) const;
    [[nodiscard]] std::int64_t UnfamiliarFormulaCount() const;

    // Fields --------------------------------------------------------------------------
    std::string Account;
    std::int64_t UID = 0;
    std::int64_t CenterID = 0;
    std::int64_t Regtime = 0;
    std::string LoginPoint;
    std::string Token;  // a secret: never logged, shown or stored
    std::int64_t LastLoginTime = 0;
    std::int64_t Level = 1;
    std::int64_t TotalExp = 0;
    std::int64_t Exp = 0;
    std::int64_t GuideID = 0;
    std::optional<bool> IsCheckin;
    std::int64_t CheckinDays = 0;
    std::optional<std::map<std::int32_t, std::int32_t>> WorkshopDecorates;
    std::optional<std::int32_t> DayElement;
    std::uint32_t AlchemyElfKey = 0;
    std::int32_t AlchemyFormulaID = 0;

    std::map<std::int32_t, std::unique_ptr<GoodsInfo>> GoodsDic;
    std::map<std::uint32_t, std::unique_ptr<ElfInfo>> ElfDic;
    // The collections the enter data builds are empty, never absent, before it
    // arrives, so an early change block applies to them.
    std::map<std::int32_t, std::unique_ptr<GatherAreaInfo>> GatherAreaDic;
    std::map<std::int32_t, std::map<std::int32_t, std::unique_ptr<CultureGrooveInfo>>> CultureGrooveTable;
    std::map<std::int32_t, std::unique_ptr<CulturePotPutInfo>> PotPutDic;
    std::map<std::int32_t, bool> PlantUnlockMap;
    std::optional<std::int32_t> LastUnlockIdx;
    std::map<std::int32_t, std::unique_ptr<FormulaInfo>> FormulaDic;
    std::map<std::int32_t, std::unique_ptr<TaskInfo>> TaskDic;
    std::optional<std::map<std::int32_t, std::vector<TaskInfo*>>> NpcTask;
    std::optional<std::map<std::int32_t, std::vector<TaskInfo*>>> BuildingTask;
    // Slots from 1; an empty slot has no entry.
    std::map<std::int64_t, std::unique_ptr<EntrustInfo>> EntrustArr;
    // Absent until the enter data: a handbook step before it is ignored.
    std::optional<std::map<std::int32_t, HandbookBucket>> HandBookDic;
    std::map<std::int32_t, std::unique_ptr<AchievementInfo>> AchievementDic;
    std::optional<PrayRecord> PrayData;
    std::optional<StudyRecord> StudyData;
    std::optional<std::vector<std::int32_t>> HearsayData;
    std::map<std::int32_t, std::unique_ptr<ShopInfo>> Shops;
    std::map<std::int64_t, std::unique_ptr<MailInfo>> Mails;

private:
    // Every holder's reference to an elf that is about to go.
    void ForgetElf(ElfInfo* elf);
    // Takes a task out of the tracked lists before it goes.
    void UntrackTask(const TaskInfo* task);
    void ClearGatherAreas();
};

}  // namespace layer
