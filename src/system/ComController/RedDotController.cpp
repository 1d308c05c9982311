/*
 * Works out notification counts from the current player state. GetDotNum maps a function id to its
 * rule; the achievement rule counts its matches, while the other rules stop at the first hit and
 * give just 0 or 1. Nothing is cached between calls except the mail test handed in by its service
 * and a flag that limits its error to one log entry.
 */
#include "system/ComController/RedDotController.h"

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/AchievementInfo.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ClientDataStruct/HandbookItemData.h"
#include "system/ClientDataStruct/MailInfo.h"
#include "system/Data/GameData.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace Ft = Enum::FunctionType;

int RedDotController::GetDotNum(std::int64_t funcID) {
    switch (funcID) {
        case Ft::FtEntrust:
        case Ft::FtDelegate:
            // A fixed count that does not look at the player state, so these two ids show a dot
            // even before a player exists.
            return 1;
        case Ft::FtHandbook:
            return AchievementRedDot();
        case Ft::FtGather:
            return GatherRedDot();
        case Ft::FtCulture:
            return CultureRedDot();
        case Ft::FtDecorate:
            return DecorateRedDot();
        case Ft::FtCheckin:
            return CheckinRedDot();
        case Ft::FtMail:
            return MailRedDot();
        default:
            return 0;
    }
}

int RedDotController::AchievementRedDot() {
    if (!GameData::Player) return 0;
    int n = 0;
    // Null entries are skipped and both conditions must hold: with three achievements shown and
    // two of those claimable, the result is 2.
    for (const auto& [id, achievement] : GameData::Player->AchievementDic)
        if (achievement && achievement->IsShow() && achievement->IsAward()) ++n;
    return n;
}

int RedDotController::GatherRedDot() {
    if (!GameData::Player) return 0;
    // Read once, so that all areas are judged against the same server second.
    const std::int64_t now = TimeUtil::GetServerSecond();
    for (const auto& [type, area] : GameData::Player->GatherAreaDic)
        if (area && area->IsOver(now)) return 1;
    return 0;
}

int RedDotController::CultureRedDot() {
    if (!GameData::Player) return 0;
    // The table is nested, slots within pages; one harvestable slot on any page is enough.
    for (const auto& [page, slots] : GameData::Player->CultureGrooveTable)
        for (const auto& [position, slot] : slots)
            if (slot && slot->CanHarvest()) return 1;
    return 0;
}

int RedDotController::DecorateRedDot() {
    // The handbook itself may be absent even when the player exists, so both are checked before it
    // is dereferenced.
    if (!GameData::Player || !GameData::Player->HandBookDic) return 0;
    const auto& books = *GameData::Player->HandBookDic;
    auto decorations = books.find(Enum::HandbookType::HtDecorate);
    if (decorations == books.end()) return 0;
    // The per-type count is kept beside the entries, not among them.
    for (const auto& [num, entry] : decorations->second.Entries)
        if (entry && entry->IsNew.value_or(false)) return 1;
    return 0;
}

int RedDotController::CheckinRedDot() {
    // Unlike the other player-based rules, a missing player gives 1 here. An unset IsCheckin also
    // counts as not checked in, so the dot stays until the state says otherwise.
    if (!GameData::Player) return 1;
    return GameData::Player->IsCheckin.value_or(false) ? 0 : 1;
}

int RedDotController::MailRedDot() {
    if (!GameData::Player) return 0;
    for (const auto& [uid, mail] : GameData::Player->Mails) {
        if (!mail || !mail->IsNew()) continue;
        // Without the test, the first new mail settles the result as 1. The error is logged only
        // once, since this may be asked for often.
        if (!mail_read_) {
            if (!mail_read_missing_logged_)
                LogError("RedDotController.MailRedDot: the mail service is not in this build; no mail counts as opened");
            mail_read_missing_logged_ = true;
            return 1;
        }
        // A mail can still be new in the player state although it was opened; the test filters
        // those out, and the first one not opened decides.
        if (!mail_read_(uid)) return 1;
    }
    return 0;
}

void RedDotController::SetMailReadTest(MailReadTest test) { mail_read_ = test; }

void RedDotController::Unload() {
    mail_read_ = nullptr;
    // Reset together with the test, so the error can be logged again after a reload.
    mail_read_missing_logged_ = false;
}

}  // namespace layer

LAYER_MODULE("system/ComController/RedDotController", nullptr, &layer::RedDotController::Unload);
