/*
 * Copies an elf's entry into fields and computes its attribute values from them and the fairy row.
 * ElfPanelProperty does the calculation; ElfPanelShowProperty rounds its result up, and
 * ElfRealProperty first applies the factor for the element of the day, so a change to the panel
 * formula reaches both. The in-work state is not stored here: IsElfInWork passes the question to
 * the holder registered at the moment.
 */
#include "system/ClientDataStruct/ElfInfo.h"

#include <algorithm>
#include <cmath>

#include "cfg_msg/exp.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/qz.h"

namespace layer {

namespace {

template <typename List>
double At(const List& list, int position) {
    // A row list may be shorter than pro_id; a missing number counts as 0.
    return position < list.size() ? double(list.Get(position)) : 0.0;
}

}  // namespace

std::unique_ptr<ElfInfo> ElfInfo::Create(std::uint32_t key, const Veltara::ElfData* entry) {
    return std::make_unique<ElfInfo>(key, entry);
}

ElfInfo::ElfInfo(std::uint32_t key, const Veltara::ElfData* entry) : Key(key) { UpdateData(entry); }

void ElfInfo::UpdateData(const Veltara::ElfData* entry) {
    if (!entry) return;
    // The lookup is skipped while the fairy id stays the same, but repeated on each update as long
    // as no row was found.
    if (!Cfg || entry->cfgid() != Cfg->id()) Cfg = _cfg.get_fairy(entry->cfgid());
    Exp = entry->exp();
    Level = entry->level();
    AwakenStage = entry->awakenstage();
    AwakenValue = entry->awakenvalue();
    EffortValue = entry->effortvalue();
    State = entry->holdertype();
}

double ElfInfo::ExpRatio() const {
    const cfg_gen::exp_row* row = _cfg.get_exp(Level);
    // A level without a next step shows an empty bar, never a division by zero.
    if (!row || row->next_exp() == 0) return 0;
    return double(Exp) / double(row->next_exp());
}

const std::vector<std::vector<std::optional<double>>>& ElfInfo::EffortBonuses() const {
    // The row pointer is the cache key, so a changed Cfg gets its texts parsed again at the next
    // read.
    if (bonusRow_ == Cfg) return bonuses_;
    bonusRow_ = Cfg;
    bonuses_.clear();
    if (Cfg)
        for (const std::string& text : Cfg->effort_bonus()) bonuses_.push_back(qz::GetNumberArrayFromString(text));
    return bonuses_;
}

std::optional<ElfInfo::PanelProperty> ElfInfo::ElfPanelProperty(std::int64_t attribute, const PropertyArgs& args) const {
    if (!Cfg) {
        LogError("ElfInfo has no fairy row, key:", Key);
        return std::nullopt;
    }
    const auto& ids = Cfg->pro_id();
    const auto found = std::find(ids.begin(), ids.end(), attribute);
    if (found == ids.end()) {
        LogError("这个属性类型不存在: " + IntegerText(attribute));
        return std::nullopt;
    }
    const int i = int(found - ids.begin());
    const double level = double(args.level.value_or(Level));
    const std::int64_t stage = args.awakenStage.value_or(AwakenStage);
    const double effort = double(args.effortValue.value_or(EffortValue));

    const double init = Cfg->initlvl();
    // Levels above maxlvl add nothing. With a base of 100, 5 a level, initlvl 1 and maxlvl 50,
    // level 11 gives 100 + 5 * 10 = 150, and level 60 gives 100 + 5 * 49 = 345.
    double v = At(Cfg->property_parm(), i) + At(Cfg->lvlup_parm(), i) * std::min(level - init, Cfg->maxlvl() - init);

    // The awakening bonus is in ten-thousandths and multiplies: 12000 turns 150 into 180. A stage
    // outside the list leaves the value as it is.
    if (stage >= 0 && stage < Cfg->awaken_bonus_size()) v = v * Cfg->awaken_bonus(int(stage)) / 10000;

    const auto band = VeltaraTool::ThresholdFactorCheck(GameData::GameDefine->effortInterval, effort);
    const auto& bonuses = EffortBonuses();
    // The band index counts from 1. The effort bonus is added after the awakening factor, so
    // awakening does not scale it.
    if (band && band->index >= 1 && band->index <= bonuses.size()) {
        const auto& pieces = bonuses[band->index - 1];
        // A piece that is missing or no number adds nothing.
        if (std::size_t(i) < pieces.size() && pieces[i]) v += *pieces[i];
    }

    PanelProperty out{v, true};
    // A land matching neither terrain changes nothing: the full value stands and main stays true.
    // On the second terrain a ratio of 5000 halves the value.
    if (args.land) {
        if (*args.land == Cfg->sort1()) {
            out.main = true;
        } else if (*args.land == Cfg->sort2()) {
            out.value = v * (GameData::GameDefine->Number("viceLandRatio").value_or(0) * 0.0001);
            out.main = false;
        }
    }
    return out;
}

std::int64_t ElfInfo::ElfPanelShowProperty(std::int64_t attribute, const PropertyArgs& args) const {
    const auto panel = ElfPanelProperty(attribute, args);
    if (!panel) return 0;
    return qz::CeilWhole(panel->value, "ElfInfo.ElfPanelShowProperty");
}

std::int64_t ElfInfo::ElfRealProperty(std::int64_t attribute, const PropertyArgs& args) const {
    const auto panel = ElfPanelProperty(attribute, args);
    const std::optional<std::int32_t> day = GameData::Player->DayElement;
    if (!day) {
        LogError("ElementDay is nil.");
        return 0;
    }
    if (!panel) {
        LogError("main / vice property is not work ");
        return 0;
    }
    // Cfg cannot be null here, since ElfPanelProperty gives no value without a row.
    const std::int64_t terrain = panel->main ? Cfg->sort1() : Cfg->sort2();
    const double factor = *day == terrain ? GameData::GameDefine->Number("dayAddFactor").value_or(0) * 0.0001 : 1.0;
    return qz::CeilWhole(panel->value * factor, "ElfInfo.ElfRealProperty");
}

void ElfInfo::RegisterElfInWorkCall(ElfInWorkTest test, const void* holder) {
    ElfInWorkMessage = ElfInWorkRegistration{test, holder};
}

void ElfInfo::UnRegisterElfInWorkCall(const void* holder) {
    // The holder check matters when an elf has moved on: its former holder's late release must not
    // clear the new holder's registration.
    if (ElfInWorkMessage && ElfInWorkMessage->holder == holder) ElfInWorkMessage.reset();
}

std::optional<bool> ElfInfo::IsElfInWork() const {
    if (!ElfInWorkMessage || !ElfInWorkMessage->test) return std::nullopt;
    return ElfInWorkMessage->test(*this);
}

}  // namespace layer
