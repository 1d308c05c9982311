/*
 * Keeps the player's record of one formula and answers which refining is in use, whether it is
 * perfect and whether a combination was already refined. UpdateData fills the refinings, and the
 * queries treat an absent map as having no records. The success rate and cost are static
 * calculations that need no record.
 */
#include "system/ClientDataStruct/FormulaInfo.h"

#include <algorithm>
#include <cmath>

#include "cfg_msg/formula.pb.h"
#include "client_common/player.pb.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "util/tavu/MessageMapOrder.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

Value MaterialsValue(const ItemCountMap& materials) {
    auto record = std::make_shared<ValueRecord>();
    for (const auto& [id, count] : materials) record->entries.emplace_back(Value(id), Value(count));
    return Value(record);
}

}  // namespace

std::unique_ptr<FormulaInfo> FormulaInfo::Create(CfgId id, const Veltara::FormulaData* entry) {
    const cfg_gen::formula_row* row = _cfg.get_formula(id);
    if (!row) return nullptr;
    return std::make_unique<FormulaInfo>(*row, entry);
}

FormulaInfo::FormulaInfo(const cfg_gen::formula_row& row, const Veltara::FormulaData* entry) : cfg(&row) {
    UpdateData(entry);
}

void FormulaInfo::UpdateData(const Veltara::FormulaData* entry) {
    if (!entry) return;
    proficiency = entry->proficiency();
    highest = entry->highest();
    useRefiningUID = entry->userefininguid();
    // Starts from an empty map, so records missing from the new entry disappear and pointers from
    // UseRefining become invalid.
    refinings.emplace();
    for (const auto& [uid, data] : InKeyOrder(entry->refinings())) {
        Refining& r = (*refinings)[uid];
        r.stage = data.stage();
        for (const auto& [item, count] : InKeyOrder(data.materials())) r.materials[item] = count;
    }
}

bool FormulaInfo::IsProficiencyMax() const { return proficiency >= cfg->max_mastery(); }

bool FormulaInfo::IsAlreadyRefining(std::int32_t stage, const ItemCountMap& materials) const {
    LogInfo("IsAlreadyRefining:" + tableToStr(MaterialsValue(materials)));
    if (!refinings) return false;
    for (const auto& [uid, record] : *refinings) {
        LogInfo(tableToStr(MaterialsValue(record.materials)));
        // Both maps must match in ids and counts; a subset of the materials is not enough.
        if (record.stage == stage && record.materials == materials) return true;
    }
    return false;
}

const FormulaInfo::Refining* FormulaInfo::UseRefining() const {
    if (!refinings) return nullptr;
    auto found = refinings->find(useRefiningUID);
    return found == refinings->end() ? nullptr : &found->second;
}

bool FormulaInfo::IsPerfect() const {
    const Refining* inUse = UseRefining();
    if (!inUse) {
        LogError("useRefining");
        return false;
    }
    return inUse->stage == Enum::RefiningStage::RsPerfect;
}

double FormulaInfo::RefiningSuccessRate(CfgId formulaId, double attribute) {
    const cfg_gen::formula_row* row = _cfg.get_formula(formulaId);
    if (!row) return 0;
    double r = double(row->success_rate()) + 5000;
    const double a = attribute * double(row->attribute_factor());
    // The penalty shrinks to nothing at 1000. At 0 it is 5000 and cancels the addition above,
    // leaving success_rate. With a rate of 3000 and a = 500 it is 1250, giving 8000 - 1250 = 6750
    // before the cap.
    if (a < 1000) r = r - 0.005 * std::pow(a - 1000, 2);
    return std::min(r, double(row->max_success()));
}

double FormulaInfo::RefiningCost(std::int64_t count) {
    double c = std::pow(150.0, 1.4);
    // The price climbs from 0 at no formulas to about 1113 at 150 and stays there; 50 formulas
    // give about 1113 - 631 = 482. The condition also keeps a negative base out of the power.
    if (count < 150) c = c - std::pow(double(150 - count), 1.4);
    return c;
}

}  // namespace layer
