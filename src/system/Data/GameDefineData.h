// The game definitions: class constants, the game-data enumerations, every row
// of the game table as a named tunable, the tunables that are parsed into
// number lists, indexes derived from other tables, and the check-in and prayer
// rows of the current month. Built once by Init; fixed for the run after that,
// except the two monthly selections.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config_tables/cfg.h"
#include "host/Tavu/GameObject.h"
#include "host/Tavu/List.h"
#include "prepare_require/vector3.h"

namespace layer {

namespace Enum::GameDefineData {
// The plant and pot tables' `type` column.
namespace CultivatePlantType {
inline constexpr std::int32_t Seed = 1;
inline constexpr std::int32_t Fruit = 2;
inline constexpr std::int32_t Mushroom = 3;
}  // namespace CultivatePlantType
// The random-drop table's `type` column.
namespace RandomDropType {
inline constexpr std::int32_t Certain = 1;  // always dropped
inline constexpr std::int32_t Random = 2;   // dropped by chance
}  // namespace RandomDropType
// Ids of the property table; an elf's `pro_id` list holds them.
namespace Attribute {
inline constexpr std::int32_t Gather = 1;
inline constexpr std::int32_t Cultivate = 2;
inline constexpr std::int32_t Metallurgy = 3;
inline constexpr std::int32_t Lucky = 4;
inline constexpr std::int32_t Knowledge = 5;
inline constexpr std::int32_t Magic = 6;
inline constexpr std::int32_t Business = 7;
}  // namespace Attribute
}  // namespace Enum::GameDefineData

// Sort modes of the elf roster, in the order of ElfsFilterOptions (the
// drop-down index is the mode minus 1).
namespace Enum::ElfController::SortMode {
inline constexpr std::int32_t Level = 1;
inline constexpr std::int32_t Rarity = 2;
inline constexpr std::int32_t Metallury = 3;
inline constexpr std::int32_t Cultivate = 4;
inline constexpr std::int32_t Gather = 5;
inline constexpr std::int32_t Lucky = 6;
}  // namespace Enum::ElfController::SortMode

// One tunable: the row's `value_int` when it is not 0, else its `value_string`
// (possibly empty). So an integer tunable of 0, and every fractional one,
// arrives as text.
class Tunable {
public:
    Tunable(std::int32_t order, std::int64_t integer) : order_(order), value_(integer) {}
    Tunable(std::int32_t order, std::string text) : order_(order), value_(std::move(text)) {}

    [[nodiscard]] bool IsInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    // The integer, or the number the text spells; none for a text that spells none.
    [[nodiscard]] std::optional<double> ToNumber() const;
    // The same when it is a whole number.
    [[nodiscard]] std::optional<std::int64_t> ToInteger() const;
    // The text, or the integer in decimal.
    [[nodiscard]] std::string ToText() const;
    // The `order` of the row it came from (0 for the definitions' own defaults).
    [[nodiscard]] std::int32_t Order() const { return order_; }

private:
    std::int32_t order_;
    std::variant<std::int64_t, std::string> value_;
};

// A handbook entry: one book row with the row of what it shows.
struct HandBookEntry {
    std::int32_t ID = 0;    // the book row's book_id
    std::int32_t Type = 0;  // its page (HandbookType)
    std::int32_t Num = 0;   // its position on the page, from 1
    // Material, plant and decoration: the item row; product: the formula row; elf: the fairy row.
    std::variant<std::monostate, const cfg_gen::item_row*, const cfg_gen::formula_row*, const cfg_gen::fairy_row*> SubCfg;
    std::string Image;  // the row's icon; for an elf its book_head
    std::string Name;   // the row's name

    [[nodiscard]] const cfg_gen::item_row* ItemCfg() const;
    [[nodiscard]] const cfg_gen::formula_row* FormulaCfg() const;
    [[nodiscard]] const cfg_gen::fairy_row* FairyCfg() const;
};

// The entries of one handbook page by their number.
struct HandBookPage {
    std::map<std::int32_t, HandBookEntry> Entries;
    int Count = 0;

    // The entry at that number, or null.
    [[nodiscard]] const HandBookEntry* Find(std::int32_t num) const;
};

class GameDefineData {
public:
    // Sprite pixels per world unit.
    static constexpr int SPRITE_PIXEL_PER_UNIT = 100;
    // The host canvas's reference pixels per unit; absent until Init.
    static inline std::optional<double> CANVAS_PIXEL_PER_UNIT;
    // Start and reset position of the main camera.
    static constexpr LVector3 CamDefaultPos{0, 0, -10};
    // Where scene content is parked out of sight.
    static constexpr Tavu::Vector3 NO_MAN_LAND{-1000, -1000, -1000};
    // Length of a cultivation queue.
    static constexpr int CULTURE_QUEUE_NUM = 3;

    // The last form of an elf's evolution chain (id and its row's evo_id in)
    // comes from the game-rule table, which hands its function over here when
    // it loads; until then ElfKeys stays empty and Init says so.
    using ElfFinalIdFn = std::int64_t (*)(std::int64_t id, std::int64_t evoId);
    static void SetElfFinalIdSource(ElfFinalIdFn source);

    // Fills every member from the configuration tables, which must have loaded.
    void Init();

    // The tunable of that name, or null when no row has it.
    [[nodiscard]] const Tunable* Find(std::string_view name) const;
    // Its number, its whole number or its text; none when no row has the name
    // (or, for the numbers, when its text spells none).
    [[nodiscard]] std::optional<double> Number(std::string_view name) const;
    [[nodiscard]] std::optional<std::int64_t> Integer(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> Text(std::string_view name) const;

    // The most pieces of one material that a refining selection may hold: 2
    // unless a game row of that name says otherwise.
    int RefiningSelectedMax = 2;
    // The six sort labels of the elf roster, in SortMode order.
    Tavu::List<std::string> ElfsFilterOptions;

    // Tunables parsed into numbers.
    std::vector<double> monthDesc;       // desc ids by month 1 to 12
    std::vector<double> effortInterval;  // ascending effort thresholds, 0 first
    std::vector<double> levelFactor;     // by area level
    std::optional<double> timeVariable1, timeVariable2, timeVariable3;
    std::optional<std::int64_t> seedTime;  // a crop's sprout share, in 1/10000 of its time
    std::vector<double> alchemyLevel;  // proficiency rank thresholds as ratios, 0 first
    std::vector<double> alchemyStar1, alchemyStar2, alchemyStar3, alchemyStar4, alchemyStar5;
    std::vector<std::vector<double>> speedUpTime;  // [item id, minutes] per speed-up item

    // Derived indexes.
    std::map<std::int32_t, std::int32_t> ElfKeys;           // fairy id -> last form of its chain
    std::map<std::int32_t, HandBookPage> HandBookCfg;       // page type -> its entries
    std::map<std::int32_t, std::string> HandBookPlantPotImage;  // plant seed_id -> pot picture
    std::map<std::int32_t, std::int32_t> AchievementPreviousID;  // achievement -> the one naming it as next
    std::map<std::int32_t, std::int32_t> NpcBuildingID;          // NPC id -> building listing it
    std::map<std::int32_t, const cfg_gen::chapter_row*> MainTaskChapter;  // main task -> its chapter
    std::map<std::string, std::vector<const cfg_gen::story_row*>, std::less<>> SignStoryCfg;  // sign -> lines

    // The prayer rows of the current month, in table order.
    const std::vector<const cfg_gen::pray_row*>& GetPrayCfg();
    // The check-in rows of the current month by day.
    const std::map<std::int32_t, const cfg_gen::checkin_row*>& GetCheckinCfg();
    // The month each selection was last built for; absent before the first call.
    std::optional<int> PrayMonth;
    std::vector<const cfg_gen::pray_row*> PrayCfg;
    std::optional<int> CheckinMonth;
    std::map<std::int32_t, const cfg_gen::checkin_row*> CheckinCfg;

    // The land name of a terrain sort; the empty text for anything but 1 to 4.
    [[nodiscard]] static std::string SpecialityStr(std::int64_t sort);

    // The class state of a module that has not loaded.
    static void ResetClass();

private:
    void ApplyGameRows();
    void BuildElfKeys();
    void BuildHandBook();
    void BuildPlantPotImages();
    void BuildLinks();
    void ParseTunables();
    // Splits the tunable of that name; none (with an error record) when no row has it.
    [[nodiscard]] std::optional<std::vector<std::string>> SplitTunable(std::string_view name, char separator) const;
    // Pieces to numbers, as the array helper does; a piece that is no number
    // is left out and, beyond the helper's own record, named with its row.
    // Without records (helperRecord false) it is left out silently.
    [[nodiscard]] std::vector<double> Numbers(std::string_view name, const std::vector<std::string>& pieces,
                                              bool helperRecord) const;
    [[nodiscard]] std::vector<double> NumberList(std::string_view name, bool helperRecord = true) const;
    [[nodiscard]] std::optional<double> NumberValue(std::string_view name) const;

    std::map<std::string, Tunable, std::less<>> tunables_;
    static inline ElfFinalIdFn elf_final_id_ = nullptr;
};

// Three small records kept beside the definitions.
struct TeamUnlockCon {
    TeamUnlockCon(std::int64_t teamNo_, std::int64_t conId, std::vector<double> param)
        : teamNo(teamNo_), ConId(conId), Param(std::move(param)) {}
    std::int64_t teamNo;
    std::int64_t ConId;
    std::vector<double> Param;  // the remaining arguments
};

struct AtrThresholdFactor {
    AtrThresholdFactor(std::int64_t flag_, double value_, double property_)
        : flag(flag_), value(value_), property(property_ / 10000) {}
    std::int64_t flag;
    double value;
    double property;  // the given ten-thousandths as a fraction
};

struct FatigueThresholdFacotr {
    FatigueThresholdFacotr(std::int64_t flag_, double property_) : flag(flag_), property(property_ / 10000) {}
    std::int64_t flag;
    double property;  // the given ten-thousandths as a fraction
};

}  // namespace layer
