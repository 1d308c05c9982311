/*
 * Runs the elf picker while it chooses an alchemist, and draws the cards of that list. OnPreOpen
 * sorts the player's elves into the picker's ElfList and finds the current alchemist; OnElfSelect
 * and OnElfUnSelect then move curSelElfIdx, and OnConfirmBtn sends the result. Both stored
 * positions count from 1 in ElfList and mean nothing once that list is rebuilt, so they are reset
 * on opening and closing. The cards reach the same choice through Current.
 */
#include "system/Metallurgy/MetElfSelHandler.h"

#include <algorithm>

#include "cfg_msg/fairy.pb.h"
#include "client/alchemy.pb.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "system/Data/GameDefineData.h"
#include "system/Metallurgy/Item/ElfMetShowWidget.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"

namespace layer {

namespace {

constexpr std::int64_t kAlchemy = Enum::GameDefineData::Attribute::Metallurgy;

// Positions count from 1 while the grid counts from 0, so position 3 redraws grid item 2. An empty
// position does nothing, which lets callers pass a previous choice that may not exist.
void RefreshCell(std::optional<int> idx) {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    if (idx && picker && picker->loopGrid) picker->loopGrid->RefreshItemByItemIndex(*idx - 1);
}

}  // namespace

MetElfSelHandler::MetElfSelHandler() { mode = ElfSelDialog::Metallurgy; }

// The cast yields null when the picker is open with a handler of another kind, so callers must
// test the result.
MetElfSelHandler* MetElfSelHandler::Current() {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    return picker ? dynamic_cast<MetElfSelHandler*>(picker->ModeHandler.get()) : nullptr;
}

void MetElfSelHandler::OnShowView(ElfSelMode&, const ViewArgs&) {
    if (ElfSelDialog* picker = ElfSelDialog::Ins) {
        picker->upComPath = std::string(kUpComPath);
        picker->UpComponent = nullptr;
    }
}

void MetElfSelHandler::SetConfirm(bool enabled) {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    if (picker && picker->confirmBtn) picker->confirmBtn->touchEnabled = enabled;
}

void MetElfSelHandler::OnPreOpen() {
    ElfSelDialog* picker = ElfSelDialog::Ins;
    if (!picker || !GameData::Player) return;
    if (picker->ConsumptionBtn) picker->ConsumptionBtn->SetActive(false);
    if (picker->confirmBtn) picker->confirmBtn->gameObject()->SetActive(true);
    widget_ = Tavu::BoundRef<ElfMetShowWidget>(dynamic_cast<ElfMetShowWidget*>(picker->UpComponent));

    struct Entry {
        std::uint32_t key;
        double value;
    };
    std::vector<Entry> idle, busy;
    for (const auto& [key, elf] : GameData::Player->ElfDic) {
        if (!elf) continue;
        // An elf without the alchemy property counts as 0 and so sorts behind those of its part
        // with a positive value.
        std::optional<ElfInfo::PanelProperty> p = elf->ElfPanelProperty(kAlchemy);
        (elf->IsElfInWork().value_or(false) ? busy : idle).push_back({key, p ? p->value : 0.0});
    }
    // Higher value first, then lower key. The key settles ties because std::sort does not keep
    // equal elements in order, and the cards could otherwise change places between openings.
    auto order = [](const Entry& a, const Entry& b) { return a.value != b.value ? a.value > b.value : a.key < b.key; };
    std::sort(idle.begin(), idle.end(), order);
    std::sort(busy.begin(), busy.end(), order);

    picker->ElfList.clear();
    curAlchemyElfIdx.reset();
    curSelElfIdx.reset();
    const std::uint32_t alchemist = GameData::Player->AlchemyElf() ? GameData::Player->AlchemyElfKey : 0;
    // The position is the list size just after the push: with idle keys 7 and 9 and alchemist 9,
    // it becomes 2. Only idle elves are compared, so a busy one is never preselected.
    for (const Entry& e : idle) {
        picker->ElfList.push_back(e.key);
        if (alchemist != 0 && e.key == alchemist) curAlchemyElfIdx = static_cast<int>(picker->ElfList.size());
    }
    for (const Entry& e : busy) picker->ElfList.push_back(e.key);
    if (picker->loopGrid) picker->loopGrid->SetListItemCount(static_cast<int>(picker->ElfList.size()));

    // The widget is emptied first, so it shows no elf when there is no alchemist to preselect.
    if (ElfMetShowWidget* w = widget_.get()) w->Show(nullptr, std::nullopt);
    if (curAlchemyElfIdx)
        OnElfSelect(*curAlchemyElfIdx);
    else
        SetConfirm(false);
}

void MetElfSelHandler::OnAftClose() {
    curAlchemyElfIdx.reset();
    curSelElfIdx.reset();
    widget_ = nullptr;
    if (ElfSelDialog* picker = ElfSelDialog::Ins) {
        picker->UpComponent = nullptr;
        picker->upComPath.reset();
    }
}

// The new position is stored before either cell is redrawn, since a card compares itself with
// curSelElfIdx to decide on its frame. The old position is copied first so that its cell can lose
// the frame.
void MetElfSelHandler::OnElfSelect(int SelIdx) {
    const std::optional<int> previous = curSelElfIdx;
    curSelElfIdx = SelIdx;
    RefreshCell(previous);
    RefreshCell(SelIdx);
    // Choosing the elf that is already the alchemist changes nothing, so confirm is enabled only
    // for a different one.
    SetConfirm(curSelElfIdx != curAlchemyElfIdx);
    ElfInfo* elf = ElfSelDialog::Ins ? ElfSelDialog::Ins->ElfAt(SelIdx) : nullptr;
    if (ElfMetShowWidget* w = widget_.get()) w->Show(elf, SelIdx);
}

void MetElfSelHandler::OnElfUnSelect(int unSelIdx) {
    // Only the chosen elf can be unselected; a call for another position is ignored.
    if (curSelElfIdx != unSelIdx) return;
    curSelElfIdx.reset();
    RefreshCell(unSelIdx);
    // With nothing chosen, confirm means removing the alchemist, so it is enabled only if there is
    // one.
    SetConfirm(curAlchemyElfIdx.has_value());
    if (ElfMetShowWidget* w = widget_.get()) w->Show(nullptr, std::nullopt);
}

void MetElfSelHandler::OnConfirmBtn() {
    Veltara::C2G_AlchemySelectElf request;
    if (curSelElfIdx) {
        ElfInfo* elf = ElfSelDialog::Ins ? ElfSelDialog::Ins->ElfAt(*curSelElfIdx) : nullptr;
        if (!elf) {
            // The elf went while chosen: sending no key would remove the alchemist.
            LogError("MetElfSelHandler.OnConfirmBtn: the chosen elf at", *curSelElfIdx, "has gone; nothing is sent");
            return;
        }
        request.set_alchemyelfkey(elf->Key);
    }
    MessageMgr::Send(Enum::Opcode::C2G_AlchemySelectElf, request);
}

void MetallurgyElfCardHandler::OnScrollCellIndex() {
    BaseElfCardHandler::OnScrollCellIndex();
    const layer::ElfInfo* elf = ElfInfo.get();
    if (!elf || !elf->Cfg) return;
    const std::int64_t land = elf->Cfg->sort1();
    AttributeShow(kAlchemy, land).ElfLandSingleShow(land).UpFlagShow(land);
    MetElfSelHandler* mode = MetElfSelHandler::Current();
    SelectFrameShow(mode && CardItem && mode->curSelElfIdx == CardItem->idx);
}

// The current alchemist is exempt from the base class's answer: its work is this very job, so it
// does not count as being elsewhere.
bool MetallurgyElfCardHandler::ElfWorkInOtherPlace() {
    if (!BaseElfCardHandler::ElfWorkInOtherPlace()) return false;
    const layer::ElfInfo* elf = ElfInfo.get();
    return !(elf && GameData::Player && GameData::Player->AlchemyElfKey != 0 && elf->Key == GameData::Player->AlchemyElfKey);
}

namespace {
std::shared_ptr<BaseElfCardHandler> MakeCard(BaseElfCardItem* card, const ElfInfo* elf) {
    return std::make_shared<MetallurgyElfCardHandler>(card, elf);
}
void Load() { BaseElfCardItem::SetHandlerClass(ElfSelDialog::Metallurgy, &MakeCard); }
void Unload() { BaseElfCardItem::SetHandlerClass(ElfSelDialog::Metallurgy, nullptr); }
}  // namespace
LAYER_MODULE("system/Metallurgy/MetElfSelHandler", &Load, &Unload);

}  // namespace layer
