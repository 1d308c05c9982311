/*
 * Turns the loaded configuration tables into the lookups the client reads: named tunables from the
 * game table, and maps that join or reverse links between other tables. Init runs the builders in
 * a fixed order, since the tunables have to be stored before they are parsed into number lists.
 * Many results point at configuration rows instead of copying them, so those rows must stay in
 * place as long as the definitions are used. Rows that cannot be used are left out, usually with a
 * log record, and the build goes on. The prayer and check-in selections are built on request and
 * again when the month number changes.
 */
#include "system/Data/GameDefineData.h"

#include <cmath>

#include "cfg_msg/achievement.pb.h"
#include "cfg_msg/book.pb.h"
#include "cfg_msg/building.pb.h"
#include "cfg_msg/chapter.pb.h"
#include "cfg_msg/checkin.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/formula.pb.h"
#include "cfg_msg/game.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/plant.pb.h"
#include "cfg_msg/pot.pb.h"
#include "cfg_msg/pray.pb.h"
#include "cfg_msg/story.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"

namespace layer {

// ---------------------------------------------------------------------------
// Tunable

std::optional<double> Tunable::ToNumber() const {
    // The conversion to double is exact up to 2^53 in magnitude; beyond that the integer may be
    // rounded.
    if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(value_));
    return TextToNumber(std::get<std::string>(value_));
}

// A stored integer is returned as it is, without a detour through double that could round it. Text
// goes through ToNumber, so one that reads as 3.0 yields 3 and one that reads as 2.5 yields none.
std::optional<std::int64_t> Tunable::ToInteger() const {
    if (IsInteger()) return std::get<std::int64_t>(value_);
    const std::optional<double> n = ToNumber();
    // Only a whole number inside the 64-bit range is an integer.
    if (!n || !std::isfinite(*n) || std::floor(*n) != *n || std::fabs(*n) >= 9.2e18) return std::nullopt;
    // The 9.2e18 bound lies just below 2^63, about 9.223e18, so the cast stays in range; casting a
    // double outside it would be undefined behaviour.
    return static_cast<std::int64_t>(*n);
}

std::string Tunable::ToText() const {
    if (IsInteger()) return IntegerText(std::get<std::int64_t>(value_));
    return std::get<std::string>(value_);
}

// ---------------------------------------------------------------------------
// Handbook entries

const cfg_gen::item_row* HandBookEntry::ItemCfg() const {
    // get_if gives null when SubCfg holds another kind of row, so asking an elf entry for its item
    // row returns null instead of throwing. The two accessors below work the same way.
    const auto* p = std::get_if<const cfg_gen::item_row*>(&SubCfg);
    return p ? *p : nullptr;
}

const cfg_gen::formula_row* HandBookEntry::FormulaCfg() const {
    const auto* p = std::get_if<const cfg_gen::formula_row*>(&SubCfg);
    return p ? *p : nullptr;
}

const cfg_gen::fairy_row* HandBookEntry::FairyCfg() const {
    const auto* p = std::get_if<const cfg_gen::fairy_row*>(&SubCfg);
    return p ? *p : nullptr;
}

// The pointer leads into the map's node, so adding other entries leaves it valid, but rebuilding
// the handbook does not.
const HandBookEntry* HandBookPage::Find(std::int32_t num) const {
    auto it = Entries.find(num);
    return it == Entries.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------
// GameDefineData

void GameDefineData::SetElfFinalIdSource(ElfFinalIdFn source) { elf_final_id_ = source; }

// CANVAS_PIXEL_PER_UNIT is class state that outlives every GameDefineData object, so it is cleared
// here, when the module unloads.
void GameDefineData::ResetClass() { CANVAS_PIXEL_PER_UNIT.reset(); }

// The default must be in tunables_ before ApplyGameRows can replace it, and ParseTunables must
// follow ApplyGameRows because it reads what that stored. The Build steps in between depend on the
// configuration tables and the elf source, not on the tunables.
void GameDefineData::Init() {
    CANVAS_PIXEL_PER_UNIT = DefaultSceneObjectInfo::ReferencePixelsPerUnit;
    // The definitions' own default; a game row of the same name replaces it.
    tunables_.clear();
    tunables_.insert_or_assign("RefiningSelectedMax", Tunable(0, std::int64_t{2}));
    // Starting from a fresh list keeps a second Init from adding the six labels twice.
    ElfsFilterOptions = Tavu::List<std::string>();
    for (const char* label : {"等级", "稀有度", "炼金", "培育", "探索", "运气"}) ElfsFilterOptions.Add(qz::AutoStr(label));
    ApplyGameRows();
    BuildElfKeys();
    BuildHandBook();
    BuildPlantPotImages();
    BuildLinks();
    ParseTunables();
}

// Each named row becomes a Tunable that carries its order for later log records. A row with
// value_int 7 is stored as an integer; one with value_int 0 and value_string "0.5" is stored as
// text and turned into a number when it is read.
void GameDefineData::ApplyGameRows() {
    for (const cfg_gen::game_row& row : _cfg.game) {
        if (row.name().empty()) {
            LogError("_cfg.game order " + IntegerText(row.order()) + ": column name is not set; the row is left out");
            continue;
        }
        // A later row of the same name replaces an earlier one.
        if (row.value_int() != 0)
            tunables_.insert_or_assign(row.name(), Tunable(row.order(), std::int64_t{row.value_int()}));
        else
            tunables_.insert_or_assign(row.name(), Tunable(row.order(), row.value_string()));
    }
    // Read after the loop, when a row of this name has already replaced the default. A value of 5
    // is taken; -1, 2.5 or anything above INT32_MAX goes to the branch that logs and keeps 2.
    const Tunable* max = Find("RefiningSelectedMax");
    const std::optional<std::int64_t> n = max ? max->ToInteger() : std::nullopt;
    if (n && *n >= 0 && *n <= INT32_MAX) {
        RefiningSelectedMax = static_cast<int>(*n);
    } else {
        LogError("_cfg.game order " + IntegerText(max ? max->Order() : 0) +
                 " (RefiningSelectedMax): value_string \"" + (max ? max->ToText() : std::string()) +
                 "\" is not a count; 2 holds");
        RefiningSelectedMax = 2;
    }
}

// The source is consulted just once per Init, so one handed over afterwards changes nothing until
// Init runs again.
void GameDefineData::BuildElfKeys() {
    ElfKeys.clear();
    if (!elf_final_id_) {
        LogError("GameDefineData: VeltaraTool.GetElfFinalID is not available; ElfKeys stays empty");
        return;
    }
    for (const cfg_gen::fairy_row& row : _cfg.fairy) {
        const std::int64_t last = elf_final_id_(row.id(), row.evo_id());
        // The source works in 64 bits while the map holds 32-bit ids, so this relies on the last
        // form's id fitting into 32 bits.
        ElfKeys[row.id()] = static_cast<std::int32_t>(last);
    }
}

namespace {

std::string BookRowText(const cfg_gen::book_row& row) {
    return "_cfg.book " + IntegerText(row.book_id()) + " (type " + IntegerText(row.type()) + ", num " +
           IntegerText(row.num()) + ")";
}

}  // namespace

// Each book row is checked in steps: its page by type, the row it shows by book_id, then whether
// its number is still free on that page. Only a row that passes all three is stored, so readers
// can count on SubCfg being set.
void GameDefineData::BuildHandBook() {
    namespace Ht = Enum::HandbookType;
    HandBookCfg.clear();
    // operator[] creates the five pages empty, so a page without usable rows still exists with
    // Count 0. The find below must not create pages, or an unknown type would pass as valid.
    for (std::int32_t type : {Ht::HtMaterial, Ht::HtPlant, Ht::HtProduct, Ht::HtElf, Ht::HtDecorate}) HandBookCfg[type];

    for (const cfg_gen::book_row& row : _cfg.book) {
        // No page is created for this type, so its rows are passed over before the lookup, which
        // would log each one as unknown.
        if (row.type() == Ht::HtAttainment) continue;
        auto page = HandBookCfg.find(row.type());
        if (page == HandBookCfg.end()) {
            LogError(BookRowText(row) + ": column type is not a handbook page; the row is left out");
            continue;
        }
        HandBookEntry entry;
        entry.ID = row.book_id();
        entry.Type = row.type();
        entry.Num = row.num();
        const char* missing = nullptr;
        // The type chooses the table that book_id refers to: formulas for products, fairies for
        // elves, and items for the three other pages. A failed lookup leaves the table's name in
        // missing for the log below.
        if (row.type() == Ht::HtProduct) {
            if (const auto* formula = _cfg.get_formula(row.book_id())) {
                entry.SubCfg = formula;
                entry.Image = formula->icon();
                entry.Name = formula->name();
            } else {
                missing = "formula";
            }
        } else if (row.type() == Ht::HtElf) {
            if (const auto* fairy = _cfg.get_fairy(row.book_id())) {
                entry.SubCfg = fairy;
                entry.Image = fairy->book_head();
                entry.Name = fairy->name();
            } else {
                missing = "fairy";
            }
        } else {
            if (const auto* item = _cfg.get_item(row.book_id())) {
                entry.SubCfg = item;
                entry.Image = item->icon();
                entry.Name = item->name();
            } else {
                missing = "item";
            }
        }
        // An entry without the row it shows would break every page that opens it.
        if (missing) {
            LogError(BookRowText(row) + ": column book_id names no " + missing + " row; the row is left out");
            continue;
        }
        HandBookPage& bucket = page->second;
        // The first row at a number keeps the place; a later one with the same type and num is
        // logged and dropped. Count grows only on a real insertion, so it equals the size of
        // Entries.
        if (bucket.Entries.count(row.num())) {
            LogError("book_id:" + IntegerText(row.book_id()) + " type:" + IntegerText(row.type()) +
                     " num:" + IntegerText(row.num()));
            continue;
        }
        bucket.Entries.emplace(row.num(), std::move(entry));
        ++bucket.Count;
    }
}

void GameDefineData::BuildPlantPotImages() {
    HandBookPlantPotImage.clear();
    // Only the first pot of each run of one line is looked at (the walk starts
    // on line 0), and a later run holding the seed wins. The runs are the same
    // for every plant, so one walk serves them all.
    std::map<std::int32_t, const std::string*> lastRunPic;
    // With pots of sub_type 1, 1, 2, 1 in table order, the first, third and fourth are looked at.
    // A seed listed by both the first and the fourth gets the fourth's picture. Pots of sub_type 0
    // at the head of the table belong to the starting run and are skipped.
    std::int32_t runSubType = 0;
    for (const cfg_gen::pot_row& pot : _cfg.pot) {
        if (pot.sub_type() == runSubType) continue;
        runSubType = pot.sub_type();
        // Only the address of the picture name is kept, as the pot row owns the string; it is
        // copied once a plant turns out to need it.
        for (std::int32_t seed : pot.can_plant()) lastRunPic[seed] = &pot.pic();
    }
    for (const cfg_gen::plant_row& plant : _cfg.plant) {
        auto it = lastRunPic.find(plant.seed_id());
        // A plant whose seed was listed by none of those pots gets no entry, so a lookup by
        // seed_id can fail.
        if (it != lastRunPic.end()) HandBookPlantPotImage[plant.seed_id()] = *it->second;
    }
}

// Each index turns a link around: if achievement 5 names 6 as next, AchievementPreviousID[6] is 5.
// When two rows claim the same key, the later one in table order wins, except in SignStoryCfg,
// which gathers all rows of a sign in table order.
void GameDefineData::BuildLinks() {
    AchievementPreviousID.clear();
    for (const auto& row : _cfg.achievement)
        if (row.next_achievement() > 0) AchievementPreviousID[row.next_achievement()] = row.id();

    NpcBuildingID.clear();
    for (const auto& row : _cfg.building)
        for (std::int32_t npc : row.npc())
            if (npc > 0) NpcBuildingID[npc] = row.id();

    // Task ids are taken as they stand, without the test for values above 0 that the two indexes
    // above make. The map points at the chapter rows and does not own them.
    MainTaskChapter.clear();
    for (const auto& row : _cfg.chapter)
        for (std::int32_t task : row.num()) MainTaskChapter[task] = &row;

    SignStoryCfg.clear();
    for (const auto& row : _cfg.story) SignStoryCfg[row.sign()].push_back(&row);
}

// None means the row is missing and already logged, so callers need no record of their own. An
// integer tunable is split as text too: a value_int of 30 gives the single piece "30".
std::optional<std::vector<std::string>> GameDefineData::SplitTunable(std::string_view name, char separator) const {
    const Tunable* t = Find(name);
    if (!t) {
        LogError("_cfg.game: no row named " + std::string(name) + "; its list stays empty");
        return std::nullopt;
    }
    return split(t->ToText(), separator);
}

// Dropping a piece moves the later ones up: "10|x|30" becomes {10, 30}, so index 1 then holds 30.
// Code that reads these lists by position depends on clean table text.
std::vector<double> GameDefineData::Numbers(std::string_view name, const std::vector<std::string>& pieces,
                                            bool helperRecord) const {
    std::vector<double> out;
    if (!helperRecord) {
        // Left out without a log.
        for (const auto& piece : pieces)
            if (auto n = TextToNumber(piece)) out.push_back(*n);
        return out;
    }
    out = Arrary::toNumber(pieces);
    // A shorter result shows that something was dropped. Comparing sizes gives one record per
    // call, however many pieces failed.
    if (out.size() != pieces.size()) {
        const Tunable* t = Find(name);
        LogError("_cfg.game order " + IntegerText(t ? t->Order() : 0) + " (" + std::string(name) +
                 "): value_string \"" + (t ? t->ToText() : std::string()) +
                 "\" holds a piece that is not a number; it is left out");
    }
    return out;
}

std::vector<double> GameDefineData::NumberList(std::string_view name, bool helperRecord) const {
    auto pieces = SplitTunable(name, '|');
    if (!pieces) return {};
    return Numbers(name, *pieces, helperRecord);
}

// Logs a missing row and an unreadable text separately, where Number returns none for both without
// a record.
std::optional<double> GameDefineData::NumberValue(std::string_view name) const {
    const Tunable* t = Find(name);
    if (!t) {
        LogError("_cfg.game: no row named " + std::string(name));
        return std::nullopt;
    }
    std::optional<double> n = t->ToNumber();
    if (!n)
        LogError("_cfg.game order " + IntegerText(t->Order()) + " (" + std::string(name) + "): value_string \"" +
                 t->ToText() + "\" is not a number");
    return n;
}

void GameDefineData::ParseTunables() {
    monthDesc = NumberList("monthDesc");

    effortInterval = NumberList("effortInterval");
    // The added 0 gives the first range a lower bound: "100|300" becomes {0, 100, 300}. The Find
    // test keeps the list empty when the row is missing, instead of leaving a lone 0.
    if (Find("effortInterval")) effortInterval.insert(effortInterval.begin(), 0.0);

    // A piece of the area cost's list that is no number is left out without a record.
    levelFactor = NumberList("levelFactor", false);

    timeVariable1 = NumberValue("timeVariable1");
    timeVariable2 = NumberValue("timeVariable2");
    timeVariable3 = NumberValue("timeVariable3");
    // Integer writes no log, so a missing or fractional value just leaves seedTime empty.
    seedTime = Integer("seedTime");

    alchemyLevel = NumberList("alchemyLevel");
    if (Find("alchemyLevel")) {
        alchemyLevel.insert(alchemyLevel.begin(), 0.0);
        // The table gives ten-thousandths, so "2500|5000" ends up as {0, 0.25, 0.5}; the 0 put in
        // front is unchanged by the division.
        for (double& bound : alchemyLevel) bound /= 10000;
    }

    alchemyStar1 = NumberList("alchemyStar1");
    alchemyStar2 = NumberList("alchemyStar2");
    alchemyStar3 = NumberList("alchemyStar3");
    alchemyStar4 = NumberList("alchemyStar4");
    alchemyStar5 = NumberList("alchemyStar5");

    speedUpTime.clear();
    // The text is split twice, by '&' into groups and by '|' within each: "101|30&102|60" becomes
    // {{101, 30}, {102, 60}}. A missing row leaves the list empty.
    if (auto groups = SplitTunable("speedUpTime", '&')) {
        for (const std::string& group : *groups) speedUpTime.push_back(Numbers("speedUpTime", split(group, '|'), true));
    }
}

// The map compares with std::less<>, so a string_view is looked up without building a string. The
// pointer holds until Init clears the map.
const Tunable* GameDefineData::Find(std::string_view name) const {
    auto it = tunables_.find(name);
    return it == tunables_.end() ? nullptr : &it->second;
}

std::optional<double> GameDefineData::Number(std::string_view name) const {
    const Tunable* t = Find(name);
    return t ? t->ToNumber() : std::nullopt;
}

std::optional<std::int64_t> GameDefineData::Integer(std::string_view name) const {
    const Tunable* t = Find(name);
    return t ? t->ToInteger() : std::nullopt;
}

std::optional<std::string> GameDefineData::Text(std::string_view name) const {
    const Tunable* t = Find(name);
    if (!t) return std::nullopt;
    return t->ToText();
}

namespace {

// The month of the server-time estimate in the device's zone and its number of days.
struct MonthNow {
    int month;
    int days;
};

// The device's zone decides the month, so near a month's end two devices can get different answers
// for the same server time. The year is needed for the length of February.
MonthNow CurrentMonth() {
    const CivilTime now = TimeZone::Local().BreakDown(TimeUtil::GetServerSecond());
    return {now.month, TimeZone::DaysInMonth(now.year, now.month)};
}

}  // namespace

// The returned reference is to the member itself, so a caller that keeps it sees the contents
// replaced once a later call finds a new month.
const std::vector<const cfg_gen::pray_row*>& GameDefineData::GetPrayCfg() {
    const MonthNow now = CurrentMonth();
    // Keyed by the month number alone.
    if (PrayMonth == now.month) return PrayCfg;
    PrayMonth = now.month;
    // Even months use rows of type 0 and odd months type 1. In April, month 4 with 30 days, type 0
    // rows that begin by day 30 are kept and one that begins on day 31 is left out.
    const int type = now.month % 2;
    PrayCfg.clear();
    for (const auto& row : _cfg.pray)
        if (row.type() == type && row.day_begin() <= now.days) PrayCfg.push_back(&row);
    return PrayCfg;
}

const std::map<std::int32_t, const cfg_gen::checkin_row*>& GameDefineData::GetCheckinCfg() {
    const MonthNow now = CurrentMonth();
    // This selection has its own month marker, so it does not matter whether GetPrayCfg ran
    // before.
    if (CheckinMonth == now.month) return CheckinCfg;
    CheckinMonth = now.month;
    const int type = now.month % 2;
    CheckinCfg.clear();
    // Two matching rows for the same day leave the later one in the map. Days the month does not
    // have get no entry, such as day 31 in April.
    for (const auto& row : _cfg.checkin)
        if (row.type() == type && row.day() <= now.days) CheckinCfg[row.day()] = &row;
    return CheckinCfg;
}

std::string GameDefineData::SpecialityStr(std::int64_t sort) {
    switch (sort) {
        case 1: return qz::AutoStr("草原");
        case 2: return qz::AutoStr("山地");
        case 3: return qz::AutoStr("湖泊");
        case 4: return qz::AutoStr("火山");
        default: return qz::AutoStr("");
    }
}

}  // namespace layer

LAYER_MODULE("system/Data/GameDefineData", nullptr, &layer::GameDefineData::ResetClass);
