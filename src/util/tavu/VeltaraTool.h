// The game-rule table: free functions over the configuration tables, the game
// definitions and the player state as they stand at the call. They change
// none of them (apart from the random draws, the output map of
// RefiningAssess and the tally of AddDropData) and keep nothing between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_tables/cfg.h"
#include "host/Tavu/GameObject.h"
#include "prepare_require/vector3.h"
#include "system/ClientDataStruct/ItemIdNumStruct.h"

namespace Veltara {
class ChangeData;
}

namespace layer {

class Object;
class StringBuilder;
class ElfInfo;
class GoodsInfo;
class TaskInfo;
class GatherAreaInfo;
class FormulaInfo;
class CulturePot;

namespace VeltaraTool {

// Unlocks, thresholds and tasks -----------------------------------------------

// True for task 0; otherwise whether the player holds the task completed.
[[nodiscard]] bool IsTaskComplete(std::int64_t taskId);

// The shared unlock rule: the row's task complete and the player's level at
// least the row's level. Both conditions are always evaluated. Without a row
// every field is false and `row` is null.
template <typename Row>
struct UnlockResult {
    bool unlocked = false;
    bool taskMet = false;
    bool levelMet = false;
    const Row* row = nullptr;
};
// A locked function with showTip shows message 1039 with the text of the
// failing condition (the task first).
UnlockResult<cfg_gen::func_row> IsFuncUnlock(std::optional<std::int64_t> funcId, bool showTip = false);
[[nodiscard]] UnlockResult<cfg_gen::building_row> IsBuildingUnlock(std::optional<std::int64_t> buildingId);
// No row: no result at all (read as not open).
[[nodiscard]] UnlockResult<cfg_gen::plant_place_row> IsGrooveOpen(std::int64_t placeId);

// The lock message goes out through the client core's message box, which
// hands itself in when it loads (the id and one format argument, the text of
// the failing condition). Until then a lock message is an error record.
using LockMessageHandler = void (*)(std::int32_t messageId, const std::string& argument);
void SetLockMessageHandler(LockMessageHandler handler);

// The place of the first slot, page by page and position by position, that is
// locked and whose condition is not met; none when there is none.
[[nodiscard]] std::optional<std::int32_t> NextNeedConGrooveId();

// A band of a threshold list: its position (from 1) and the bound there.
struct Band {
    std::size_t index;
    double bound;
    friend bool operator==(const Band&, const Band&) = default;
};
// The halving search over positions minIdx..maxIdx (from 1) of ascending
// bounds. Floor mode (the default): the band i with B(i) <= value < B(i+1),
// n - 1 at or above B(n-1), none below B(1). Ceil mode: the smallest i >= 2
// with value <= B(i), none above B(n). None for an empty list or a range
// outside the list.
[[nodiscard]] std::optional<Band> ThresholdFactorCheck(const std::vector<double>& Threshold, double value,
                                                       std::optional<bool> isFloor = std::nullopt,
                                                       std::optional<std::size_t> minIdx = std::nullopt,
                                                       std::optional<std::size_t> maxIdx = std::nullopt);

// Ready to hand in first (main before branch), then by state, then by type.
void TaskSort(std::vector<TaskInfo*>& tasks);

// The last form of an evolution chain; a chain that returns to a form already
// on it stops at the first repeated id.
[[nodiscard]] std::int64_t GetElfFinalID(std::int64_t id, std::int64_t evoId);

// Whether the change block's newly unlocked handbook entries name the id.
[[nodiscard]] bool InChangeDataNew(const Veltara::ChangeData* changeData, std::int64_t id);

// Item records of a map item id -> count; ids without an item row are left out.
// A count beyond the record's 32-bit range is held at its edge, with a record.
[[nodiscard]] std::vector<std::unique_ptr<GoodsInfo>> ItemTableToArray(const ItemCountMap& tab);

// Growth, gathering, alchemy and drops ----------------------------------------

// The share of the growing time an attribute value takes off (not clamped).
[[nodiscard]] double MatTimeReducePercent(double elfCultivateAtr);
// Ripening seconds of a plant in a pot: the plant's time without a tending
// elf, else reduced by the elf's real Cultivate attribute on the pot's terrain.
[[nodiscard]] std::int64_t GetPlantMatTimeLen(CfgId plantId, const CulturePot* pot);
[[nodiscard]] const cfg_gen::pot_row* GetFirstLvPotCfg(CfgId potId);
[[nodiscard]] const cfg_gen::pot_row* GetFrontLvPotCfg(CfgId potId);

[[nodiscard]] const cfg_gen::area_row* GetAreaCfgInTypeLv(std::int64_t type, std::int64_t level);
[[nodiscard]] const cfg_gen::area_row* GetMaxLvAreaCfg(std::int64_t type);
[[nodiscard]] const cfg_gen::area_row* FindAreaFirstCfg(std::int64_t type);
// The team's total real Gather attribute in the area (elfList null: the area's own team).
[[nodiscard]] std::int64_t ElfsTotalExploreAtrInArea(const GatherAreaInfo* areaInfo,
                                                     const std::vector<ElfInfo*>* elfList = nullptr);
// The gear (drop tier) the total reaches, 0 for none.
[[nodiscard]] std::int64_t ElfExploreAtrGearPos(const GatherAreaInfo* areaInfo,
                                                std::optional<std::int64_t> totalGatherAtr = std::nullopt);

// Team aggregates; 0 for an absent collection.
[[nodiscard]] std::int64_t GetTopAtr(std::int32_t property, const std::vector<ElfInfo*>* elfs);
[[nodiscard]] std::int64_t GetBottomAtr(std::int32_t property, const std::vector<ElfInfo*>* elfs);
[[nodiscard]] std::int64_t GetTotalLv(const std::vector<ElfInfo*>* elfArr);
[[nodiscard]] std::int64_t GetTopLv(const std::vector<ElfInfo*>* elfArr);
[[nodiscard]] std::int64_t GetBottomLv(const std::vector<ElfInfo*>* elfArr);

// The proficiency rank name ("生疏" .. "大师"), none outside bands 1 to 5.
[[nodiscard]] std::optional<std::string> MetProficiencyLv(const FormulaInfo& formulaInfo);
struct ProficiencyProgress {
    std::optional<std::string> name;
    std::optional<double> progress;  // none when there is no band
};
[[nodiscard]] ProficiencyProgress MetProficiencyLvAndProgress(const FormulaInfo& formulaInfo);

// The best formula match of chosen materials (item id -> chosen amount 1 or 2).
struct RefiningMatch {
    std::int32_t grade = 0;                   // RefiningStage
    std::optional<std::int32_t> formulaId;    // none with RsNull
    std::optional<ItemCountMap> outMaterials;  // none with RsNull
};
[[nodiscard]] RefiningMatch Refining(const ItemCountMap& materials);
// The grade of one formula row for the materials; fills the output map.
[[nodiscard]] std::int32_t RefiningAssess(const cfg_gen::formula_row* cfg, const ItemCountMap* materials,
                                          ItemCountMap& outMaterials);
// Whether an item may stand in for a missing material of that type (0 any) and sort (0 any).
[[nodiscard]] bool MaterialAssess(CfgId cfgID, std::int64_t itemType, std::int64_t sort);
[[nodiscard]] std::int64_t RefiningNumToQuantity(std::int64_t num);
[[nodiscard]] std::int64_t RefiningQuantityToNum(std::int64_t quantity);

// The items of a drop row drawn at random, every item of it, and every item as records in row order.
[[nodiscard]] ItemCountMap RandomDropGetter(CfgId id);
[[nodiscard]] ItemCountMap RandomDropShowDic(CfgId id);
struct DropEntry {
    std::int32_t cfgID;
    std::int64_t num;
    friend bool operator==(const DropEntry&, const DropEntry&) = default;
};
[[nodiscard]] std::vector<DropEntry> RandomDropShowArr(CfgId id);
// tally[id] += amount, saturating; nothing without a tally.
void AddDropData(DropData* _dropData, std::int32_t _id, std::int64_t _num);

// Presentation --------------------------------------------------------------

[[nodiscard]] std::optional<std::string> ItemPlaceIcon(std::int64_t place);
[[nodiscard]] std::optional<std::string> ElementName(std::int64_t place);
[[nodiscard]] std::optional<std::string> LandName(std::int64_t place);
struct ElfStatePictures {
    std::string state;
    std::string dot;
};
[[nodiscard]] std::optional<ElfStatePictures> ElfStateShow(std::int64_t elfState);
[[nodiscard]] std::optional<std::string> TaskIcon(std::int64_t taskRelevantType);
[[nodiscard]] std::optional<std::string> TaskTipIcon(std::int64_t taskType, bool isPerformable);
// The property row's name; empty (after the store's record) without a row.
[[nodiscard]] std::string GameAtrStr(std::int64_t attribute);
[[nodiscard]] std::optional<LVector3> GameAtrColor(std::int64_t attribute);
[[nodiscard]] std::string GameAtrIcon(std::int64_t attribute);
// The mood icon of the effort interval; none for an effort below every threshold.
[[nodiscard]] std::optional<std::string> EffortIntervalIcon(double effort);
[[nodiscard]] std::optional<std::string> FramePath(std::optional<std::int64_t> cfgId);
// The help row of the view's class, by its class name.
[[nodiscard]] const cfg_gen::help_row* GetHelpCfgWithViewName(const Object* viewClass);

[[nodiscard]] Tavu::Color SwitchColor(double r, double g, double b, std::optional<double> a = std::nullopt);
[[nodiscard]] std::optional<Tavu::Color> GatherTeamColorInNo(std::int64_t teamNo);
// The lit-star objects of a star row ("star1/bg/icon", "star2/bg/icon", ...).
[[nodiscard]] std::vector<Tavu::GameObject*> GetStarArr(Tavu::GameObject* starParent);
void SetStarLv(const std::vector<Tavu::GameObject*>& starArr, std::int64_t starLv);
[[nodiscard]] LVector3 World2CanvsPos(double x, double y);
[[nodiscard]] LVector3 Canvas2WorldPos(std::optional<double> x, std::optional<double> y, std::optional<double> z);
[[nodiscard]] double RandomRotation(std::int64_t idx);
[[nodiscard]] std::string ThousandsFormat(std::int64_t num);
void ThousandsFormatInner(std::int64_t num, std::vector<std::string>& ta);

}  // namespace VeltaraTool

namespace qz {

// "紫色品质" .. "白色品质" for rarity 4 .. 1; otherwise an error record and the empty text.
[[nodiscard]] std::string get_rarity_text(std::int64_t rarity);
// Appends " <color=#18bc37>+" text "</color>" when num > 0.
void AddColorTextToStrBuilder(double num, std::string_view text, StringBuilder& str_builder);
// An equipment description: a template with placeholders 0 to 6.
struct EquipConfig {
    std::string equip_desc;
    Values equip_value;  // equip_value_0 .. equip_value_6
};
struct EquipDesc {
    std::string name;
    std::string value;
    friend bool operator==(const EquipDesc&, const EquipDesc&) = default;
};
[[nodiscard]] std::vector<EquipDesc> GetEquipDescList(const EquipConfig& weapon_config);

}  // namespace qz

}  // namespace layer
