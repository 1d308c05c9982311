/*
 * Keeps the handbook's state while its dialog is open and answers the pages' questions about
 * catalogue and player data. Marks seen on the pages gather in DelNew and go out in one request on
 * back; the reply updates the player's data and closes the dialog. Achievement claims come back
 * here too, where the list is rebuilt before the views are told. Awake has to run before the pages
 * ask for achievements, since it builds that list, and OnDestroy undoes its registrations.
 */
#include "system/Handbook/HandbookController.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "cfg_msg/achievement.pb.h"
#include "client/handbook.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"
#include "system/ComController/RedDotController.h"
#include "system/CommonView/ItemDisplayShelfDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Data/PlayerData.h"
#include "system/Handbook/HandbookDialog.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer::HandbookController {

namespace {

// Awake and OnDestroy both take the callback from here, so what is unregistered matches what was
// registered.
MessageMgr::Callback DelNewHandler() { return MessageMgr::Handler<&HandbookDelNewCB>(); }
MessageMgr::Callback AwardHandler() { return MessageMgr::Handler<&AchievementAwardCB>(); }

// Applies the reply's change block to the player, if it has one. The gains are collected for
// display; null is passed when nobody will show them.
void ApplyAward(const Veltara::G2C_AchievementAward& reply, DropData* gains) {
    if (GameData::Player && reply.has_changedata()) GameData::Player->ChangeData(&reply.changedata(), gains);
}

}  // namespace

// Resets to no value, not to 0 or an empty list. With ShowType unset, the dialog's first tab
// choice cannot pass for the page already shown.
void Clear() {
    ShowType.reset();
    ShowNumber.reset();
    DelNew.reset();
    AchievementCompletedCount.reset();
    Achievements.reset();
}

void Awake() {
    Clear();
    MessageMgr::Register(Enum::Opcode::G2C_HandbookDelNew, DelNewHandler());
    MessageMgr::Register(Enum::Opcode::G2C_AchievementAward, AwardHandler());
    AchievementSort();
}

void OnDestroy() {
    Clear();
    MessageMgr::Unregister(Enum::Opcode::G2C_HandbookDelNew, DelNewHandler());
    MessageMgr::Unregister(Enum::Opcode::G2C_AchievementAward, AwardHandler());
}

// The first mark creates the map, so a DelNew with a value holds at least one mark, and
// HandbookDelNew can take its presence as something to report. Opening an entry twice overwrites
// the same slot: AddDelNew(7001, 3, 12) leaves 7001 once under type 3, number 12.
void AddDelNew(std::int32_t bookId, std::int32_t type, std::int32_t num) {
    if (!DelNew) DelNew.emplace();
    (*DelNew)[type][num] = bookId;
}

bool IsDelNew(std::int32_t type, std::int32_t num) {
    if (!DelNew) return false;
    auto page = DelNew->find(type);
    return page != DelNew->end() && page->second.contains(num);
}

bool HaveNewHandbook(std::int32_t type) {
    if (type == Enum::HandbookType::HtAttainment) return RedDotController::AchievementRedDot() > 0;
    if (!GameData::Player || !GameData::Player->HandBookDic) return false;
    auto bucket = GameData::Player->HandBookDic->find(type);
    if (bucket == GameData::Player->HandBookDic->end()) return false;
    // The record's IsNew stays set until the server's reply, so marks already seen in this visit
    // are left out through IsDelNew.
    for (const auto& [num, item] : bucket->second.Entries)
        if (item && item->IsNew.value_or(false) && !IsDelNew(type, num)) return true;
    return false;
}

void HandbookDelNew() {
    if (DelNew) {
        Veltara::C2G_HandbookDelNew request;
        for (const auto& [type, entries] : *DelNew)
            for (const auto& [num, bookId] : entries) request.add_delnewitems(bookId);
        // Emptied before the answer: an error answer leaves nothing pending,
        // so the next back closes.
        DelNew.reset();
        // The dialog's instance goes with the request; HandbookDelNewCB checks it to tell whether
        // the reply belongs to the opening now on screen.
        MessageMgr::Send(Enum::Opcode::C2G_HandbookDelNew, request, {HandbookDialog::Ins});
        return;
    }
    if (UIManager::Ins) UIManager::Ins->CloseDialog<HandbookDialog>();
}

void HandbookDelNewCB(const Veltara::G2C_HandbookDelNew& reply) {
    // The player's data is updated whichever opening asked, so this comes before the test that may
    // return.
    if (GameData::Player) GameData::Player->HandbookDataDelNewItems(&reply.delnewitems());
    // Only the opening that reported closes on its reply; marks seen while it
    // waited are reported before it goes.
    if (!MessageMgr::Answers(HandbookDialog::Ins)) return;
    if (DelNew) HandbookDelNew();
    if (UIManager::Ins) UIManager::Ins->CloseDialog<HandbookDialog>();
}

// Without a player the result is a count of 0 and an empty list, both with a value, so readers can
// tell it from a list not built yet.
void AchievementSort() {
    int completed = 0;
    // Each shown record's key, read once: (sort number, id).
    std::vector<std::pair<std::int64_t, std::int32_t>> shown;
    if (GameData::Player)
        for (const auto& [id, info] : GameData::Player->AchievementDic) {
            if (!info) continue;
            // Counted before the visibility test: a completed achievement that is no longer shown
            // still adds to the total.
            if (info->IsCompleted()) ++completed;
            if (info->IsShow()) shown.emplace_back(info->SortNumber(), info->Cfg->id());
        }
    // The sort number alone leaves equal numbers (id 10 with a successor and
    // id 1 ending its chain both give 10): the id decides those.
    std::sort(shown.begin(), shown.end());
    AchievementCompletedCount = completed;
    Achievements.emplace();
    Achievements->reserve(shown.size());
    for (const auto& [sort, id] : shown) Achievements->push_back(id);
}

void AchievementAwardCB(const Veltara::G2C_AchievementAward& reply) {
    DropData gains;
    ApplyAward(reply, &gains);
    // The change block must be applied first, as the sort reads the player's records, and the sort
    // must precede the trigger, so that listeners refreshing on it read the new order.
    AchievementSort();
    TriggerMgr::Trigger(Enum::TriggerMgr::AchievementRefresh);
    ItemDisplayShelfDialog::Args shelf;
    for (const auto& [itemId, num] : gains) shelf.itemList.emplace_back(itemId, num);
    if (UIManager::Ins) UIManager::Ins->OpenDialog<ItemDisplayShelfDialog>(ViewArgs::Of(std::move(shelf)));
}

void AchievementAwardLate(const Veltara::G2C_AchievementAward& reply) { ApplyAward(reply, nullptr); }

const HandBookEntry* CatalogueEntry(std::int32_t type, std::int32_t num) {
    if (!GameData::GameDefine) return nullptr;
    const auto& pages = GameData::GameDefine->HandBookCfg;
    auto page = pages.find(type);
    return page == pages.end() ? nullptr : page->second.Find(num);
}

// Null covers a missing player, page or number as well as an empty slot. The record stays the
// player's, so callers use the pointer at once and do not keep it.
const HandbookItemData* UnlockedEntry(std::int32_t type, std::int32_t num) {
    if (!GameData::Player || !GameData::Player->HandBookDic) return nullptr;
    auto bucket = GameData::Player->HandBookDic->find(type);
    if (bucket == GameData::Player->HandBookDic->end()) return nullptr;
    auto entry = bucket->second.Entries.find(num);
    return entry == bucket->second.Entries.end() ? nullptr : entry->second.get();
}

int CatalogueCount(std::int32_t type) {
    if (!GameData::GameDefine) return 0;
    const auto& pages = GameData::GameDefine->HandBookCfg;
    auto page = pages.find(type);
    return page == pages.end() ? 0 : page->second.Count;
}

int UnlockedCount(std::int32_t type) {
    if (!GameData::Player || !GameData::Player->HandBookDic) return 0;
    auto bucket = GameData::Player->HandBookDic->find(type);
    return bucket == GameData::Player->HandBookDic->end() ? 0 : bucket->second.Count;
}

// Positions run from 1 to the list's size: with 3 achievements, position 1 reads slot 0, and 0 and
// 4 are refused. The test for idx < 1 must come before the cast, which would turn a negative
// position into a huge one. The list holds ids alone, so the record is looked up afresh and may be
// gone.
const AchievementInfo* AchievementAt(int idx, const char* caller) {
    if (!Achievements || idx < 1 || static_cast<std::size_t>(idx) > Achievements->size()) {
        LogError(std::string(caller) + ": no achievement at position", idx);
        return nullptr;
    }
    const std::int32_t id = (*Achievements)[static_cast<std::size_t>(idx - 1)];
    const AchievementInfo* info = nullptr;
    if (GameData::Player)
        if (auto found = GameData::Player->AchievementDic.find(id); found != GameData::Player->AchievementDic.end())
            info = found->second.get();
    if (!info) LogError(std::string(caller) + ": no achievement record", id);
    return info;
}

namespace {
// Set for as long as the module is loaded, unlike the handlers of Awake, which last as long as the
// dialog. Unload replaces it with an empty callback.
void Load() { MessageMgr::SetLateHandler<&AchievementAwardLate>(Enum::Opcode::G2C_AchievementAward); }
void Unload() {
    MessageMgr::SetLateHandler(Enum::Opcode::G2C_AchievementAward, MessageMgr::Callback());
    Clear();
}
}  // namespace
LAYER_MODULE("system/Handbook/HandbookController", &Load, &Unload);

}  // namespace layer::HandbookController
