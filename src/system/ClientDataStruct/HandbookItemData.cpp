/*
 * Resolves a book id in two steps, first to its book row and then to the handbook definition for
 * that row's type and number, and keeps a pointer to that definition with the entry's new mark.
 */
#include "system/ClientDataStruct/HandbookItemData.h"

#include "cfg_msg/book.pb.h"
#include "client_common/player.pb.h"
#include "system/Data/GameData.h"

namespace layer {

std::unique_ptr<HandbookItemData> HandbookItemData::Create(CfgId bookId, const Veltara::HandbookEntryData* entry) {
    const cfg_gen::book_row* row = _cfg.get_book(bookId);
    if (!row) return nullptr;
    const auto& index = GameData::GameDefine->HandBookCfg;
    auto page = index.find(row->type());
    // A type without a page gives null just like a number its page lacks, so the one check below
    // covers both.
    const HandBookEntry* cfg = page == index.end() ? nullptr : page->second.Find(row->num());
    if (!cfg) return nullptr;
    return std::make_unique<HandbookItemData>(row->book_id(), *cfg, entry);
}

HandbookItemData::HandbookItemData(std::int32_t bookId, const HandBookEntry& cfg, const Veltara::HandbookEntryData* entry)
    : CfgID(bookId), Cfg(&cfg) {
    UpdateData(entry);
}

void HandbookItemData::UpdateData(const Veltara::HandbookEntryData* entry) {
    if (!entry) return;
    // Until a first entry arrives IsNew stays empty, which is distinct from false.
    IsNew = entry->isnew();
}

}  // namespace layer
