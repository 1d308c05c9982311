/*
 * Holds the mailbox state in statics and carries out the read, receive and delete exchanges with
 * the server. Sort turns the player's mails into uid lists, rows add to the read set, and the send
 * methods build requests from both. A reply first applies its change block to the player, then
 * tells the dialog to redraw or close. Awake and OnDestroy frame one opening, while the late
 * handlers and the red dot test last as long as the module.
 */
#include "system/Mail/MailController.h"

#include <algorithm>

#include "client/mail.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/MailInfo.h"
#include "system/ComController/RedDotController.h"
#include "system/CommonView/UIMoreItemsDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/PlayerData.h"
#include "system/Mail/MailDialog.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

namespace Mt = Enum::MailType;
using Op = Enum::Opcode;

// Does nothing without a player or a change block. The receive reply passes gains to get back the
// items the change brought; the other callers leave it null.
template <typename Reply>
void ApplyChange(const Reply& reply, DropData* gains = nullptr) {
    if (GameData::Player && reply.has_changedata()) GameData::Player->ChangeData(&reply.changedata(), gains);
}

}  // namespace

void MailController::Clear() {
    MailType.reset();
    ShowIdx.reset();
    OtherMails.reset();
    SystemMails.reset();
    ReadMails.reset();
}

void MailController::Awake() {
    // Statics outlive the dialog, so whatever an earlier opening left is dropped before this one
    // starts.
    Clear();
    MessageMgr::Register(Op::G2C_MailRead, MessageMgr::Handler<&MailController::MailReadCB>());
    MessageMgr::Register(Op::G2C_MailReceive, MessageMgr::Handler<&MailController::MailReceiveCB>());
    MessageMgr::Register(Op::G2C_MailDelete, MessageMgr::Handler<&MailController::MailDeleteCB>());
}

void MailController::OnDestroy() {
    Clear();
    MessageMgr::Unregister(Op::G2C_MailRead, MessageMgr::Handler<&MailController::MailReadCB>());
    MessageMgr::Unregister(Op::G2C_MailReceive, MessageMgr::Handler<&MailController::MailReceiveCB>());
    MessageMgr::Unregister(Op::G2C_MailDelete, MessageMgr::Handler<&MailController::MailDeleteCB>());
}

void MailController::Sort() {
    // Both lists exist from here on, even with no player: empty means no mails, absent means not
    // sorted yet.
    OtherMails.emplace();
    SystemMails.emplace();
    if (!GameData::Player) return;
    struct Entry {
        std::int64_t time, uid;
    };
    std::vector<Entry> other, system;
    for (const auto& [uid, mail] : GameData::Player->Mails) {
        // Empty entries, mails no longer valid and mails of other types end up in neither list.
        if (!mail || !mail->IsValid()) continue;
        if (mail->Type == Mt::MtOther) other.push_back({mail->CreateTime, uid});
        else if (mail->Type == Mt::MtSystem) system.push_back({mail->CreateTime, uid});
    }
    // Times 50, 90, 50 with uids 7, 3, 2 sort to uids 3, 2, 7. The uid settles ties because
    // std::sort does not keep equal elements in order, and rows could otherwise swap places
    // between two sorts.
    const auto newest = [](const Entry& a, const Entry& b) { return a.time != b.time ? a.time > b.time : a.uid < b.uid; };
    for (auto [from, to] : {std::pair{&other, &*OtherMails}, std::pair{&system, &*SystemMails}}) {
        std::sort(from->begin(), from->end(), newest);
        to->reserve(from->size());
        for (const Entry& e : *from) to->push_back(e.uid);
    }
}

// Null also means a list that Sort has not built yet; that case is not logged.
const MailController::UidList* MailController::Mails(std::int32_t type) {
    if (type == Mt::MtOther) return OtherMails ? &*OtherMails : nullptr;
    if (type == Mt::MtSystem) return SystemMails ? &*SystemMails : nullptr;
    LogError("MailController.Mails: no mail list of type", type);
    return nullptr;
}

// The mail belongs to the player's map. The pointer must not be kept past a change block, which
// may remove the mail.
MailInfo* MailController::Find(std::int64_t uid) {
    if (!GameData::Player) return nullptr;
    auto it = GameData::Player->Mails.find(uid);
    return it == GameData::Player->Mails.end() ? nullptr : it->second.get();
}

// A set, so expanding the same row twice reports its mail once.
void MailController::Read(std::int64_t uid) {
    if (!ReadMails) ReadMails.emplace();
    ReadMails->insert(uid);
}

void MailController::RemoveRead(std::int64_t uid) {
    if (ReadMails) ReadMails->erase(uid);
}

bool MailController::IsRead(std::int64_t uid) { return ReadMails && ReadMails->count(uid) > 0; }

bool MailController::SendMailRead() {
    if (!ReadMails) return true;
    Veltara::C2G_MailRead request;
    for (std::int64_t uid : *ReadMails) request.add_mails(uid);
    // Emptied before the reply comes, so mails read while waiting start a new set, which
    // MailReadCB then finds and sends.
    ReadMails.reset();
    // The dialog goes along as the mark of this opening; MailReadCB checks the reply against it.
    MessageMgr::Send(Op::C2G_MailRead, request, {MailDialog::Ins});
    return false;
}

void MailController::SendMailReceive(std::int32_t type, std::optional<std::int64_t> uid) {
    Veltara::C2G_MailReceive request;
    // A given uid is sent without checks here, so the caller must have asked CanReceive, as
    // MailContent does. Without a uid the whole tab is filtered by it.
    if (uid) {
        request.add_mails(*uid);
    } else if (const UidList* list = Mails(type)) {
        for (std::int64_t each : *list)
            if (const MailInfo* mail = Find(each); mail && mail->CanReceive()) request.add_mails(each);
    }
    if (request.mails().empty()) return;
    // The request is keyed by the dialog and the uid, with 0 standing in for a whole tab.
    MessageMgr::SendOnce(Op::C2G_MailReceive, request, {MailDialog::Ins, uid.value_or(0)});
}

void MailController::SendMailDelete(std::int32_t type, std::optional<std::int64_t> uid) {
    Veltara::C2G_MailDelete request;
    if (uid) {
        request.add_mails(*uid);
        // A mail about to be deleted leaves the read set, so a later read report does not name it.
        RemoveRead(*uid);
    } else if (const UidList* list = Mails(type)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::int64_t each = (*list)[i];
            const MailInfo* mail = Find(each);
            if (!mail || !mail->CanDelete()) continue;
            request.add_mails(each);
            // ShowIdx counts from 1 and i from 0: deleting element 2 collapses row 3. An absent
            // ShowIdx equals no number, so nothing happens then.
            if (ShowIdx == static_cast<int>(i + 1)) ShowIdx.reset();
            RemoveRead(each);
        }
    }
    if (request.mails().empty()) return;
    MessageMgr::Send(Op::C2G_MailDelete, request);
}

void MailController::MailReadCB(const Veltara::G2C_MailRead& reply) {
    ApplyChange(reply);
    // Only the opening that reported closes on its reply; mails read while it
    // waited are reported before it goes.
    if (!MessageMgr::Answers(MailDialog::Ins)) return;
    // Has to come before the close, because the dialog's end clears ReadMails. The dialog does not
    // wait for this second answer.
    if (ReadMails) SendMailRead();
    if (UIManager::Ins) UIManager::Ins->CloseDialog<MailDialog>();
}

void MailController::MailReceiveCB(const Veltara::G2C_MailReceive& reply) {
    DropData gains;
    ApplyChange(reply, &gains);
    // Follows the change so that rows are redrawn from the updated mails. The lists are not sorted
    // again here, so rows keep their positions and ShowIdx stays on the same mail.
    TriggerMgr::Trigger(Enum::TriggerMgr::MailRefresh);
    UIMoreItemsDialog::Args items;
    for (const auto& [id, num] : gains) items.emplace_back(id, num);
    if (UIManager::Ins) UIManager::Ins->OpenDialog<UIMoreItemsDialog>(ViewArgs::Of(std::move(items)));
}

void MailController::MailDeleteCB(const Veltara::G2C_MailDelete& reply) {
    ApplyChange(reply);
    // Must stand between the change and the trigger: the redraw takes its row count from these
    // lists, which would still contain the deleted uids.
    Sort();
    TriggerMgr::Trigger(Enum::TriggerMgr::MailRefresh);
}

void MailController::MailReadLate(const Veltara::G2C_MailRead& reply) { ApplyChange(reply); }
void MailController::MailReceiveLate(const Veltara::G2C_MailReceive& reply) { ApplyChange(reply); }
void MailController::MailDeleteLate(const Veltara::G2C_MailDelete& reply) { ApplyChange(reply); }

namespace {
void Load() {
    MessageMgr::SetLateHandler<&MailController::MailReadLate>(Op::G2C_MailRead);
    MessageMgr::SetLateHandler<&MailController::MailReceiveLate>(Op::G2C_MailReceive);
    MessageMgr::SetLateHandler<&MailController::MailDeleteLate>(Op::G2C_MailDelete);
    // Lets the red dot code take mails read on the client into account before the server knows of
    // them.
    RedDotController::SetMailReadTest(&MailController::IsRead);
}
// Undoes Load: empty callbacks and a null test replace the pointers to this module's functions,
// and the static state is dropped.
void Unload() {
    for (Op op : {Op::G2C_MailRead, Op::G2C_MailReceive, Op::G2C_MailDelete})
        MessageMgr::SetLateHandler(op, MessageMgr::Callback());
    RedDotController::SetMailReadTest(nullptr);
    MailController::Clear();
}
}  // namespace
LAYER_MODULE("system/Mail/MailController", &Load, &Unload);

}  // namespace layer
