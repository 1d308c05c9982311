// What the mail dialog keeps for one opening: the tab shown, the expanded
// row, the two tabs' lists and the mails read on the client and not yet
// reported; and the three mail requests with their replies. The dialog calls
// Awake when it wakes and OnDestroy when it goes. The lists keep mail uids:
// a change block may delete a mail at any time, so a mail is looked up when
// it is drawn or used.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace Veltara {
class G2C_MailRead;
class G2C_MailReceive;
class G2C_MailDelete;
}  // namespace Veltara

namespace layer {

class MailInfo;

class MailController {
public:
    MailController() = delete;

    using UidList = std::vector<std::int64_t>;

    static inline std::optional<std::int32_t> MailType;
    // 1-based position of the expanded row in the shown list.
    static inline std::optional<int> ShowIdx;
    static inline std::optional<UidList> OtherMails;
    static inline std::optional<UidList> SystemMails;
    // Absent until the first row is expanded; an empty set is still reported.
    static inline std::optional<std::set<std::int64_t>> ReadMails;

    static void Awake();
    static void OnDestroy();
    static void Clear();
    // Both lists from the valid mails of the player, newest first; equal
    // creation times by uid.
    static void Sort();
    // The list of a tab; none (with an error record) for another type.
    [[nodiscard]] static const UidList* Mails(std::int32_t type);
    // The mail of a uid; none once the player no longer holds it.
    [[nodiscard]] static MailInfo* Find(std::int64_t uid);

    static void Read(std::int64_t uid);
    static void RemoveRead(std::int64_t uid);
    // Read on the client in this opening and not yet reported.
    [[nodiscard]] static bool IsRead(std::int64_t uid);
    // True when nothing was read on the client; otherwise sends the report,
    // forgets the set and gives false.
    static bool SendMailRead();
    static void SendMailReceive(std::int32_t type, std::optional<std::int64_t> uid = std::nullopt);
    static void SendMailDelete(std::int32_t type, std::optional<std::int64_t> uid = std::nullopt);

    static void MailReadCB(const Veltara::G2C_MailRead& reply);
    static void MailReceiveCB(const Veltara::G2C_MailReceive& reply);
    static void MailDeleteCB(const Veltara::G2C_MailDelete& reply);
    // The same replies once the dialog has gone: their change blocks only.
    static void MailReadLate(const Veltara::G2C_MailRead& reply);
    static void MailReceiveLate(const Veltara::G2C_MailReceive& reply);
    static void MailDeleteLate(const Veltara::G2C_MailDelete& reply);
};

}  // namespace layer
