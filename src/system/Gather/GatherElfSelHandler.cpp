/*
 * Builds the picker's list for one gathering area, tracks the chosen team and prices it. OnPreOpen
 * filters and sorts the elves, and that order gives meaning to the selection, which stores
 * positions counted from 1 instead of elf keys. Each later change to the selection redraws the
 * cards concerned, recomputes the cost and tells the prepare dialog. OnConfirmBtn turns the
 * positions back into keys for the request, so the list must not be reordered while a selection
 * stands. The card handler reads the same selection to draw its frames and to decide what a tap
 * does.
 */
#include "system/Gather/GatherElfSelHandler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "cfg_msg/area.pb.h"
#include "cfg_msg/fairy.pb.h"
#include "client/gather.pb.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ClientDataStruct/GatherAreaInfo.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/ComWidget/ConsumptionButton.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Gather/GatherViewLinks.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"

namespace layer {

namespace {

// The sort and the cards both use this attribute, which keeps the order in step with the numbers
// shown.
constexpr std::int64_t kGather = Enum::GameDefineData::Attribute::Gather;

// Entry i of a list counted from 1; 0, with an error record naming the
// list, when it has none.
double Entry(const std::vector<double>& list, std::int64_t i, std::string_view name) {
    // For a list of three, entry 3 reads list[2], while 0 and 4 are logged and give 0.
    if (i >= 1 && i <= static_cast<std::int64_t>(list.size())) return list[static_cast<std::size_t>(i - 1)];
    LogError("GatherElfSelHandler.GatherConsum: no", std::string(name), "entry", i, "; it adds 0");
    return 0;
}

bool InTeam(const GatherAreaInfo* area, const ElfInfo* elf) {
    // Compares addresses, so elf must be the object the area's team points to; a copy with the
    // same key would not match.
    return area && elf && std::find(area->ElfArr.begin(), area->ElfArr.end(), elf) != area->ElfArr.end();
}

}  // namespace

GatherElfSelHandler::GatherElfSelHandler() { mode = ElfSelDialog::Gather; }

GatherAreaInfo* GatherElfSelHandler::AreaInfo() const {
    if (!areaType || !GameData::Player) return nullptr;
    auto& areas = GameData::Player->GatherAreaDic;
    // A find instead of an index, so asking for a type the player lacks does not add an empty
    // record.
    auto it = areas.find(*areaType);
    return it == areas.end() ? nullptr : it->second.get();
}

std::int64_t GatherElfSelHandler::LandUsed(const ElfInfo& elf) const {
    const GatherAreaInfo* area = AreaInfo();
    const std::int64_t land = area && area->Cfg ? area->Cfg->sort() : 0;
    // Zero means no land. An elf with sort1 3 and sort2 2 is valued on 2 in an area of land 2, but
    // on 3 in an area of land 0.
    if (land != 0) return land;
    return elf.Cfg ? elf.Cfg->sort1() : 0;
}

bool GatherElfSelHandler::IsSelected(int idx) const {
    return std::find(selectedElfIdxArr.begin(), selectedElfIdxArr.end(), idx) != selectedElfIdxArr.end();
}

void GatherElfSelHandler::OnShowView(ElfSelMode&, const ViewArgs& extra) {
    // Other or missing arguments leave areaType alone, so a reopening without them keeps the last
    // area.
    if (const GatherPrepareArgs* a = extra.As<GatherPrepareArgs>()) areaType = a->areaType;
}

void GatherElfSelHandler::OnPreOpen() {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    GatherAreaInfo* area = AreaInfo();
    if (!area) {
        LogError("areaInfo is nil");
        if (areaType) LogError("GatherElfSelHandler.OnPreOpen: the player has no area of type", *areaType);
        return;
    }
    if (!picker || !GameData::Player) return;
    // This mode confirms through the button that shows the cost, so the plain confirm button is
    // hidden.
    if (picker->ConsumptionBtn) picker->ConsumptionBtn->SetActive(true);
    if (picker->confirmBtn) picker->confirmBtn->gameObject()->SetActive(false);

    const std::int64_t land = area->Cfg ? area->Cfg->sort() : 0;
    // Each candidate with the value its card shows, so the sort reads it once.
    using Candidate = std::pair<std::int64_t, const ElfInfo*>;
    std::vector<Candidate> idle, busy;
    for (const auto& [key, elf] : GameData::Player->ElfDic) {
        if (!elf) continue;
        // An area of land 0 lists everyone. Otherwise the elf's first or second land must match,
        // and an elf without a row drops out.
        if (land != 0 && !(elf->Cfg && (elf->Cfg->sort1() == land || elf->Cfg->sort2() == land))) continue;
        ElfInfo::PropertyArgs args;
        args.land = LandUsed(*elf);
        // An elf without a row is valued at 0, and an unknown work state counts as idle.
        Candidate c{elf->Cfg ? elf->ElfPanelShowProperty(kGather, args) : 0, elf.get()};
        (elf->IsElfInWork().value_or(false) ? busy : idle).push_back(c);
    }
    // Equal values fall back to the key, because std::sort keeps no order among ties and the list
    // could otherwise differ between openings. Value 120 with key 9, 120 with key 4 and 150 with
    // key 7 come out as keys 7, 4, 9.
    auto byShown = [](const Candidate& a, const Candidate& b) {
        return a.first != b.first ? a.first > b.first : a.second->Key < b.second->Key;
    };
    std::sort(idle.begin(), idle.end(), byShown);
    std::sort(busy.begin(), busy.end(), byShown);

    // Old positions would point at other elves in the new list, so the selection is emptied along
    // with it. With selectIdx reset, no card has the current-selection frame until the first tap,
    // even when a team is preselected.
    picker->ElfList.clear();
    selectedElfIdxArr.clear();
    selectIdx.reset();
    for (const auto* list : {&idle, &busy})
        for (const Candidate& c : *list) {
            // Added first, so that size() is this elf's own position: the first elf gets 1. A
            // preselected team therefore stands in list order.
            picker->ElfList.push_back(c.second->Key);
            // The area's last team comes preselected, whatever its size.
            if (InTeam(area, c.second)) selectedElfIdxArr.push_back(static_cast<int>(picker->ElfList.size()));
        }

    // Setting the count binds every card once, the team already selected.
    if (picker->loopGrid) picker->loopGrid->SetListItemCount(static_cast<int>(picker->ElfList.size()));
    // The button starts at cost 0, and the refresh below puts in the real price. That refresh has
    // to follow the loop that fills the selection.
    if (ConsumptionButton* consume = picker->ConsumptionBtnScriptObj())
        consume->ConsumptionButtonInit(Enum::ItemSpecial::IsGold, 0, std::string(kConsumeLabel));
    ConsumptionBtnRefresh();
    GatherPrepareLink::SelectionChanged(true, "GatherElfSelHandler.OnPreOpen");
}

void GatherElfSelHandler::OnAftClose() {
    // Positions lose their meaning once the list is rebuilt, so none outlive the picker. areaType
    // stays.
    selectedElfIdxArr.clear();
    selectIdx.reset();
}

std::optional<bool> GatherElfSelHandler::BgSettings(bool) { return false; }

void GatherElfSelHandler::OnElfSelect(int SelIdx) {
    const GatherAreaInfo* area = AreaInfo();
    if (!area || !area->Cfg) {
        LogError("GatherElfSelHandler.OnElfSelect: no area row; entry", SelIdx, "is not selected");
        return;
    }
    // The team size is read at each tap: a level-up meanwhile applies at once.
    if (static_cast<std::int64_t>(selectedElfIdxArr.size()) >= area->Cfg->team_num()) return;
    // The earlier entry is remembered so that its card can be redrawn without the frame. selectIdx
    // and the list change before RefreshCard, since the cards read both. SelIdx is not tested for
    // being selected already: DefaultClick sends such a card to unselect.
    const std::optional<int> before = selectIdx;
    selectIdx = SelIdx;
    selectedElfIdxArr.push_back(SelIdx);
    if (before) RefreshCard(*before);
    RefreshCard(SelIdx);
    ConsumptionBtnRefresh();
    GatherPrepareLink::SelectionChanged(true, "GatherElfSelHandler.OnElfSelect");
}

void GatherElfSelHandler::OnElfUnSelect(int unSelIdx) {
    // Removing the entry tapped last leaves no framed card; the frame does not fall back to an
    // earlier one.
    if (selectIdx == unSelIdx) selectIdx.reset();
    // The other entries keep their order, and a position that is not selected changes nothing.
    selectedElfIdxArr.erase(std::remove(selectedElfIdxArr.begin(), selectedElfIdxArr.end(), unSelIdx),
                            selectedElfIdxArr.end());
    RefreshCard(unSelIdx);
    ConsumptionBtnRefresh();
    GatherPrepareLink::SelectionChanged(false, "GatherElfSelHandler.OnElfUnSelect");
}

void GatherElfSelHandler::OnConfirmBtn() {
    const GatherAreaInfo* area = AreaInfo();
    if (!area) {
        LogError("GatherElfSelHandler.OnConfirmBtn: areaInfo is nil; nothing is sent");
        return;
    }
    Veltara::C2G_GatherStart request;
    request.set_type(area->Type);
    ElfSelDialog* picker = ElfSelDialog::Ins;
    // Keys go out in the order selected.
    for (int idx : selectedElfIdxArr) {
        const ElfInfo* elf = picker ? picker->ElfAt(idx) : nullptr;
        if (!elf) {
            LogError("GatherElfSelHandler.OnConfirmBtn: entry", idx, "has no elf; it is not sent");
            continue;
        }
        request.add_elfskey(elf->Key);
    }
    // Nothing closes here: the start reply switches the dialog and closes the picker.
    MessageMgr::SendOnce(Enum::Opcode::C2G_GatherStart, request, {GatherMainLink::Screen(), area->Type});
}

void GatherElfSelHandler::OnCloseBtn() {
    // The prepare dialog closes the picker with its panel.
    if (UIManager::Ins) UIManager::Ins->CloseDialog(std::string(GatherPrepareLink::kClassName));
}

// The cost is the area's base, plus a team-size factor times a level factor, plus an amount for
// the tier the team reaches, rounded down. With a base of 100, factors 1.5 and 10.5 and a tier
// amount of 20, that is 100 + 15.75 + 20 = 135.75, so 135. An empty team costs 0, without even the
// base.
std::int64_t GatherElfSelHandler::GatherConsum() const {
    const std::int64_t n = static_cast<std::int64_t>(selectedElfIdxArr.size());
    const GatherAreaInfo* area = AreaInfo();
    if (n == 0 || !area || !area->Cfg) return 0;
    std::vector<ElfInfo*> team;
    if (ElfSelDialog* picker = ElfSelDialog::Ins)
        for (int idx : selectedElfIdxArr)
            if (ElfInfo* elf = picker->ElfAt(idx)) team.push_back(elf);
    // The tier follows from the selected team's total, so swapping elves can change the price
    // while the team size stays the same.
    const std::int64_t total = VeltaraTool::ElfsTotalExploreAtrInArea(area, &team);
    const std::int64_t tier = VeltaraTool::ElfExploreAtrGearPos(area, total);
    // Used when GameDefine is missing: Entry then logs and gives 0, which makes the whole product
    // 0. Static, so the reference bound to it below stays valid.
    static const std::vector<double> none;
    const std::vector<double>& levelFactor = GameData::GameDefine ? GameData::GameDefine->levelFactor : none;
    const double numTerm = Entry(area->ElfNumFactor, n, "ElfNumFactor") * Entry(levelFactor, area->Cfg->lvl(), "levelFactor");
    // Below the first tier no drop is reached and nothing is added for it.
    const double tierTerm = tier == 0 ? 0 : Entry(area->GetCostList, tier, "GetCostList");
    const double cost = std::floor(static_cast<double>(area->Cfg->area_cost()) + numTerm + tierTerm);
    // Converting an infinity or NaN to an integer is undefined in C++, so such a result becomes 0.
    return std::isfinite(cost) ? static_cast<std::int64_t>(cost) : 0;
}

void GatherElfSelHandler::ConsumptionBtnRefresh() {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    ConsumptionButton* consume = picker ? picker->ConsumptionBtnScriptObj() : nullptr;
    if (!consume) return;
    consume->UpdateConsumNum(GatherConsum());
    // Only an empty selection disables the button; a cost of 0 does not.
    consume->SetBtnEnable(!selectedElfIdxArr.empty());
}

void GatherElfSelHandler::RefreshCard(int idx) {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    // Selection positions start at 1 and grid items at 0, so entry 1 redraws item 0.
    if (picker && picker->loopGrid) picker->loopGrid->RefreshItemByItemIndex(idx - 1);
}

// ---------------------------------------------------------------------------
std::shared_ptr<BaseElfCardHandler> GatherElfCardHandler::Make(BaseElfCardItem* card, const layer::ElfInfo* elf) {
    return std::make_shared<GatherElfCardHandler>(card, elf);
}

GatherElfSelHandler* GatherElfCardHandler::Mode() {
    // Null when the picker is closed or runs another mode, so callers must test the result.
    return ElfSelDialog::Ins ? dynamic_cast<GatherElfSelHandler*>(ElfSelDialog::Ins->ModeHandler.get()) : nullptr;
}

void GatherElfCardHandler::OnScrollCellIndex() {
    BaseElfCardHandler::OnScrollCellIndex();
    const GatherElfSelHandler* mode = Mode();
    // Inside this class ElfInfo names the card's member, which hides the type; hence the layer::
    // in front of the type.
    const layer::ElfInfo* elf = ElfInfo.get();
    if (!mode || !elf || !CardItem) return;
    const std::int64_t land = mode->LandUsed(*elf);
    // LandUsed also fed the sort, so the card's value matches its place in the list. One frame
    // marks the entry tapped last and the other marks each team member; an empty selectIdx equals
    // no position.
    AttributeShow(kGather, land)
        .ElfLandSingleShow(land)
        .SelectFrameShow(mode->selectIdx == CardItem->idx)
        .TeamSelectFrameShow(mode->IsSelected(CardItem->idx))
        .UpFlagShow(land);
}

bool GatherElfCardHandler::CanCardClick() {
    if (!CardItem) return false;
    // A card without a busy tip can be clicked.
    return !(CardItem->tran_busyTip && CardItem->tran_busyTip->gameObject()->activeSelf());
}

void GatherElfCardHandler::DefaultClick() {
    if (!CanCardClick() || !CardItem) return;
    GatherElfSelHandler* mode = Mode();
    if (!mode) return;
    const int idx = CardItem->idx;
    // Tested before the team size, so a full team can still give up an elf. This path returns
    // before the base click and plays the sound itself.
    if (mode->IsSelected(idx)) {
        PlayCardChooseAudio();
        if (ElfSelDialog::Ins) ElfSelDialog::Ins->OnElfUnSelect(idx);
        return;
    }
    const GatherAreaInfo* area = mode->AreaInfo();
    // A full team takes no more, without a word.
    if (!area || !area->Cfg || static_cast<std::int64_t>(mode->selectedElfIdxArr.size()) >= area->Cfg->team_num()) return;
    BaseElfCardHandler::DefaultClick();
}

bool GatherElfCardHandler::ElfWorkInOtherPlace() {
    const layer::ElfInfo* elf = ElfInfo.get();
    // EhtNull is the idle state. Past this line the elf is at work, and it counts as elsewhere
    // unless it belongs to this area's team. Without a mode or an area there is no team to match,
    // so the answer is true.
    if (!elf || elf->State == Enum::ElfHolderType::EhtNull) return false;
    const GatherElfSelHandler* mode = Mode();
    return !InTeam(mode ? mode->AreaInfo() : nullptr, elf);
}

namespace {
// Keyed by the mode the GatherElfSelHandler constructor sets, which pairs these cards with that
// handler. Unload puts null back so that no pointer to Make remains.
void Load() { BaseElfCardItem::SetHandlerClass(ElfSelDialog::Gather, &GatherElfCardHandler::Make); }
void Unload() { BaseElfCardItem::SetHandlerClass(ElfSelDialog::Gather, nullptr); }
}  // namespace
LAYER_MODULE("system/Gather/GatherElfSelHandler", &Load, &Unload);

}  // namespace layer
