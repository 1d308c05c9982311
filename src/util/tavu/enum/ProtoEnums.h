// Names of the small coded values that server messages and configuration
// columns carry (lands, item kinds, task states, function ids, shop types...).
// The numbers are wire and data values, gaps and shared values included. The
// layer compares decoded fields and table columns (plain integers) with them
// directly, so each enumeration is a namespace of integer constants.
#pragma once

#include <cstdint>

namespace layer::Enum {

// The four lands, which are also the four elements.
namespace LandFrom {
inline constexpr std::int32_t LFNone = 0;
inline constexpr std::int32_t LFGrassLand = 1;
inline constexpr std::int32_t LFMountain = 2;
inline constexpr std::int32_t LFLake = 3;
inline constexpr std::int32_t LFVolcano = 4;
inline constexpr std::int32_t LandCount = 4;  // the number of lands, not a fifth land
}  // namespace LandFrom

// Quality grades of a product.
namespace QualityType {
inline constexpr std::int32_t QtNull = 0;
inline constexpr std::int32_t QtInferior = 1;
inline constexpr std::int32_t QtNormal = 2;
inline constexpr std::int32_t QtWell = 3;
}  // namespace QualityType

// What an elf is busy with (the elf data's `holderType`).
namespace ElfHolderType {
inline constexpr std::int32_t EhtNull = 0;       // idle
inline constexpr std::int32_t EhtGather = 1;     // in a gathering team
inline constexpr std::int32_t EhtCultivate = 2;  // tending a pot
inline constexpr std::int32_t EhtAlchemy = 3;    // assigned to alchemy
}  // namespace ElfHolderType

// Ids of the condition table's rows.
namespace ConditionID {
inline constexpr std::int32_t Ci100 = 100;
inline constexpr std::int32_t Ci101 = 101;
inline constexpr std::int32_t Ci102 = 102;
inline constexpr std::int32_t Ci103 = 103;
inline constexpr std::int32_t Ci104 = 104;  // a task to complete
inline constexpr std::int32_t Ci105 = 105;
inline constexpr std::int32_t Ci106 = 106;
inline constexpr std::int32_t Ci107 = 107;
inline constexpr std::int32_t Ci108 = 108;
inline constexpr std::int32_t Ci109 = 109;  // a level to reach
inline constexpr std::int32_t Ci110 = 110;
inline constexpr std::int32_t Ci111 = 111;
inline constexpr std::int32_t Ci112 = 112;
inline constexpr std::int32_t Ci113 = 113;
inline constexpr std::int32_t Ci114 = 114;
inline constexpr std::int32_t Ci115 = 115;
inline constexpr std::int32_t Ci116 = 116;
inline constexpr std::int32_t Ci117 = 117;
inline constexpr std::int32_t Ci118 = 118;
inline constexpr std::int32_t Ci119 = 119;
inline constexpr std::int32_t Ci120 = 120;
inline constexpr std::int32_t Ci121 = 121;
inline constexpr std::int32_t Ci122 = 122;
inline constexpr std::int32_t Ci123 = 123;
inline constexpr std::int32_t Ci124 = 124;
inline constexpr std::int32_t Ci125 = 125;
inline constexpr std::int32_t Ci126 = 126;
inline constexpr std::int32_t Ci127 = 127;
}  // namespace ConditionID

// Task lines (the task row's `type`).
namespace TaskType {
inline constexpr std::int32_t TtNull = 0;
inline constexpr std::int32_t TtMain = 1;
inline constexpr std::int32_t TtBranch = 2;
}  // namespace TaskType

// What a task is about.
namespace TaskSubType {
inline constexpr std::int32_t TstNull = 0;
inline constexpr std::int32_t TstGather = 1;
inline constexpr std::int32_t TstCulture = 2;
inline constexpr std::int32_t TstMetallurgy = 3;
inline constexpr std::int32_t TstSubmit = 4;
inline constexpr std::int32_t TstOther = 5;
}  // namespace TaskSubType

// The state of a task (the task data's `state`).
namespace TaskState {
inline constexpr std::int32_t TsNull = 0;
inline constexpr std::int32_t TsUnaccepted = 1;
inline constexpr std::int32_t TsOngoing = 2;
inline constexpr std::int32_t TsCompleted = 3;
}  // namespace TaskState

// Item ids of the special items; 502 to 506 and 509 are none of them.
namespace ItemSpecial {
inline constexpr std::int32_t IsGold = 500;
inline constexpr std::int32_t IsCrystal = 501;  // the diamonds of the notices
inline constexpr std::int32_t IsCharacterExp = 507;
inline constexpr std::int32_t IsFurnitureCoin = 508;
inline constexpr std::int32_t IsGoldenKey = 510;
inline constexpr std::int32_t IsRainbowKey = 511;
}  // namespace ItemSpecial

// Item kinds (the item row's `item_type`).
namespace ItemType {
inline constexpr std::int32_t ItResource = 1;
inline constexpr std::int32_t ItMaterials = 2;
inline constexpr std::int32_t ItSeed = 3;
inline constexpr std::int32_t ItPlant = 4;
inline constexpr std::int32_t ItFormula = 5;
inline constexpr std::int32_t ItPot = 6;
inline constexpr std::int32_t ItProduct = 7;
inline constexpr std::int32_t ItDecoration = 8;
inline constexpr std::int32_t ItFood = 9;
inline constexpr std::int32_t ItElfSeed = 10;
}  // namespace ItemType

// The warehouse tabs (the item row's `visible`).
namespace ItemStoreType {
inline constexpr std::int32_t IstNull = 0;  // never listed
inline constexpr std::int32_t IstMaterial = 1;
inline constexpr std::int32_t IstProduct = 2;
inline constexpr std::int32_t IstOther = 3;
inline constexpr std::int32_t IstMax = 4;  // the bound behind the last tab
}  // namespace ItemStoreType

// Pot kinds (the pot row's `type`).
namespace PotType {
inline constexpr std::int32_t PtNull = 0;
inline constexpr std::int32_t PtSeed = 1;
inline constexpr std::int32_t PtFruit = 2;
inline constexpr std::int32_t PtMushroom = 3;
}  // namespace PotType

// Draws made by one lucky draw request: the number itself.
namespace LuckDrawType {
inline constexpr std::int32_t LdtOne = 1;
inline constexpr std::int32_t LdtTen = 10;
}  // namespace LuckDrawType

// The lucky draw activities.
namespace ActivityType {
inline constexpr std::int32_t Coin = 1;
inline constexpr std::int32_t GoldenKey = 2;
}  // namespace ActivityType

// Sections of the collection book (the book row's `type`).
namespace HandbookType {
inline constexpr std::int32_t HtMaterial = 1;
inline constexpr std::int32_t HtPlant = 2;
inline constexpr std::int32_t HtProduct = 3;
inline constexpr std::int32_t HtElf = 4;
inline constexpr std::int32_t HtAttainment = 5;
inline constexpr std::int32_t HtDecorate = 6;
}  // namespace HandbookType

// The state of an achievement (the achievement data's `state`).
namespace AchievementState {
inline constexpr std::int32_t AsNull = 0;
inline constexpr std::int32_t AsOngoing = 1;
inline constexpr std::int32_t AsCompleted = 2;
}  // namespace AchievementState

// Ids of the game's functions (rows of the function table); there is no 418.
namespace FunctionType {
inline constexpr std::int32_t FtNull = 0;
inline constexpr std::int32_t FtStudy = 400;
inline constexpr std::int32_t FtEntrust = 401;
inline constexpr std::int32_t FtShop = 402;
inline constexpr std::int32_t FtPayShop = 403;
inline constexpr std::int32_t FtMysteryShop = 404;
inline constexpr std::int32_t FtPray = 405;
inline constexpr std::int32_t FtGather = 406;
inline constexpr std::int32_t FtCulture = 407;
inline constexpr std::int32_t FtSummon = 408;
inline constexpr std::int32_t FtAlchemy = 409;
inline constexpr std::int32_t FtDelegate = 410;  // the lobby's entrust access
inline constexpr std::int32_t FtStore = 411;
inline constexpr std::int32_t FtNursery = 412;
inline constexpr std::int32_t FtHandaccount = 413;
inline constexpr std::int32_t FtHandbook = 414;
inline constexpr std::int32_t FtDecorate = 415;
inline constexpr std::int32_t FtCheckin = 416;
inline constexpr std::int32_t FtFurnitureShop = 417;
inline constexpr std::int32_t FtTown = 419;
inline constexpr std::int32_t FtMail = 420;
}  // namespace FunctionType

// The shops; there is no shop type 4.
namespace ShopType {
inline constexpr std::int32_t StNull = 0;
inline constexpr std::int32_t StSundryShop = 1;
inline constexpr std::int32_t StPayShop = 2;
inline constexpr std::int32_t StMysteryShop = 3;
inline constexpr std::int32_t StFurnitureShop = 5;
}  // namespace ShopType

// Kinds of shop goods.
namespace ShopGoodsType {
inline constexpr std::int32_t SgtRandom = 0;     // drawn at random
inline constexpr std::int32_t SgtNecessity = 1;  // always on offer
}  // namespace ShopGoodsType

// The purchase limit of a shop goods row (`limit_type`); there is no 1, and
// any value but SqNull limits purchases.
namespace ShopQuota {
inline constexpr std::int32_t SqNull = 0;
inline constexpr std::int32_t SqNever = 2;
inline constexpr std::int32_t SqRefresh = 3;
}  // namespace ShopQuota

// The two mail tabs (the mail data's `type`).
namespace MailType {
inline constexpr std::int32_t MtNull = 0;
inline constexpr std::int32_t MtOther = 1;
inline constexpr std::int32_t MtSystem = 2;
}  // namespace MailType

// Grades of a refining, in rising order, and the material slots of one refining.
namespace RefiningStage {
inline constexpr std::int32_t RsNull = 0;  // no match
inline constexpr std::int32_t RsBad = 1;
inline constexpr std::int32_t RsNormal = 2;
inline constexpr std::int32_t RsFine = 3;
inline constexpr std::int32_t RsPerfect = 4;
inline constexpr std::int32_t RsTotal = 6;  // no grade: the number of material slots
}  // namespace RefiningStage

// What an entrust asks for (the entrust row's `type`).
namespace EntrustType {
inline constexpr std::int32_t EtMaterials = 0;
inline constexpr std::int32_t EtProduct = 1;  // alchemy products
}  // namespace EntrustType

}  // namespace layer::Enum
