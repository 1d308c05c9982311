// A mail: its texts (from its template row when it has one), times, flags and
// attachments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config_tables/cfg.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class MailData;
}

namespace layer {

class MailInfo {
public:
    // Always a record.
    [[nodiscard]] static std::unique_ptr<MailInfo> Create(std::int64_t uid, const Veltara::MailData* entry);

    MailInfo(std::int64_t uid, const Veltara::MailData* entry);

    // The entry's fields; a template row's texts replace the entry's title,
    // sender and content. An entry of template 0 keeps the row held.
    void UpdateData(const Veltara::MailData* entry);

    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool IsNew() const { return IsValid() && !IsRead; }
    [[nodiscard]] bool CanReceive() const { return IsValid() && !Attachments.empty() && !IsReceive; }
    [[nodiscard]] bool CanDelete() const { return Attachments.empty() || IsReceive; }

    std::int64_t UID;
    std::int32_t CfgID = 0;
    const cfg_gen::mail_row* Cfg = nullptr;
    std::string Title;
    std::int64_t Sender = 0;
    std::int64_t CreateTime = 0;
    std::int64_t InvalidTime = 0;
    std::string Content;
    bool IsRead = false;
    bool IsReceive = false;
    std::int32_t Type = 0;  // MailType
    std::vector<ItemIdNumStruct> Attachments;
};

}  // namespace layer
