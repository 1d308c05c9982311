// The shared pictures, colours, names and conversions with which the screens
// present game data, and three text helpers of the general helper table.
#include <cmath>
#include <numbers>

#include "cfg_msg/formula.pb.h"
#include "cfg_msg/help.pb.h"
#include "cfg_msg/item.pb.h"
#include "cfg_msg/property.pb.h"
#include "host/DefaultSceneObjectInfo.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/class.h"
#include "system/Data/GameData.h"
#include "util/tavu/Random.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz.h"
#include "util/tavu/string_builder.h"

namespace layer {

namespace VeltaraTool {

// A place outside the four lands gives no picture rather than a default one, so the caller decides
// what to show. ElementName and LandName cover the same four lands; a new land needs a case in all
// three.
std::optional<std::string> ItemPlaceIcon(std::int64_t place) {
    switch (place) {
        case Enum::LandFrom::LFGrassLand: return "sprite/common/common/icon/mark/icon_grass.png";
        case Enum::LandFrom::LFMountain: return "sprite/common/common/icon/mark/icon_hill.png";
        case Enum::LandFrom::LFLake: return "sprite/common/common/icon/mark/icon_lake.png";
        case Enum::LandFrom::LFVolcano: return "sprite/common/common/icon/mark/icon_volcano.png";
        default: return std::nullopt;
    }
}

std::optional<std::string> ElementName(std::int64_t place) {
    switch (place) {
        case Enum::LandFrom::LFGrassLand: return qz::AutoStr("草");
        case Enum::LandFrom::LFMountain: return qz::AutoStr("土");
        case Enum::LandFrom::LFLake: return qz::AutoStr("水");
        case Enum::LandFrom::LFVolcano: return qz::AutoStr("火");
        default: return std::nullopt;
    }
}

std::optional<std::string> LandName(std::int64_t place) {
    switch (place) {
        case Enum::LandFrom::LFGrassLand: return qz::AutoStr("草原");
        case Enum::LandFrom::LFMountain: return qz::AutoStr("山地");
        case Enum::LandFrom::LFLake: return qz::AutoStr("湖泊");
        case Enum::LandFrom::LFVolcano: return qz::AutoStr("火山");
        default: return std::nullopt;
    }
}

// The two pictures come as a pair, so a state has both or neither.
std::optional<ElfStatePictures> ElfStateShow(std::int64_t elfState) {
    switch (elfState) {
        case Enum::ElfHolderType::EhtGather:
            return ElfStatePictures{"sprite/common/common/tip/tip_font_exploring.png",
                                    "sprite/common/common/tip/tip_font_exploring_dot.png"};
        case Enum::ElfHolderType::EhtCultivate:
            return ElfStatePictures{"sprite/common/common/tip/tip_font_producing.png",
                                    "sprite/common/common/tip/tip_font_producing_dot.png"};
        case Enum::ElfHolderType::EhtAlchemy:
            return ElfStatePictures{"sprite/common/common/tip/tip_font_metallurgy.png",
                                    "sprite/common/common/tip/tip_font_metallurgy_dot.png"};
        default: return std::nullopt;
    }
}

std::optional<std::string> TaskIcon(std::int64_t taskRelevantType) {
    switch (taskRelevantType) {
        case Enum::TaskSubType::TstGather: return "sprite/common/common/icon/mark/icon_caiji.png";
        case Enum::TaskSubType::TstCulture: return "sprite/common/common/icon/mark/icon_xiangting.png";
        case Enum::TaskSubType::TstMetallurgy: return "sprite/common/common/icon/mark/icon_lianjin.png";
        default: return std::nullopt;
    }
}

std::optional<std::string> TaskTipIcon(std::int64_t taskType, bool isPerformable) {
    // Main tasks have one picture whether or not they can be performed; only branch tasks look at
    // isPerformable. Any other type is logged and gets none.
    if (taskType == Enum::TaskType::TtMain) return "sprite/common/common/tip_mission/icon_mainline.png";
    if (taskType == Enum::TaskType::TtBranch)
        return isPerformable ? "sprite/common/common/tip_mission/icon_complete.png"
                             : "sprite/common/common/tip_mission/icon_sth.png";
    LogError(taskType);
    return std::nullopt;
}

std::string GameAtrStr(std::int64_t attribute) {
    const cfg_gen::property_row* row = _cfg.get_property(attribute);
    // An unknown attribute reads as empty text, so the result can be shown without a check.
    return row ? row->name() : std::string();
}

// Components run from 0 to 255, unlike those of SwitchColor's result. Attributes 1 to 4 share one
// colour.
std::optional<LVector3> GameAtrColor(std::int64_t attribute) {
    switch (attribute) {
        case 1:
        case 2:
        case 3:
        case 4: return LVector3(252, 236, 207);
        case 5: return LVector3(111, 131, 194);
        case 6: return LVector3(153, 111, 195);
        case 7: return LVector3(236, 161, 103);
        default: return std::nullopt;
    }
}

std::string GameAtrIcon(std::int64_t attribute) {
    // The number goes into the name unchecked, so a path comes back even for an attribute that has
    // no picture.
    return "sprite/common/common/icon/mark/icon_" + IntegerText(attribute) + ".png";
}

std::optional<std::string> EffortIntervalIcon(double effort) {
    // The picture's number is the band's index in effortInterval, so changing the number of
    // thresholds changes which pictures are asked for.
    const auto band = ThresholdFactorCheck(GameData::GameDefine->effortInterval, effort);
    if (!band) return std::nullopt;
    return "sprite/common/common/tip/tip_mood_" + IntegerText(std::int64_t(band->index)) + ".png";
}

// Looks the id up among items, then formulas, then fairies, and the first table that has it
// decides the frame. Only an absent or 0 id gives nothing; an id found nowhere still gives a path,
// with the part left empty.
std::optional<std::string> FramePath(std::optional<std::int64_t> cfgId) {
    if (!cfgId || *cfgId == 0) return std::nullopt;
    std::string part;
    if (const cfg_gen::item_row* item = _cfg.get_item(*cfgId, true)) {
        switch (item->item_type()) {
            case Enum::ItemType::ItPlant: part = "plant"; break;
            case Enum::ItemType::ItSeed:
            case Enum::ItemType::ItResource:
            case Enum::ItemType::ItMaterials: part = "0"; break;
            case Enum::ItemType::ItFormula:
            case Enum::ItemType::ItPot:
            case Enum::ItemType::ItDecoration:
            case Enum::ItemType::ItFood:
            case Enum::ItemType::ItProduct: part = "paper"; break;
            default: break;
        }
    } else if (_cfg.get_formula(*cfgId, true)) {
        part = "paper";
    } else if (_cfg.get_fairy(*cfgId, true)) {
        part = "elf";
    }
    return "sprite/common/item/frame/frame_" + part + ".png";
}

// Finds the help row by the view's runtime class name, so renaming a view class means changing the
// table too. The first matching row wins, and each way of failing is logged and gives null.
const cfg_gen::help_row* GetHelpCfgWithViewName(const Object* viewClass) {
    if (!viewClass) {
        LogError("viewClass is nil");
        return nullptr;
    }
    const std::string name(viewClass->ClassName());
    if (name.empty()) {
        LogError("viewName is nil");
        return nullptr;
    }
    for (const auto& row : _cfg.help)
        if (row.viewclassname() == name) return &row;
    LogError("helpCfg is not find, please check excel is having viewClassName: " + name);
    return nullptr;
}

// All four inputs run from 0 to 255 and come out from 0 to 1: an alpha of 51 becomes 0.2. Without
// an alpha the colour is opaque.
Tavu::Color SwitchColor(double r, double g, double b, std::optional<double> a) {
    return {r / 255, g / 255, b / 255, a ? *a / 255 : 1.0};
}

std::optional<Tavu::Color> GatherTeamColorInNo(std::int64_t teamNo) {
    // Teams count from 1, and a number past the fourth has no colour.
    switch (teamNo) {
        case 1: return SwitchColor(250, 96, 72);
        case 2: return SwitchColor(72, 164, 251);
        case 3: return SwitchColor(99, 162, 105);
        case 4: return SwitchColor(222, 186, 102);
        default: return std::nullopt;
    }
}

std::vector<Tavu::GameObject*> GetStarArr(Tavu::GameObject* starParent) {
    std::vector<Tavu::GameObject*> out;
    if (!starParent) return out;
    // The child count is only an upper limit for the star numbers. Stars are found by name, so
    // their order among the children does not matter, and a child with another name leads to an
    // empty entry at the end.
    const std::size_t n = starParent->children().size();
    for (std::size_t i = 1; i <= n; ++i) {
        Tavu::GameObject* star = starParent->FindChild("star" + IntegerText(std::int64_t(i)));
        // A star without its lit object keeps its place as an empty entry.
        out.push_back(star ? star->FindPath("bg/icon") : nullptr);
    }
    return out;
}

void SetStarLv(const std::vector<Tavu::GameObject*>& starArr, std::int64_t starLv) {
    // Entry 0 is star 1, hence the i + 1: at level 3 of five, entries 0 to 2 light up and the
    // others go dark. This is why GetStarArr must keep empty entries in place. A level of 0 or
    // less turns all stars off.
    for (std::size_t i = 0; i < starArr.size(); ++i)
        if (starArr[i]) starArr[i]->SetActive(std::int64_t(i + 1) <= starLv);
}

// Takes the offset from the main camera and scales it to pixels: with the camera at x = 2 and 100
// pixels per unit, x = 5 becomes 300. An unset pixel scale counts as 0 and puts every point at 0.
LVector3 World2CanvsPos(double x, double y) {
    const Tavu::Vector3 cam = DefaultSceneObjectInfo::MainCam ? DefaultSceneObjectInfo::MainCam->position() : Tavu::Vector3{};
    const double k = GameDefineData::CANVAS_PIXEL_PER_UNIT.value_or(0);
    return {(x - cam.x) * k, (y - cam.y) * k, 0};
}

// Scales by the canvas and then adds its position: 300 at scale 0.01 with the canvas at x = 2
// gives 5. It works from the canvas transform, not from the camera and pixel constant of
// World2CanvsPos, so the two undo each other only when those agree. Missing coordinates count as
// 0.
LVector3 Canvas2WorldPos(std::optional<double> x, std::optional<double> y, std::optional<double> z) {
    Tavu::Vector3 s{1, 1, 1};
    Tavu::Vector3 p;
    if (Tavu::Transform* canvas = DefaultSceneObjectInfo::CanvasUITrans) {
        s = canvas->localScale;
        p = canvas->position();
    }
    return {x.value_or(0) * s.x + p.x, y.value_or(0) * s.y + p.y, z.value_or(0) * s.z + p.z};
}

double RandomRotation(std::int64_t idx) {
    // The remainder of a negative number is negative in C++, so 5 is added and the remainder taken
    // again: -1 becomes 4.
    const std::int64_t d = ((idx % 5) + 5) % 5;
    // The five ranges together cover 0 to 10000, and each remainder has its own, so neighbouring
    // indices get clearly different values. These starting bounds serve remainder 4.
    std::int64_t lo = 6000, hi = 7500;
    switch (d) {
        case 0: lo = 0, hi = 2500; break;
        case 1: lo = 4000, hi = 6000; break;
        case 2: lo = 7500, hi = 10000; break;
        case 3: lo = 2500, hi = 4000; break;
        default: break;
    }
    const std::int64_t r = Random::Integer(lo, hi);
    // r is in ten-thousandths of a half turn, and the cosine of that angle is returned, not the
    // angle itself: 0 gives 1, 5000 gives 0 and 10000 gives -1.
    return std::cos(std::numbers::pi * double(r) / 10000);
}

void ThousandsFormatInner(std::int64_t num, std::vector<std::string>& ta) {
    const bool negative = num < 0;
    // In unsigned arithmetic, so the lowest number has a magnitude too.
    std::uint64_t n = negative ? ~std::uint64_t(num) + 1 : std::uint64_t(num);
    // Groups come out lowest first: 1234567 gives 567, 234, 1. Each group here is padded to three
    // digits, or 1005 would later read as 1,5.
    while (n >= 1000) {
        std::string group = std::to_string(n % 1000);
        ta.push_back(std::string(3 - group.size(), '0') + group);
        n /= 1000;
    }
    // The leading group is not padded and carries the sign. A number below 1000, 0 included, skips
    // the loop and is this one group.
    ta.push_back((negative ? "-" : "") + std::to_string(n));
}

std::string ThousandsFormat(std::int64_t num) {
    std::vector<std::string> groups;
    ThousandsFormatInner(num, groups);
    std::string out;
    // Read in reverse, the highest group comes first, so -1234567 becomes -1,234,567.
    for (const std::string& group : Arrary::Inverse(groups)) {
        if (!out.empty()) out += ",";
        out += group;
    }
    return out;
}

}  // namespace VeltaraTool

namespace qz {

std::string get_rarity_text(std::int64_t rarity) {
    switch (rarity) {
        case 4: return AutoStr("紫色品质");
        case 3: return AutoStr("蓝色品质");
        case 2: return AutoStr("绿色品质");
        case 1: return AutoStr("白色品质");
        // An unknown rarity is logged and reads as empty text.
        default: LogError("rarity error:", rarity); return std::string();
    }
}

void AddColorTextToStrBuilder(double num, std::string_view text, StringBuilder& str_builder) {
    // The number only decides whether anything is written; the text itself must hold the amount to
    // show. Zero and negative numbers leave the builder untouched.
    if (num > 0) str_builder.write(" <color=#18bc37>+", text, "</color>");
}

std::vector<EquipDesc> GetEquipDescList(const EquipConfig& weapon_config) {
    std::vector<EquipDesc> out;
    // The values go in before the text is split, so every separator in the filled text counts. A
    // result such as a~10|b~5 gives the entries a with 10 and b with 5.
    const std::string filled = ParseStr(weapon_config.equip_desc, weapon_config.equip_value);
    const auto pieces = string::split(filled, "|");
    if (!pieces) return out;
    for (const std::string& piece : *pieces) {
        const auto parts = string::split(piece, "~");
        EquipDesc desc;
        // A piece with too few parts still makes an entry, with the missing fields left at their
        // defaults; parts after the second are dropped.
        if (parts && parts->size() > 0) desc.name = (*parts)[0];
        if (parts && parts->size() > 1) desc.value = (*parts)[1];
        out.push_back(std::move(desc));
    }
    return out;
}

}  // namespace qz

}  // namespace layer
