/*
 * Fills the elf picker for one pot, follows the choice and sends it to the server. OnShowView
 * stores the pot, OnPreOpen lists the elves and focuses the scene, and OnAftOpen selects the pot's
 * own elf; each step relies on the one before. The choice is kept as entry numbers into the
 * picker's list, so it is void once the list is rebuilt. The ElfSelectOk trigger, heard only while
 * the picker is open, clears the dialog chain and brings back the planting dialog. The card
 * handler reads the same state to draw each card.
 */
#include "system/Potting/CultivateElfSelHandler.h"

#include <algorithm>
#include <vector>

#include "cfg_msg/fairy.pb.h"
#include "cfg_msg/pot.pb.h"
#include "client/culture.pb.h"
#include "host/Tavu/Binders.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/CultureGrooveInfo.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Potting/CultivatePot.h"
#include "system/Potting/PottingController.h"
#include "system/Potting/PottingSeams.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

namespace {

using C = PottingController;
// Used for sorting the list and for the attribute shown on the cards, so the order matches what
// the player reads.
constexpr std::int64_t kCultivate = Enum::GameDefineData::Attribute::Cultivate;
constexpr std::string_view kPlantSelDialog = "PlantSelDialog";

// Entries count from 1 and grid cells from 0: entry 3 redraws cell 2. An empty entry redraws
// nothing.
void RefreshCell(std::optional<int> idx) {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    if (idx && picker && picker->loopGrid) picker->loopGrid->RefreshItemByItemIndex(*idx - 1);
}

// Adding and removing both build their callback here, so that the two name the same method and
// object.
TriggerMgr::Callback SelectOk(CultivateElfSelHandler* h) {
    return TriggerMgr::Callback::Bind<&CultivateElfSelHandler::OnElfSelectOk>(h);
}

}  // namespace

// The mode is also the key under which Load registers the card handler; the two must agree or the
// cards are drawn by another handler.
CultivateElfSelHandler::CultivateElfSelHandler() { mode = ElfSelDialog::CultureCourt; }

// A handler dropped while it listens (a picker reopened with another) leaves
// no listener behind; at shutdown the trigger lists may have gone first.
CultivateElfSelHandler::~CultivateElfSelHandler() {
    if (TriggerMgr::ListOf(static_cast<int>(Enum::TriggerMgr::ElfSelectOk))) Listen(false);
}

CultivateElfSelHandler* CultivateElfSelHandler::Current() {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    return picker ? dynamic_cast<CultivateElfSelHandler*>(picker->ModeHandler.get()) : nullptr;
}

CultivatePot* CultivateElfSelHandler::Pot() const { return Tavu::BoundOn<CultivatePot>(pot_.get()); }

std::optional<std::int64_t> CultivateElfSelHandler::PotLand() const {
    const CultivatePot* pot = Pot();
    if (!pot || !pot->grooveInfo || !pot->grooveInfo->CulturePot || !pot->grooveInfo->CulturePot->Cfg)
        return std::nullopt;
    return pot->grooveInfo->CulturePot->Cfg->sort();
}

// Compares addresses, not keys: the argument must be the very object the pot record points to.
bool CultivateElfSelHandler::IsPotElf(const ElfInfo* elf) const {
    const CultivatePot* pot = Pot();
    return elf && pot && pot->grooveInfo && pot->grooveInfo->CulturePot && pot->grooveInfo->CulturePot->Elf == elf;
}

void CultivateElfSelHandler::OnShowView(ElfSelMode&, const ViewArgs& extra) {
    // A reopen by the chain passes nothing: the pot stays.
    const auto* given = extra.As<CultivatePot*>();
    // Nothing passed and a null pot passed are different: the first keeps the stored pot and
    // groove, the second clears them.
    if (!given) return;
    CultivatePot* pot = *given;
    pot_ = pot ? pot->sceneObject : Tavu::Ref<Tavu::GameObject>();
    page_.reset();
    index_.reset();
    if (pot && pot->grooveInfo) {
        page_ = pot->grooveInfo->TabIdx;
        index_ = pot->grooveInfo->PosIdx;
    }
}

void CultivateElfSelHandler::SetConfirm(bool enabled) {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    if (picker && picker->confirmBtn) picker->confirmBtn->touchEnabled = enabled;
}

// The flag lets opening, closing and destruction call this in any order, with at most one listener
// registered.
void CultivateElfSelHandler::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on)
        TriggerMgr::AddTrigger(Enum::TriggerMgr::ElfSelectOk, SelectOk(this));
    else
        TriggerMgr::RemoveTrigger(Enum::TriggerMgr::ElfSelectOk, SelectOk(this));
}

void CultivateElfSelHandler::OnPreOpen() {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    if (!picker) return;
    // The entry numbers below point into this list, so they are reset together with it.
    picker->ElfList.clear();
    curElfIdxInPot.reset();
    selectedElfIdx.reset();
    CultivatePot* pot = Pot();
    if (!pot || !pot->grooveInfo) {
        // The pot went with its page or the scene: there is nothing to tend.
        LogError("CultivateElfSelHandler.OnPreOpen: the pot has gone; the picker closes");
        if (UIManager::Ins) UIManager::Ins->CloseDialog<ElfSelDialog>();
        return;
    }
    if (picker->ConsumptionBtn) picker->ConsumptionBtn->SetActive(false);
    if (picker->confirmBtn) picker->confirmBtn->gameObject()->SetActive(true);
    // Focuses the scene on this pot for as long as the picker is open; OnPreClose returns it to
    // Normal.
    if (C::Ins) {
        C::ModeArgs args;
        args.page = pot->grooveInfo->TabIdx;
        args.index = pot->grooveInfo->PosIdx;
        args.upOffset = true;
        C::Ins->SetMode(C::GrooveFoucus, args);
    }
    Listen(true);

    const std::optional<std::int64_t> land = PotLand();
    if (!land) LogError("CultivateElfSelHandler.OnPreOpen: the pot has no pot row; no elf is listed");
    struct Entry {
        std::uint32_t key;
        double value;
    };
    std::vector<Entry> idle, busy;
    if (land && GameData::Player)
        for (const auto& [key, elf] : GameData::Player->ElfDic) {
            // One matching land is enough: for land 2 an elf with sorts 1 and 2 is listed, one
            // with 1 and 3 is not.
            if (!elf || !elf->Cfg || (elf->Cfg->sort1() != *land && elf->Cfg->sort2() != *land)) continue;
            ElfInfo::PropertyArgs args;
            args.land = *land;
            const std::optional<ElfInfo::PanelProperty> p = elf->ElfPanelProperty(kCultivate, args);
            // The pot's own elf is at work here, yet it goes with the idle ones so that it is not
            // sorted behind elves free to be chosen. An unknown work state counts as idle.
            const bool working = elf->IsElfInWork().value_or(false) && !IsPotElf(elf.get());
            (working ? busy : idle).push_back({key, p ? p->value : 0.0});
        }
    // Equal values stand by key, so the order is the same at every opening.
    auto order = [](const Entry& a, const Entry& b) { return a.value != b.value ? a.value > b.value : a.key < b.key; };
    // Keys 7 and 4 with value 3 and key 9 with value 5 come out as 9, 4, 7. An elf without a
    // property value sorts as 0.
    std::sort(idle.begin(), idle.end(), order);
    std::sort(busy.begin(), busy.end(), order);
    const ElfInfo* potElf = pot->grooveInfo->CulturePot ? pot->grooveInfo->CulturePot->Elf : nullptr;
    for (const auto* group : {&idle, &busy})
        for (const Entry& e : *group) {
            picker->ElfList.push_back(e.key);
            // Read after the push, so the size is the entry number counted from 1. It stays empty
            // when the pot has no elf or its elf is not listed.
            if (potElf && e.key == potElf->Key) curElfIdxInPot = static_cast<int>(picker->ElfList.size());
        }
    // Setting the count binds every card once.
    if (picker->loopGrid) picker->loopGrid->SetListItemCount(static_cast<int>(picker->ElfList.size()));
}

// Confirm starts disabled either way: with the pot's own elf selected, or with none at all, there
// is no change to send.
void CultivateElfSelHandler::OnAftOpen() {
    if (curElfIdxInPot)
        OnElfSelect(*curElfIdxInPot);
    else
        SetConfirm(false);
}

// Uses the stored groove and not the pot, so leaving the focus does not depend on the pot.
void CultivateElfSelHandler::OnPreClose() {
    if (!C::Ins) return;
    C::ModeArgs args;
    args.page = page_;
    args.index = index_;
    C::Ins->SetMode(C::Normal, args);
}

// From here on a late reply no longer reaches this handler.
void CultivateElfSelHandler::OnAftClose() {
    selectedElfIdx.reset();
    Listen(false);
}

std::optional<bool> CultivateElfSelHandler::BgSettings(bool) { return false; }

void CultivateElfSelHandler::OnElfSelect(int SelIdx) {
    const std::optional<int> before = selectedElfIdx;
    // Set before the cells are redrawn, because the cards read it to place the select frame. With
    // the pot's elf at entry 2, choosing 5 redraws cells 1 and 4 and enables confirm; going back
    // to 2 disables it.
    selectedElfIdx = SelIdx;
    RefreshCell(before);
    RefreshCell(SelIdx);
    RefreshElfFocusShow(SelIdx);
    SetConfirm(selectedElfIdx != curElfIdxInPot);
}

// The argument is ignored and the stored choice is dropped. Confirm is then enabled only if the
// pot holds an elf, since confirming nothing means taking it out.
void CultivateElfSelHandler::OnElfUnSelect(int) {
    const std::optional<int> before = selectedElfIdx;
    selectedElfIdx.reset();
    RefreshCell(before);
    RefreshElfFocusShow(std::nullopt);
    SetConfirm(curElfIdxInPot.has_value());
}

void CultivateElfSelHandler::OnConfirmBtn() {
    const CultivatePot* pot = Pot();
    if (!pot || !pot->grooveInfo) {
        LogError("CultivateElfSelHandler.OnConfirmBtn: the pot has gone; nothing is sent");
        return;
    }
    Veltara::C2G_CultureSelectElf request;
    request.set_page(pot->grooveInfo->TabIdx);
    request.set_index(pot->grooveInfo->PosIdx);
    // Without a choice the key is left unset, which is the request to take the elf out. A choice
    // that finds no elf must not fall through to that, so it returns early.
    if (selectedElfIdx) {
        const ElfInfo* elf = ElfSelDialog::Ins ? ElfSelDialog::Ins->ElfAt(*selectedElfIdx) : nullptr;
        if (!elf) {
            LogError("CultivateElfSelHandler.OnConfirmBtn: entry", *selectedElfIdx, "has no elf; nothing is sent");
            return;
        }
        request.set_elfkey(elf->Key);
    }
    // The picker stays open until the reply.
    MessageMgr::Send(Enum::Opcode::C2G_CultureSelectElf, request);
}

void CultivateElfSelHandler::RefreshElfFocusShow(std::optional<int> elfIdx) {
    ElfInfo* elf = elfIdx && ElfSelDialog::Ins ? ElfSelDialog::Ins->ElfAt(*elfIdx) : nullptr;
    if (GrooveFocusViewFace* focus = FindGrooveFocusView()) focus->RefreshElfView(elf);
}

void CultivateElfSelHandler::OnElfSelectOk(const Values&) {
    // Taken first: clearing the chain runs this handler's close hooks.
    const Tavu::Ref<Tavu::GameObject> potObj = pot_;
    if (!UIManager::Ins) return;
    UIManager::Ins->ClearAllLink();
    // Only the local reference is used after the chain is cleared, so this step does not rely on
    // the handler's members.
    CultivatePot* pot = Tavu::BoundOn<CultivatePot>(potObj.get());
    if (!pot) {
        LogError("CultivateElfSelHandler.OnElfSelectOk: the pot has gone; the planting dialog does not open");
        return;
    }
    UIManager::Ins->OpenDialog(std::string(kPlantSelDialog), ViewArgs::Of(pot));
}

LAYER_REGISTER_CLASS(CultivateElfSelHandler);

// ---------------------------------------------------------------------------
std::shared_ptr<BaseElfCardHandler> CultureCourtElfCardHandler::Make(BaseElfCardItem* card, const layer::ElfInfo* elf) {
    return std::make_shared<CultureCourtElfCardHandler>(card, elf);
}

// The base draws the card first; the land details are added only when the picker runs in this mode
// and the pot has a row.
void CultureCourtElfCardHandler::OnScrollCellIndex() {
    BaseElfCardHandler::OnScrollCellIndex();
    const CultivateElfSelHandler* mode = CultivateElfSelHandler::Current();
    if (!mode || !CardItem) return;
    const std::optional<std::int64_t> land = mode->PotLand();
    if (!land) return;
    // An empty choice equals no card number, so no card then gets the frame.
    AttributeShow(kCultivate, land)
        .ElfLandSingleShow(land)
        .UpFlagShow(land)
        .SelectFrameShow(mode->selectedElfIdx == CardItem->idx);
}

// Keeps the card in line with the list, where the pot's own elf also counts as free.
bool CultureCourtElfCardHandler::ElfWorkInOtherPlace() {
    if (!BaseElfCardHandler::ElfWorkInOtherPlace()) return false;
    const CultivateElfSelHandler* mode = CultivateElfSelHandler::Current();
    return !(mode && mode->IsPotElf(ElfInfo.get()));
}

namespace {
// Registered at module load, so the cards find their handler by the picker's mode; Unload clears
// the entry so that no call goes to an unloaded module.
void Load() { BaseElfCardItem::SetHandlerClass(ElfSelDialog::CultureCourt, &CultureCourtElfCardHandler::Make); }
void Unload() { BaseElfCardItem::SetHandlerClass(ElfSelDialog::CultureCourt, nullptr); }
}  // namespace
LAYER_MODULE("system/Potting/CultivateElfSelHandler", &Load, &Unload);

}  // namespace layer
