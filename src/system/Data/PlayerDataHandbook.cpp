// The player state: unlocked handbook entries and their new marks.
#include "cfg_msg/book.pb.h"
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "prepare_require/bind_log.h"
#include "system/Data/PlayerData.h"
#include "util/tavu/MessageMapOrder.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

// HandbookDataChange words its error by this result, with NoRow and NoBucket sharing one message;
// HandbookDataInit discards it.
enum class Stored { Yes, NoRow, NoBucket, Taken };

// Files a made entry at its book position; says why not when it cannot.
Stored Store(std::map<std::int32_t, PlayerData::HandbookBucket>& buckets, std::int32_t bookId,
             std::unique_ptr<HandbookItemData> item, std::int32_t* storedType) {
    const cfg_gen::book_row* row = _cfg.get_book(bookId, true);
    if (!row) return Stored::NoRow;
    // The place is the row's type and num, not the book id: a row of type 2 and num 7 goes to
    // position 7 of bucket 2, and a second book with the same pair is Taken. Buckets are never
    // created here. The item is held by value, so on a refusal it is destroyed and the bucket is
    // unchanged.
    auto bucket = buckets.find(row->type());
    if (bucket == buckets.end()) return Stored::NoBucket;
    if (bucket->second.Entries.contains(row->num())) return Stored::Taken;
    bucket->second.Entries.emplace(row->num(), std::move(item));
    // Count rises only with a real insert, which keeps it equal to the number of entries.
    ++bucket->second.Count;
    if (storedType) *storedType = row->type();
    return Stored::Yes;
}

}  // namespace

void PlayerData::HandbookDataInit(const Veltara::HandbookData* handbooks) {
    // This discards earlier entries and makes the handbook present. The buckets are made before
    // the null check, so later unlocks can be stored even when the enter data had no handbook
    // record.
    HandBookDic.emplace();
    for (std::int32_t type : {Enum::HandbookType::HtMaterial, Enum::HandbookType::HtPlant, Enum::HandbookType::HtProduct,
                              Enum::HandbookType::HtElf, Enum::HandbookType::HtDecorate})
        (*HandBookDic)[type];
    if (!handbooks) return;
    for (const auto& [bookId, record] : InKeyOrder(handbooks->handbooksmap()))
        if (auto item = HandbookItemData::Create(bookId, &record)) (void)Store(*HandBookDic, bookId, std::move(item), nullptr);
}

void PlayerData::HandbookDataChange(const Veltara::HandbookChangeData* handbooksChange) {
    if (!HandBookDic || !handbooksChange) return;
    bool decoration = false;
    // The unlock list holds bare ids, so one shared record with the new mark set serves for every
    // entry made below.
    Veltara::HandbookEntryData isNew;
    isNew.set_isnew(true);
    for (std::int32_t bookId : handbooksChange->unlockitems()) {
        std::int32_t type = 0;
        auto item = HandbookItemData::Create(bookId, &isNew);
        if (!item) {
            LogError("PlayerData.HandbookDataChange: no handbook entry to unlock for book", bookId);
            continue;
        }
        // The break leaves only the switch, so stored books go on to the decoration check, while
        // continue moves to the next book. An id listed twice is stored once and then reported as
        // Taken.
        switch (Store(*HandBookDic, bookId, std::move(item), &type)) {
            case Stored::Yes: break;
            case Stored::Taken:
                LogError("PlayerData.HandbookDataChange: book already unlocked, unlock ignored", bookId);
                continue;
            default:
                LogError("PlayerData.HandbookDataChange: no handbook page for book", bookId);
                continue;
        }
        if (type == Enum::HandbookType::HtDecorate) decoration = true;
    }
    // The events wait until the loop ends, so listeners find all books of the list stored, and
    // several decorations cause one pair of events.
    if (decoration) {
        TriggerMgr::Trigger(Enum::TriggerMgr::UnlockDecorate);
        TriggerMgr::Trigger(Enum::TriggerMgr::RedDotRefresh, {Enum::FunctionType::FtDecorate});
    }
}

void PlayerData::HandbookDataDelNewItems(const ProtoList<std::int32_t>* delNewItems) {
    if (!delNewItems) return;
    bool decoration = false;
    for (std::int32_t bookId : *delNewItems) {
        const cfg_gen::book_row* row = _cfg.get_book(bookId);
        if (!row || !HandBookDic) continue;
        auto bucket = HandBookDic->find(row->type());
        if (bucket == HandBookDic->end()) continue;
        auto entry = bucket->second.Entries.find(row->num());
        if (entry == bucket->second.Entries.end()) continue;
        // Only the new mark goes; the entry and the bucket's Count stay, as the book remains
        // unlocked.
        entry->second->IsNew = false;
        if (row->type() == Enum::HandbookType::HtDecorate) decoration = true;
    }
    // Nothing was unlocked here, so the red dot is refreshed without an UnlockDecorate event.
    if (decoration) TriggerMgr::Trigger(Enum::TriggerMgr::RedDotRefresh, {Enum::FunctionType::FtDecorate});
}

}  // namespace layer
