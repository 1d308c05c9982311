// The player state: achievements, formulas, mail, the alchemy choice and the
// entrust board.
#include "client_common/player.pb.h"
#include "client_common/player_change.pb.h"
#include "prepare_require/bind_log.h"
#include "system/Data/PlayerData.h"
#include "util/tavu/MessageMapOrder.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/VeltaraTool.h"

namespace layer {

// Merges the records into AchievementDic: a held id is updated in place and an unseen one gets a
// new object. Create can give none, and then the id is left out. Ids missing from the message keep
// what they had.
void PlayerData::AchievementsUpdateData(const Veltara::AchievementData* achievements) {
    if (!achievements) return;
    for (const auto& [id, record] : InKeyOrder(achievements->achievementsmap())) {
        auto held = AchievementDic.find(id);
        if (held != AchievementDic.end()) {
            held->second->UpdateData(&record);
        } else if (auto created = AchievementInfo::Create(id, &record)) {
            AchievementDic.emplace(id, std::move(created));
        }
    }
}

void PlayerData::AddUpdateFormulas(const ProtoMap<std::int32_t, Veltara::FormulaData>* formulas, DropData* dropData) {
    if (!formulas) return;
    for (const auto& [id, record] : InKeyOrder(*formulas)) AddUpdateFormula(id, record, dropData);
}

void PlayerData::AddUpdateFormula(std::int32_t id, const Veltara::FormulaData& record, DropData* dropData) {
    auto known = FormulaDic.find(id);
    if (known != FormulaDic.end()) {
        known->second->UpdateData(&record);
        // A formula already held is no drop, so this leaves before AddDropData. With 7 held, a
        // message with 7 and 9 updates 7 and adds a drop of one only for 9.
        return;
    }
    if (auto created = FormulaInfo::Create(id, &record)) FormulaDic.emplace(id, std::move(created));
    VeltaraTool::AddDropData(dropData, id, 1);
}

void PlayerData::MailsInitData(const Veltara::MailsData* mails) {
    if (!mails) return;
    // The message stands for the whole mailbox, so what was held goes first; a null message
    // returns above and leaves the mailbox as it was.
    Mails.clear();
    for (const auto& [uid, record] : InKeyOrder(mails->mails())) MailUpdateData(uid, record);
}

void PlayerData::MailsUpdateData(const Veltara::MailsChangeData* mailsChange) {
    if (!mailsChange) return;
    for (const auto& [uid, record] : InKeyOrder(mailsChange->mails())) MailUpdateData(uid, record);
    // Deletes come after the updates, so a uid found in both ends up removed.
    for (std::int64_t uid : mailsChange->deletes()) Mails.erase(uid);
}

void PlayerData::MailUpdateData(std::int64_t uid, const Veltara::MailData& record) {
    auto held = Mails.find(uid);
    if (held != Mails.end())
        held->second->UpdateData(&record);
    else
        Mails.emplace(uid, MailInfo::Create(uid, &record));
}

void PlayerData::UpdateAlchemy(const Veltara::AlchemyData* alchemy) {
    if (!alchemy) return;
    const std::uint32_t previousElf = AlchemyElfKey;
    const std::int32_t previousFormula = AlchemyFormulaID;
    // Both fields are stored before either trigger runs, so a handler for one change already reads
    // the new value of the other. An unchanged value fires nothing.
    AlchemyElfKey = alchemy->selectedelfkey();
    AlchemyFormulaID = alchemy->selectedformulaid();
    if (AlchemyElfKey != previousElf) TriggerMgr::Trigger(Enum::TriggerMgr::AlchemyElfChange);
    if (AlchemyFormulaID != previousFormula) TriggerMgr::Trigger(Enum::TriggerMgr::AlchemyFormulaChange);
}

void PlayerData::UpdateEntrustsData(const Veltara::EntrustsData* entrusts) {
    Log("PlayerData:UpdateEntrustsData");
    if (!entrusts) return;
    EntrustArr.clear();
    std::int64_t slot = 0;
    // Slots count from 1 in list order: three records fill 1, 2 and 3. A record that Create gives
    // nothing for leaves its slot empty, and the later ones keep their numbers.
    for (const auto& record : entrusts->entrustslist()) UpdateEntrustData(++slot, &record);
}

void PlayerData::UpdateEntrustData(std::int64_t slot, const Veltara::EntrustData* record) {
    if (slot < 1) {
        LogError("PlayerData:UpdateEntrustData slot out of range:", slot);
        return;
    }
    auto held = EntrustArr.find(slot);
    if (held != EntrustArr.end()) {
        held->second->UpdateData(record);
        return;
    }
    if (auto created = EntrustInfo::Create(record)) EntrustArr.emplace(slot, std::move(created));
}

}  // namespace layer
