// The player state: defaults, the enter data, the change block, the player
// record, items, tasks and elves.
#include "system/Data/PlayerData.h"

#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/task.pb.h"
#include "client/login.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/MessageMapOrder.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

// The change event of a currency item, if it is one.
std::optional<Enum::TriggerMgr> CurrencyEvent(std::int32_t id) {
    switch (id) {
        case Enum::ItemSpecial::IsGold: return Enum::TriggerMgr::ItemGoldChange;
        case Enum::ItemSpecial::IsCrystal: return Enum::TriggerMgr::ItemCrystalChange;
        case Enum::ItemSpecial::IsFurnitureCoin: return Enum::TriggerMgr::ItemFurnitureCoinChange;
        case Enum::ItemSpecial::IsGoldenKey: return Enum::TriggerMgr::ItemGoldenKeyChange;
        case Enum::ItemSpecial::IsRainbowKey: return Enum::TriggerMgr::ItemRainbowKeyChange;
        default: return std::nullopt;
    }
}

// Items that are not currencies give no event, so callers may pass any item id.
void FireCurrencyEvent(std::int32_t id) {
    if (const auto event = CurrencyEvent(id)) TriggerMgr::Trigger(*event);
}

}  // namespace

PlayerData::PlayerData() = default;

PlayerData::~PlayerData() {
    // Holders first: they take their registrations off elves that still exist.
    ClearGatherAreas();
    // Pots in these slots can refer to elves too. The members, ElfDic among them, are destroyed
    // only after this body ends, so the elves are still alive here.
    CultureGrooveTable.clear();
}

// Also works on a state that has been in use. The task indexes, gather areas and culture slots are
// emptied before TaskDic and ElfDic, because they refer to the records those maps own.
void PlayerData::Init() {
    NpcTask.reset();
    BuildingTask.reset();
    ClearGatherAreas();
    CultureGrooveTable.clear();
    Account.clear();
    UID = 0;
    CenterID = 0;
    Regtime = 0;
    LoginPoint.clear();
    Token.clear();
    LastLoginTime = 0;
    Level = 1;
    TotalExp = 0;
    Exp = 0;
    GuideID = 0;
    IsCheckin.reset();
    CheckinDays = 0;
    WorkshopDecorates.reset();
    DayElement.reset();
    AlchemyElfKey = 0;
    AlchemyFormulaID = 0;
    GoodsDic.clear();
    ElfDic.clear();
    PotPutDic.clear();
    PlantUnlockMap.clear();
    LastUnlockIdx.reset();
    FormulaDic.clear();
    TaskDic.clear();
    EntrustArr.clear();
    HandBookDic.reset();
    AchievementDic.clear();
    PrayData.reset();
    StudyData.reset();
    HearsayData.reset();
    Shops.clear();
    Mails.clear();
}

// A missing block is passed on as null, and the player, item, elf and task methods return at once
// on it. No drop record is handed over, so what the player already owns is not counted as newly
// gained.
void PlayerData::ApplyEnterData(const Veltara::G2C_GetEnterData& enter) {
    UpdateData(enter.has_ostrelan() ? &enter.ostrelan() : nullptr);
    UpdateItemsData(enter.has_items() ? &enter.items() : nullptr);
    AddUpdateElfs(enter.has_elfs() ? &enter.elfs().elfsmap() : nullptr);
    AddUpdateTasks(enter.has_tasks() ? &enter.tasks().tasksmap() : nullptr);
    UpdateEntrustsData(enter.has_entrusts() ? &enter.entrusts() : nullptr);
    UpdateGatherInfo(enter.has_gathers() ? &enter.gathers() : nullptr);
    HandbookDataInit(enter.has_handbooks() ? &enter.handbooks() : nullptr);
    AchievementsUpdateData(enter.has_achievements() ? &enter.achievements() : nullptr);
    UpdateCultures(enter.has_cultures() ? &enter.cultures() : nullptr);
    MailsInitData(enter.has_mails() ? &enter.mails() : nullptr);
    UpdateAlchemy(enter.has_alchemy() ? &enter.alchemy() : nullptr);
    AddUpdateFormulas(enter.has_formulas() ? &enter.formulas().formulasmap() : nullptr);
    // UpdateData may have sorted on a level change, but that was before the tasks in this reply
    // were stored, so the sort has to run on the full set.
    SortTipTasks();
}

// Only the parts present in the block are applied; the rest of the state stays as it is. Items,
// elves and formulas also receive dropData, which collects what the change added.
void PlayerData::ChangeData(const Veltara::ChangeData* changeData, DropData* dropData) {
    if (!changeData) return;
    const Veltara::ChangeData& c = *changeData;
    // The clock is set first, so any update below that asks for the server time gets the one this
    // block came with.
    TimeUtil::SyncServerTime(c.servertimestamp());
    if (c.has_ostrelanchange()) UpdateData(&c.ostrelanchange());
    if (c.has_itemschange()) UpdateItemsData(&c.itemschange(), dropData);
    if (c.has_taskschange()) TasksChangeData(&c.taskschange());
    if (c.has_elfschange()) ElfsChangeData(&c.elfschange(), dropData);
    if (c.has_gatherschange()) GatherChangeData(&c.gatherschange());
    if (c.has_culturechange()) CultureChangeData(&c.culturechange());
    if (c.has_handbookschange()) HandbookDataChange(&c.handbookschange());
    if (c.has_achievementschange()) AchievementsUpdateData(&c.achievementschange());
    if (c.has_formulaschange()) AddUpdateFormulas(&c.formulaschange().addupdata(), dropData);
    if (c.has_mailschange()) MailsUpdateData(&c.mailschange());
    if (c.has_alchemychange() && c.alchemychange().has_alchemy()) UpdateAlchemy(&c.alchemychange().alchemy());
}

// Player record ------------------------------------------------------------------

void PlayerData::UpdateData(const Veltara::OstrelanData* ostrelan) {
    if (!ostrelan) return;
    const std::optional<bool> previousCheckin = IsCheckin;
    // Compared before Level is overwritten. A fresh state has Level 1, so a first record with
    // level 1 fires no level event, while one with level 5 does.
    const bool levelChanged = Level != ostrelan->level();
    Level = ostrelan->level();
    TotalExp = ostrelan->totalexp();
    Exp = ostrelan->exp();
    // The former list is replaced, not extended. An empty list from the server still gives the
    // member a value, which differs from the unset state after Init.
    WorkshopDecorates.emplace(ostrelan->workshopdecorates().begin(), ostrelan->workshopdecorates().end());
    GuideID = ostrelan->guideid();
    IsCheckin = ostrelan->ischeckin();
    CheckinDays = ostrelan->checkindays();
    // IsCheckin has no value after Init, so the first record differs from it and fires both events
    // even when it says false. All fields are written by now, so listeners see the complete
    // record.
    if (IsCheckin != previousCheckin) {
        TriggerMgr::Trigger(Enum::TriggerMgr::CheckinRefresh);
        TriggerMgr::Trigger(Enum::TriggerMgr::RedDotRefresh, {Enum::FunctionType::FtCheckin});
    }
    if (levelChanged) {
        // Sorting comes first so that listeners to the level event find the tips already arranged
        // for the new level.
        SortTipTasks();
        TriggerMgr::Trigger(Enum::TriggerMgr::CharacterLevelChange);
    }
}

// Items ----------------------------------------------------------------------------

void PlayerData::UpdateItemsData(const Veltara::ItemsData* items, DropData* dropData) {
    if (!items) return;
    // A protobuf map has no fixed iteration order; going by key makes the events and drops come in
    // the same order for the same data.
    for (const auto& [id, record] : InKeyOrder(items->itemsmap())) {
        // The record holds the new total, not a difference, so a total of 0 or less removes the
        // item.
        if (record.num() > 0)
            AddUpdateItem(id, record, dropData);
        else
            DelItem(id);
    }
}

void PlayerData::AddUpdateItem(std::int32_t id, const Veltara::ItemData& record, DropData* dropData) {
    auto held = GoodsDic.find(id);
    if (held != GoodsDic.end()) {
        // The old count must be read before UpdateData overwrites it. A change from 10 to 15
        // records a drop of 5; from 15 to 10 records none, but the currency event still fires.
        const std::int64_t before = held->second->num;
        held->second->UpdateData(&record, dropData);
        if (held->second->num > before) VeltaraTool::AddDropData(dropData, id, held->second->num - before);
    } else {
        auto goods = GoodsInfo::Create(id, &record);
        // When no item can be created, nothing is stored, counted or announced.
        if (!goods) return;
        // Taken now because the move into GoodsDic leaves goods null.
        const std::int64_t count = goods->num;
        GoodsDic.emplace(id, std::move(goods));
        VeltaraTool::AddDropData(dropData, id, count);
    }
    FireCurrencyEvent(id);
}

void PlayerData::DelItem(std::int32_t id) {
    auto held = GoodsDic.find(id);
    if (held == GoodsDic.end()) {
        LogWarning("PlayerData:DelItem cfgId:" + IntegerText(id) + "not exist");
        return;
    }
    GoodsDic.erase(held);
    // Fired after the erase, so a listener that looks the currency up no longer finds it.
    FireCurrencyEvent(id);
}

// Tasks ----------------------------------------------------------------------------

void PlayerData::TasksChangeData(const Veltara::TasksChangeData* tasksChange) {
    if (!tasksChange) return;
    // Deletions go first: an id in both lists is removed and then created afresh from its record.
    // The other way round it would be updated and then lost.
    DelTasks(&tasksChange->del());
    AddUpdateTasks(&tasksChange->addupdata());
    SortTipTasks();
    // The events fired for single tasks come before the sort, so this last one lets listeners read
    // the sorted tips.
    TriggerMgr::Trigger(Enum::TriggerMgr::OnTaskChange);
}

void PlayerData::AddUpdateTasks(const ProtoMap<std::int32_t, Veltara::TaskData>* tasks) {
    if (!tasks) return;
    for (const auto& [id, record] : InKeyOrder(*tasks)) AddUpdateTask(id, record);
}

void PlayerData::AddUpdateTask(std::int32_t id, const Veltara::TaskData& record) {
    TaskInfo* task = nullptr;
    auto held = TaskDic.find(id);
    if (held != TaskDic.end()) {
        task = held->second.get();
        task->UpdateData(&record);
    } else {
        auto created = TaskInfo::Create(id, &record);
        if (!created) return;
        // The raw pointer stays good after the move, since only ownership passes to TaskDic and
        // the task itself does not change place.
        task = created.get();
        TaskDic.emplace(id, std::move(created));
    }
    // Relies on every stored task having its configuration row. A main task fires both events, the
    // specific one first.
    if (task->cfg->type() == Enum::TaskType::TtMain) TriggerMgr::Trigger(Enum::TriggerMgr::OnMainTaskChange);
    TriggerMgr::Trigger(Enum::TriggerMgr::OnTaskChange);
}

void PlayerData::DelTasks(const ProtoList<std::int32_t>* ids) {
    if (!ids) return;
    for (std::int32_t id : *ids) DelTask(id);
}

void PlayerData::DelTask(std::int32_t id) {
    auto held = TaskDic.find(id);
    if (held == TaskDic.end()) {
        LogError("PlayerData:DelTask cfgId:" + IntegerText(id) + "not exist");
        return;
    }
    // Must precede the erase, which destroys the task: NpcTask and BuildingTask hold plain
    // pointers to it.
    UntrackTask(held->second.get());
    TaskDic.erase(held);
    TriggerMgr::Trigger(Enum::TriggerMgr::OnTaskChange);
}

void PlayerData::UntrackTask(const TaskInfo* task) {
    for (auto* tracked : {&NpcTask, &BuildingTask}) {
        // An index that has not been built holds no pointers, and it stays unbuilt.
        if (!*tracked) continue;
        for (auto it = (*tracked)->begin(); it != (*tracked)->end();) {
            std::erase(it->second, task);
            // A list that lost its last task goes, as a rebuild would leave it.
            it = it->second.empty() ? (*tracked)->erase(it) : std::next(it);
        }
    }
}

// Elves ----------------------------------------------------------------------------

void PlayerData::ElfsChangeData(const Veltara::ElfsChangeData* elfsChange, DropData* dropData) {
    if (!elfsChange) return;
    // Unlike tasks, additions come before deletions, so a key in both lists ends up deleted, while
    // its gain is still recorded in dropData.
    AddUpdateElfs(&elfsChange->addupdata(), dropData);
    DelElfs(&elfsChange->del());
}

void PlayerData::AddUpdateElfs(const ProtoMap<std::uint32_t, Veltara::ElfData>* elfs, DropData* dropData) {
    if (!elfs) return;
    for (const auto& [key, record] : InKeyOrder(*elfs)) AddUpdateElf(key, record, dropData);
}

void PlayerData::AddUpdateElf(std::uint32_t key, const Veltara::ElfData& record, DropData* dropData) {
    auto owned = ElfDic.find(key);
    if (owned != ElfDic.end()) {
        ElfInfo& elf = *owned->second;
        // For an elf already owned, a gain shows as a higher AwakenValue: from 2 to 5 counts 3. A
        // new elf counts 1, whatever its value.
        const std::int64_t before = elf.AwakenValue;
        elf.UpdateData(&record);
        // Counted under the fairy row the elf has after the update (an evolution changes it).
        if (elf.AwakenValue > before && elf.Cfg) VeltaraTool::AddDropData(dropData, elf.Cfg->id(), elf.AwakenValue - before);
        return;
    }
    auto elf = ElfInfo::Create(key, &record);
    // An elf without a fairy row is kept (the server owns it), but has no row id to count under.
    if (elf->Cfg) VeltaraTool::AddDropData(dropData, elf->Cfg->id(), 1);
    ElfDic.emplace(key, std::move(elf));
}

void PlayerData::DelElfs(const ProtoList<std::uint32_t>* keys) {
    if (!keys) return;
    for (std::uint32_t key : *keys) DelElf(key);
}

void PlayerData::DelElf(std::uint32_t key) {
    auto owned = ElfDic.find(key);
    // An unknown key is passed over without a log record, unlike an unknown item or task.
    if (owned == ElfDic.end()) return;
    // The gather areas and pots have to let go of the elf while it still exists, as the erase
    // below destroys it.
    ForgetElf(owned->second.get());
    ElfDic.erase(owned);
}

// Every area and every planted pot is asked, with no lookup of where the elf is in use. Slots
// without a pot are skipped. A new holder of elf pointers has to be added here, or DelElf would
// leave it with a dangling one.
void PlayerData::ForgetElf(ElfInfo* elf) {
    for (auto& [type, area] : GatherAreaDic) area->ForgetElf(elf);
    for (auto& [page, slots] : CultureGrooveTable)
        for (auto& [position, slot] : slots)
            if (slot->CulturePot) slot->CulturePot->ForgetElf(elf);
}

}  // namespace layer
