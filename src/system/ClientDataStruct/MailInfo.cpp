/*
 * Copies a mail entry into the record, taking the texts from the template row when one is held and
 * from the entry otherwise.
 */
#include "system/ClientDataStruct/MailInfo.h"

#include "cfg_msg/mail.pb.h"
#include "client_common/player.pb.h"
#include "util/tavu/TimeUtil.h"

namespace layer {

std::unique_ptr<MailInfo> MailInfo::Create(std::int64_t uid, const Veltara::MailData* entry) {
    return std::make_unique<MailInfo>(uid, entry);
}

MailInfo::MailInfo(std::int64_t uid, const Veltara::MailData* entry) : UID(uid) { UpdateData(entry); }

void MailInfo::UpdateData(const Veltara::MailData* entry) {
    if (!entry) return;
    CfgID = entry->cfgid();
    // A nonzero id is looked up on every update; when that finds no row, Cfg becomes null and the
    // entry's own texts are used below.
    if (CfgID != 0) Cfg = _cfg.get_mail(CfgID);
    Title = Cfg ? Cfg->name() : entry->title();
    Sender = Cfg ? Cfg->from() : entry->sender();
    Content = Cfg ? Cfg->info() : entry->content();
    CreateTime = entry->createtime();
    InvalidTime = entry->invalidtime();
    IsRead = entry->isread();
    IsReceive = entry->isreceive();
    Type = entry->type();
    // Cleared first, so a second update replaces the attachments instead of doubling them.
    Attachments.clear();
    for (const auto& item : entry->attachments()) Attachments.emplace_back(item.cfgid(), item.num());
}

// The limit is exclusive: with InvalidTime 100 the mail is valid at second 99 and no longer at
// 100.
bool MailInfo::IsValid() const { return InvalidTime > TimeUtil::GetServerSecond(); }

}  // namespace layer
