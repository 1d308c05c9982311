// The game rules of the production loops: ripening times, pot lines, area
// lookups and explore gears, proficiency ranks, refining assessment, drops.
#include <algorithm>
#include <cmath>
#include <set>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/material.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/randomdrop.pb.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CulturePot.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ClientDataStruct/FormulaInfo.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/Data/GameData.h"
#include "util/tavu/Random.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"

namespace layer::VeltaraTool {

namespace {

// Attribute numbers as ElfRealProperty takes them: the first feeds the area totals, the second the
// ripening time.
constexpr std::int32_t kAttributeGather = 1;
constexpr std::int32_t kAttributeCultivate = 2;
// Values of a drop row's type. The type belongs to the whole row, so certain and random entries
// cannot be mixed in one row.
constexpr std::int32_t kDropCertain = 1;
constexpr std::int32_t kDropRandom = 2;

// The logarithm to a base, as the layer's number library takes it.
double LogBase(double x, double base) {
    // The dedicated functions are exact for whole powers, where the quotient of two natural
    // logarithms can land just beside: log(1000) / log(10) comes out slightly under 3.
    if (base == 2) return std::log2(x);
    if (base == 10) return std::log10(x);
    return std::log(x) / std::log(base);
}

// Reads a list that runs parallel to a longer one: a position past its end counts as 0, so uneven
// table columns do not read out of bounds. A negative position is not caught.
template <typename List>
std::int64_t At(const List& list, int i) {
    return i < list.size() ? std::int64_t(list.Get(i)) : 0;
}

}  // namespace

// Growth -------------------------------------------------------------------------------

double MatTimeReducePercent(double elfCultivateAtr) {
    // The result is a fraction of the time, not a number out of 100: with base 10 and
    // timeVariable1 at 10, attribute 99 gives log10(100) / 10 = 0.2. The 1 added to the attribute
    // makes attribute 0 reduce nothing.
    const double a = elfCultivateAtr;
    const GameDefineData& define = *GameData::GameDefine;
    const double base = define.Number("timeBase").value_or(0);
    const double v1 = define.timeVariable1.value_or(0);
    const double v2 = define.timeVariable2.value_or(0);
    const double v3 = define.timeVariable3.value_or(0);
    double p = LogBase(a + 1, base) / v1;
    // From v2 upward the logarithm gives way to a straight line counted from attribute 200. With
    // v2 = 0.5 and v3 = 0.001, attribute 300 gives 0.5 + 0.001 * 100 = 0.6, whatever the logarithm
    // said.
    if (p >= v2) p = v2 + v3 * (a - 200);
    // Tunables or an attribute the formula cannot take leave the time unreduced:
    // a shown time is never infinite or not a number.
    if (!std::isfinite(p)) {
        LogError("MatTimeReducePercent: no reduction for attribute", a);
        return 0;
    }
    return p;
}

// An unknown plant takes 0, and a plant without a pot or without an elf in it takes the table's
// full time. Only an elf's attribute shortens it.
std::int64_t GetPlantMatTimeLen(CfgId plantId, const CulturePot* pot) {
    const cfg_gen::plant_row* row = _cfg.get_plant(plantId);
    if (!row) return 0;
    const ElfInfo* elf = pot ? pot->Elf : nullptr;
    if (!elf) return row->harvest_time();
    ElfInfo::PropertyArgs args;
    // Without a pot row the land stays unset, and the attribute is asked for without one.
    if (pot->Cfg) args.land = pot->Cfg->sort();
    const double a = double(elf->ElfRealProperty(kAttributeCultivate, args));
    const double harvest = row->harvest_time();
    const double reduction = harvest * MatTimeReducePercent(a);
    // reduce_max caps the time taken off in the units of harvest_time, not as a share. For 3600 at
    // a fraction of 0.2 the reduction would be 720; a cap of 600 leaves 3000.
    return qz::FloorWhole(harvest - std::min(reduction, double(row->reduce_max())), "VeltaraTool.GetPlantMatTimeLen");
}

// Finds the level 1 row of the same sub_type. The scan does not stop at a match, so the last of
// several matching rows wins; null means the pot is unknown or its sub_type has no level 1.
const cfg_gen::pot_row* GetFirstLvPotCfg(CfgId potId) {
    const cfg_gen::pot_row* given = _cfg.get_pot(potId);
    if (!given) return nullptr;
    const cfg_gen::pot_row* found = nullptr;
    for (const auto& row : _cfg.pot)
        if (row.sub_type() == given->sub_type() && row.level() == 1) found = &row;
    return found;
}

// Finds the row one level below the given pot within its sub_type, again the last match. A pot at
// the lowest listed level gets null, so callers must expect it.
const cfg_gen::pot_row* GetFrontLvPotCfg(CfgId potId) {
    const cfg_gen::pot_row* given = _cfg.get_pot(potId);
    if (!given) return nullptr;
    const cfg_gen::pot_row* found = nullptr;
    // The subtraction runs in 64 bits, so even the lowest 32-bit level cannot overflow.
    for (const auto& row : _cfg.pot)
        if (row.sub_type() == given->sub_type() && std::int64_t(row.level()) == std::int64_t(given->level()) - 1)
            found = &row;
    return found;
}

// Gathering ------------------------------------------------------------------------------

const cfg_gen::area_row* GetAreaCfgInTypeLv(std::int64_t type, std::int64_t level) {
    // With duplicate rows the first in table order is returned.
    for (const auto& row : _cfg.area)
        if (row.type() == type && row.lvl() == level) return &row;
    return nullptr;
}

const cfg_gen::area_row* GetMaxLvAreaCfg(std::int64_t type) {
    const cfg_gen::area_row* found = nullptr;
    // The table may be in any order. The strict comparison keeps the earlier of two rows with
    // equal levels.
    for (const auto& row : _cfg.area)
        if (row.type() == type && (!found || row.lvl() > found->lvl())) found = &row;
    return found;
}

const cfg_gen::area_row* FindAreaFirstCfg(std::int64_t type) {
    // First means first in table order, which is the lowest level only if the table lists it so.
    for (const auto& row : _cfg.area)
        if (row.type() == type) return &row;
    return nullptr;
}

std::int64_t ElfsTotalExploreAtrInArea(const GatherAreaInfo* areaInfo, const std::vector<ElfInfo*>* elfList) {
    if (!areaInfo) {
        LogError("areaInfo is nil");
        return 0;
    }
    // A given list replaces the area's own elves even when it is empty, which then totals 0. Only
    // a null pointer falls back to the area's elves.
    const std::vector<ElfInfo*>& elves = elfList ? *elfList : areaInfo->ElfArr;
    const std::int64_t areaSort = areaInfo->Cfg ? areaInfo->Cfg->sort() : 0;
    std::int64_t total = 0;
    for (const ElfInfo* elf : elves) {
        if (!elf) continue;
        ElfInfo::PropertyArgs args;
        // An area without a sort measures each elf on the elf's own land (sort1), so the land can
        // differ from elf to elf within one total.
        if (areaSort != 0)
            args.land = areaSort;
        else if (elf->Cfg)
            args.land = elf->Cfg->sort1();
        // Attributes from the data can be huge; the total saturates rather than wrapping.
        total = math::SatAdd(total, elf->ElfRealProperty(kAttributeGather, args));
    }
    return total;
}

// Returns the position, counted from 1, of the last threshold the total reaches, or 0 below them
// all. A caller may pass a total it already has, and a passed 0 is used as it is, not recomputed.
std::int64_t ElfExploreAtrGearPos(const GatherAreaInfo* areaInfo, std::optional<std::int64_t> totalGatherAtr) {
    if (!areaInfo) {
        LogError("areaInfo is nil");
        return 0;
    }
    const std::int64_t total = totalGatherAtr ? *totalGatherAtr : ElfsTotalExploreAtrInArea(areaInfo);
    if (!areaInfo->Cfg) return 0;
    const auto& need = areaInfo->Cfg->explore_need();
    // Going down from the last threshold makes the first hit the highest gear. With needs 100, 300
    // and 600, a total of 350 fails at 3 and returns 2; exactly 300 also returns 2.
    for (int i = need.size(); i >= 1; --i)
        if (total >= need.Get(i - 1)) return i;
    return 0;
}

std::int64_t GetTopAtr(std::int32_t property, const std::vector<ElfInfo*>* elfs) {
    // Starting from 0 means negative attributes are never reported, and a null or empty list gives
    // 0.
    std::int64_t top = 0;
    if (!elfs) return top;
    for (const ElfInfo* elf : *elfs)
        if (elf) top = std::max(top, elf->ElfRealProperty(property));
    return top;
}

std::int64_t GetBottomAtr(std::int32_t property, const std::vector<ElfInfo*>* elfs) {
    std::int64_t bottom = 0;
    if (!elfs) return bottom;
    for (const ElfInfo* elf : *elfs) {
        if (!elf) continue;
        const std::int64_t v = elf->ElfRealProperty(property);
        // Here 0 stands for no value taken yet. Comparing the first elf with the starting 0 would
        // hold the minimum at 0 for all positive attributes.
        bottom = bottom == 0 ? v : std::min(bottom, v);
    }
    return bottom;
}

std::int64_t GetTotalLv(const std::vector<ElfInfo*>* elfArr) {
    std::int64_t total = 0;
    // A null list or null entries add nothing.
    if (elfArr)
        for (const ElfInfo* elf : *elfArr)
            if (elf) total += elf->Level;
    return total;
}

std::int64_t GetTopLv(const std::vector<ElfInfo*>* elfArr) {
    std::int64_t top = 0;
    if (elfArr)
        for (const ElfInfo* elf : *elfArr)
            if (elf) top = std::max(top, elf->Level);
    return top;
}

std::int64_t GetBottomLv(const std::vector<ElfInfo*>* elfArr) {
    std::int64_t bottom = 0;
    if (elfArr)
        for (const ElfInfo* elf : *elfArr)
            if (elf) bottom = bottom == 0 ? elf->Level : std::min(bottom, elf->Level);
    return bottom;
}

// Alchemy --------------------------------------------------------------------------------

namespace {

// Proficiency over its maximum; a formula whose maximum is not positive counts
// as mastered rather than dividing by zero.
double ProficiencyRatio(const FormulaInfo& formula) {
    // The formula must carry its cfg, which is read unchecked.
    const double max = formula.cfg->max_mastery();
    if (max <= 0) return 1;
    // The ratio is not clamped: proficiency above the maximum gives more than 1.
    return double(formula.proficiency) / max;
}

// Bands count from 1. A band past the fifth has no name, so adding a threshold to alchemyLevel
// needs a case here too.
std::optional<std::string> RankName(std::size_t band) {
    switch (band) {
        case 1: return qz::AutoStr("生疏");
        case 2: return qz::AutoStr("上手");
        case 3: return qz::AutoStr("熟练");
        case 4: return qz::AutoStr("精通");
        case 5: return qz::AutoStr("大师");
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> MetProficiencyLv(const FormulaInfo& formulaInfo) {
    const auto band = ThresholdFactorCheck(GameData::GameDefine->alchemyLevel, ProficiencyRatio(formulaInfo));
    // A ratio that falls into no band has no rank.
    if (!band) return std::nullopt;
    return RankName(band->index);
}

ProficiencyProgress MetProficiencyLvAndProgress(const FormulaInfo& formulaInfo) {
    const std::vector<double>& levels = GameData::GameDefine->alchemyLevel;
    const double ratio = ProficiencyRatio(formulaInfo);
    const auto band = ThresholdFactorCheck(levels, ratio);
    if (!band) return {};
    // Full progress is the default because the last band has no upper bound to measure against.
    ProficiencyProgress out{RankName(band->index), 1.0};
    if (band->index < levels.size()) {
        // The band's index counts from 1, so index - 1 is its lower bound and index its upper.
        // With levels 0, 0.25 and 0.5, a ratio of 0.3 is in band 2 and reads (0.3 - 0.25) / 0.25 =
        // 0.2.
        const double low = levels[band->index - 1];
        const double high = levels[band->index];
        // Two equal bounds make a band that reads as full.
        out.progress = high == low ? 1.0 : (ratio - low) / (high - low);
    }
    return out;
}

// Tries every formula and keeps the best grade, which relies on better stages having higher
// numbers. Equal grades keep the earlier row, and a perfect match ends the search.
RefiningMatch Refining(const ItemCountMap& materials) {
    RefiningMatch best;
    for (const auto& row : _cfg.formula) {
        // Each formula needs a fresh map, because RefiningAssess may already have written to it
        // when it returns RsNull.
        ItemCountMap out;
        const std::int32_t grade = RefiningAssess(&row, &materials, out);
        if (grade != Enum::RefiningStage::RsNull && grade > best.grade) {
            best.grade = grade;
            best.formulaId = row.id();
            best.outMaterials = std::move(out);
            if (grade == Enum::RefiningStage::RsPerfect) break;
        }
    }
    return best;
}

// Grades the materials against one formula. The amounts in materials are quantities, while
// outMaterials receives nums, so both conversions below are involved. After RsNull the contents of
// outMaterials mean nothing.
std::int32_t RefiningAssess(const cfg_gen::formula_row* cfg, const ItemCountMap* materials, ItemCountMap& outMaterials) {
    using namespace Enum::RefiningStage;
    if (!cfg || !materials) return RsNull;
    const std::size_t m = materials->size();
    if (m > std::size_t(RsTotal) || m == 0) return RsNull;
    // The three columns run in parallel, so only positions present in all of them count. Fewer
    // different materials than positions can never fill the formula.
    const int k = std::min({cfg->material_size(), cfg->replace_type_size(), cfg->num_size()});
    if (k <= 0 || m < std::size_t(k)) return RsNull;

    ItemCountMap left = *materials;
    std::int32_t grade = RsPerfect;
    std::vector<int> missing;
    for (int i = 0; i < k; ++i) {
        const std::int32_t id = cfg->material(i);
        const std::int64_t formulaAmount = RefiningNumToQuantity(cfg->num(i));
        auto chosen = left.find(id);
        if (chosen == left.end()) {
            if (cfg->replace_type(i) == -1) return RsNull;
            missing.push_back(i);
            continue;
        }
        const std::int64_t amount = chosen->second;
        left.erase(chosen);
        // Too little of a listed material fails; too much lowers the grade to fine. A num of 5
        // needs quantity 2, so 1 fails. A num of 3 needs 1, so 2 is fine and is written as 5.
        if (amount < formulaAmount) return RsNull;
        if (amount > formulaAmount) {
            grade = RsFine;
            outMaterials[id] = RefiningQuantityToNum(amount);
        } else {
            outMaterials[id] = cfg->num(i);
        }
    }
    // No position can be missing here: each one found used up one material, and there were at
    // least as many materials as positions.
    if (left.empty()) return grade;
    for (const auto& [id, amount] : left) outMaterials[id] = RefiningQuantityToNum(amount);
    // Every position is filled and something is left over. This is normal even if an amount above
    // was too high.
    if (missing.empty()) return RsNormal;

    // A replacement code is the item type times 10 plus the land.
    std::set<std::int32_t> standIns;
    for (const auto& [id, amount] : left) {
        for (int i : missing) {
            // Code 23 asks for item type 2 from land 3. A 0 in either part waives that part in
            // MaterialAssess, so 20 accepts type 2 from any land.
            const std::int64_t code = cfg->replace_type(i);
            if (MaterialAssess(id, code / 10, code % 10)) {
                standIns.insert(id);
                break;
            }
        }
    }
    if (standIns.size() != missing.size()) return RsNull;
    if (standIns.size() == left.size()) return RsFine;
    return RsBad;
}

// A type or sort of 0 matches any, but only materials and plants can pass at all. A material must
// also be marked can_research.
bool MaterialAssess(CfgId cfgID, std::int64_t itemType, std::int64_t sort) {
    const cfg_gen::item_row* item = _cfg.get_item(cfgID);
    if (!item) return false;
    if (itemType != 0 && item->item_type() != itemType) return false;
    if (item->item_type() == Enum::ItemType::ItMaterials) {
        const cfg_gen::material_row* material = _cfg.get_material(cfgID);
        if (!material || material->can_research() == 0) return false;
        if (sort != 0 && material->sort() != sort) return false;
        return true;
    }
    if (item->item_type() == Enum::ItemType::ItPlant) {
        const cfg_gen::plant_row* plant = _cfg.get_plant(cfgID);
        if (!plant) return false;
        if (sort != 0 && plant->sort() != sort) return false;
        return true;
    }
    return false;
}

// Not an exact inverse of RefiningQuantityToNum: a num of 3 becomes quantity 1, which goes back to
// 1. This is why an exact amount keeps the formula's own num in RefiningAssess.
std::int64_t RefiningNumToQuantity(std::int64_t num) { return num < 5 ? 1 : 2; }

std::int64_t RefiningQuantityToNum(std::int64_t quantity) { return quantity > 1 ? 5 : 1; }

// Drops ------------------------------------------------------------------------------------

ItemCountMap RandomDropGetter(CfgId id) {
    ItemCountMap out;
    const cfg_gen::randomdrop_row* row = _cfg.get_randomdrop(id);
    if (!row) return out;
    // An item listed twice in the row keeps only its last count, as the map is assigned rather
    // than added to.
    for (int i = 0; i < row->item_id_size(); ++i) {
        if (row->type() == kDropCertain) {
            out[row->item_id(i)] = At(row->item_num(), i);
        } else if (row->type() == kDropRandom) {
            // Each entry is rolled on its own, so one call can yield several items or none. The
            // chance is in ten-thousandths: 2500 is 0.25.
            if (Random::Uniform() < double(At(row->item_pro(), i)) / 10000) out[row->item_id(i)] = At(row->item_num(), i);
        }
    }
    return out;
}

// Lists what could drop, without rolling and whatever the row's type; repeated items merge into
// the last one.
ItemCountMap RandomDropShowDic(CfgId id) {
    ItemCountMap out;
    if (const cfg_gen::randomdrop_row* row = _cfg.get_randomdrop(id))
        for (int i = 0; i < row->item_id_size(); ++i) out[row->item_id(i)] = At(row->item_num(), i);
    return out;
}

// Unlike the map form, this keeps the row's order and its repeated items.
std::vector<DropEntry> RandomDropShowArr(CfgId id) {
    std::vector<DropEntry> out;
    if (const cfg_gen::randomdrop_row* row = _cfg.get_randomdrop(id))
        for (int i = 0; i < row->item_id_size(); ++i) out.push_back({row->item_id(i), At(row->item_num(), i)});
    return out;
}

}  // namespace layer::VeltaraTool
