#include "system/ClientDataStruct/HandbookItemData.h"

#include "cfg_msg/book.pb.h"
#include "client_common/player.pb.h"
#include "system/Data/DefineAccess.h"

namespace layer {

std::unique_ptr<HandbookItemData> HandbookItemData::Create(CfgId bookId, const Veltara::HandbookEntryData* entry) {
    const cfg_gen::book_row* row = _cfg.get_book(bookId);
    if (!row) return nullptr;
    const HandBookEntry* cfg = define::HandBookEntryOf(row->type(), row->num());
    if (!cfg) return nullptr;
    return std::make_unique<HandbookItemData>(row->book_id(), *cfg, entry);
}

HandbookItemData::HandbookItemData(std::int32_t bookId, const HandBookEntry& cfg, const Veltara::HandbookEntryData* entry)
    : CfgID(bookId), Cfg(&cfg) {
    UpdateData(entry);
}

void HandbookItemData::UpdateData(const Veltara::HandbookEntryData* entry) {
    if (!entry) return;
    IsNew = entry->isnew();
}

}  // namespace layer
