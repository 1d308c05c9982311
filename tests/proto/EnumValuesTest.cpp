// Values the wire and the tables rely on that are easy to get wrong: shared
// numbers, gaps and counts that are no member. Checked when the tests compile.
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {
namespace {

using namespace Enum;

static_assert(Code(ErrorSign::error) == 0 && Code(ErrorSign::success) == 1);
static_assert(Code(ErrorSign::playerAlreadyIn) == 18 && Code(ErrorSign::overtime) == 21);
static_assert(Code(ErrorSign::notFoundData) == 800 && Code(ErrorSign::alreadyUsed) == 812);
static_assert(Code(ErrorSign::stylePhoneNumber) == 811);
static_assert(Code(ErrorSign::goldLimit) == 1000 && Code(ErrorSign::costTip) == 1041);
static_assert(Code(ErrorSign::beSold) == 1013 && Code(ErrorSign::lockTip) == 1039);

static_assert(LandFrom::LandCount == 4 && LandFrom::LFVolcano == 4);
static_assert(ShopType::StMysteryShop == 3 && ShopType::StFurnitureShop == 5);
static_assert(ShopQuota::SqNull == 0 && ShopQuota::SqNever == 2 && ShopQuota::SqRefresh == 3);
static_assert(LuckDrawType::LdtOne == 1 && LuckDrawType::LdtTen == 10);
static_assert(RefiningStage::RsPerfect == 4 && RefiningStage::RsTotal == 6);
static_assert(FunctionType::FtFurnitureShop == 417 && FunctionType::FtTown == 419 && FunctionType::FtMail == 420);
static_assert(ItemSpecial::IsCrystal == 501 && ItemSpecial::IsCharacterExp == 507 && ItemSpecial::IsGoldenKey == 510);
static_assert(ConditionID::Ci100 == 100 && ConditionID::Ci104 == 104 && ConditionID::Ci109 == 109 &&
              ConditionID::Ci127 == 127);
static_assert(EntrustType::EtMaterials == 0 && ShopGoodsType::SgtRandom == 0);

}  // namespace
}  // namespace layer
