/*
 * Answers the name plate's questions from an area type alone, looking the record up again through
 * areaInfo for each answer. A missing type, player or record all come out as null there, which
 * hides the plate, empties its name and disables both the level-up tip and the tap.
 */
#include "system/Gather/AreaNameWidgetHandler.h"

#include "cfg_msg/area.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {
constexpr std::string_view kDetailDialog = "GatherAreaDetailDialog";
}  // namespace

AreaNameWidgetHandler::AreaNameWidgetHandler(const GatherAreaInfo* areaInfo) { RefreshData(areaInfo); }

void AreaNameWidgetHandler::RefreshData(const GatherAreaInfo* areaInfo) {
    // A null area leaves the earlier type in place rather than clearing it.
    if (areaInfo) areaType_ = areaInfo->Type;
}

const GatherAreaInfo* AreaNameWidgetHandler::areaInfo() const {
    if (!areaType_ || !GameData::Player) return nullptr;
    const auto& areas = GameData::Player->GatherAreaDic;
    auto it = areas.find(*areaType_);
    return it == areas.end() ? nullptr : it->second.get();
}

bool AreaNameWidgetHandler::CanShow() { return areaInfo() != nullptr; }

bool AreaNameWidgetHandler::CanLvUp() {
    const GatherAreaInfo* info = areaInfo();
    if (!info || !info->Cfg) return false;
    const cfg_gen::area_row* top = VeltaraTool::GetMaxLvAreaCfg(info->Type);
    // An area at the top row's level has nothing left to buy. Below that, gold equal to the cost
    // is enough: cost 500 with 500 gold gives true.
    if (!top || top->lvl() == info->Cfg->lvl()) return false;
    return info->Cfg->lvlup_cost() <= GameData::Player->GetGoodsNum(Enum::ItemSpecial::IsGold);
}

std::string AreaNameWidgetHandler::NameLabel() {
    const GatherAreaInfo* info = areaInfo();
    return info && info->Cfg ? info->Cfg->name() : std::string();
}

void AreaNameWidgetHandler::OnBtnClick() {
    if (!CanShow() || !UIManager::Ins) return;
    // CanShow has already proved that areaType_ holds a value, so it can be dereferenced here.
    UIManager::Ins->OpenDialog(std::string(kDetailDialog), ViewArgs::Of(GatherPrepareArgs{*areaType_}));
}

}  // namespace layer
