/*
 * Draws one picker card through small chainable operations, each of which reveals a part that
 * Blank has hidden and fills it from the elf record. Construction and Rebind both blank the card
 * first, so a subclass names only the parts its mode needs. The drawn state also steers input:
 * touch stays off until an action is added, and DefaultClick refuses a card whose busy tip or
 * selection frame is showing. A permitted click ends in ElfSelDialog, by card index, at once or
 * after a confirmation.
 */
#include "system/ComWidget/BaseElfCardHandler.h"

#include "cfg_msg/fairy.pb.h"
#include "host/Veltara/SoundManager.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComController/MessageController.h"
#include "system/ComWidget/BaseElfCardItem.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/Data/GameData.h"
#include "util/tavu/VeltaraTool.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

constexpr std::string_view kChooseSound = "sounds/choose.mp3";
constexpr std::string_view kElfDetailDialog = "ElfDetailDialog";

// A part that is not bound is skipped, so a card may lack some of them.
template <typename R>
void SetShown(const R& node, bool shown) {
    if (node) node->gameObject()->SetActive(shown);
}

void PlayChooseSound() { Veltara::SoundManager::Instance().PlayAudioEffect(std::string(kChooseSound), 1, false, true); }

// The selection a click makes: by the card's position, which stays right
// however often the card is rebound meanwhile.
void SelectEntry(int idx) {
    PlayChooseSound();
    if (ElfSelDialog::Ins) ElfSelDialog::Ins->OnElfSelect(idx);
}

}  // namespace

// Blank is not virtual, so it can run here before the subclass is constructed.
BaseElfCardHandler::BaseElfCardHandler(BaseElfCardItem* card, const layer::ElfInfo* elf) : CardItem(card), ElfInfo(elf) {
    Blank();
}

void BaseElfCardHandler::Rebind(const layer::ElfInfo* elf) {
    ElfInfo = elf;
    ClickAction = nullptr;
    LongTouchAction = nullptr;
    Blank();
}

// Hides the parts but leaves their pictures and text in place; each display operation sets its
// content when it reveals a part. The portrait is switched off by its component, the other parts
// by their objects.
void BaseElfCardHandler::Blank() {
    SetTouch(false);
    BaseElfCardItem* card = CardItem;
    if (!card) return;
    if (card->img_elfPortrait) card->img_elfPortrait->enabled = false;
    SetShown(card->tran_curSelFrame, false);
    SetShown(card->tran_teamSelFrame, false);
    SetShown(card->tran_StarParent, false);
    SetShown(card->tran_atrWidget, false);
    SetShown(card->tran_landAll, false);
    SetShown(card->tran_landSingle, false);
    SetShown(card->tran_busyTip, false);
    SetShown(card->tran_upFlag, false);
}

void BaseElfCardHandler::SetTouch(bool on) {
    if (CardItem && CardItem->listener_clicker) CardItem->listener_clicker->touchEnabled = on;
}

void BaseElfCardHandler::OnScrollCellIndex() {
    AddClickAction().AddLongTouchAction().ElfPortraitShow().StarLvShow().BusyTipShow();
}

// Operations that read ElfInfo or its Cfg call this first and dereference both without a further
// check, so an override must not return true when either is missing.
bool BaseElfCardHandler::CanElfShow() {
    const layer::ElfInfo* elf = ElfInfo.get();
    if (!elf) {
        LogError("elfInfo is nil");
        return false;
    }
    if (!elf->Cfg) {
        LogError("elfCfg is nil");
        return false;
    }
    return true;
}

bool BaseElfCardHandler::CanCardClick() {
    if (!CardItem) return false;
    // Reads each object's own active flag, so what BusyTipShow and SelectFrameShow last drew
    // decides whether the card takes a click.
    auto shown = [](const Tavu::Ref<Tavu::Transform>& t) { return t && t->gameObject()->activeSelf(); };
    return !shown(CardItem->tran_busyTip) && !shown(CardItem->tran_curSelFrame);
}

// A missing elf counts as not working elsewhere.
bool BaseElfCardHandler::ElfWorkInOtherPlace() {
    const layer::ElfInfo* elf = ElfInfo.get();
    return elf && elf->State != Enum::ElfHolderType::EhtNull;
}

void BaseElfCardHandler::PlayCardChooseAudio() { PlayChooseSound(); }

void BaseElfCardHandler::DefaultClick() {
    if (!CanCardClick() || !CardItem) return;
    // The index is copied out because the confirmation's callback runs later and must not depend
    // on this handler or its card.
    const int idx = CardItem->idx;
    // An elf held elsewhere gets this far only when its busy tip is not drawn, for instance when
    // IsElfInWork is false or the mode leaves out BusyTipShow. It then needs the confirmation
    // below.
    if (!ElfWorkInOtherPlace()) {
        PlayCardChooseAudio();
        if (ElfSelDialog::Ins) ElfSelDialog::Ins->OnElfSelect(idx);
        return;
    }
    // The confirmation box is allied with every dialog: the picker only
    // loses focus meanwhile, and may rebind this card before the answer.
    MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::replaceConfirm), [idx] { SelectEntry(idx); });
}

void BaseElfCardHandler::DefaultLongTouch() {
    const layer::ElfInfo* elf = ElfInfo.get();
    if (!elf) {
        // The detail dialog shows one elf; it is not opened without one.
        LogError("elfInfo is nil");
        return;
    }
    // The dialog is opened by name alone, so its context and elf are handed over through these
    // static members beforehand.
    ElfDetailController::Context = ElfDetailController::ElfSel;
    ElfDetailController::ElfInfo = elf;
    if (UIManager::Ins) UIManager::Ins->OpenDialog(std::string(kElfDetailDialog));
}

BaseElfCardHandler& BaseElfCardHandler::AddClickAction(Action clickAction) {
    // The default receives the handler as an argument and calls the virtual DefaultClick, so a
    // subclass changes the click by overriding that method, without passing an action.
    ClickAction = clickAction ? std::move(clickAction) : Action([](BaseElfCardHandler& h) { h.DefaultClick(); });
    SetTouch(true);
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::AddLongTouchAction(Action longTouchAction) {
    LongTouchAction =
        longTouchAction ? std::move(longTouchAction) : Action([](BaseElfCardHandler& h) { h.DefaultLongTouch(); });
    SetTouch(true);
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::ElfPortraitShow() {
    if (!CanElfShow() || !CardItem || !CardItem->img_elfPortrait) return *this;
    CardItem->img_elfPortrait->enabled = true;
    set_image_add_png(CardItem->img_elfPortrait.get(), ElfInfo->Cfg->head_icon());
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::SelectFrameShow(bool show) {
    if (CardItem) SetShown(CardItem->tran_curSelFrame, show);
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::TeamSelectFrameShow(bool show) {
    if (CardItem) SetShown(CardItem->tran_teamSelFrame, show);
    return *this;
}

// A given level is drawn even without an elf; only an absent one is taken from the elf's rarity
// and needs the record.
BaseElfCardHandler& BaseElfCardHandler::StarLvShow(std::optional<std::int64_t> starLv) {
    if (!starLv) {
        if (!CanElfShow()) return *this;
        starLv = ElfInfo->Cfg->rarity();
    }
    if (!CardItem) return *this;
    SetShown(CardItem->tran_StarParent, true);
    // Star i stands for level i + 1: level 3 on a card with five stars lights indexes 0 to 2 and
    // turns 3 and 4 off. A level above the number of stars lights them all, and 0 lights none.
    for (std::size_t i = 0; i < CardItem->obj_starArr.size(); ++i)
        if (const auto& star = CardItem->obj_starArr[i]) star->SetActive(static_cast<std::int64_t>(i) + 1 <= *starLv);
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::AttributeShow(std::optional<std::int64_t> elfAtr,
                                                      std::optional<std::int64_t> land) {
    if (!elfAtr) {
        LogError("elfAtr is nil");
        return *this;
    }
    if (!CanElfShow() || !CardItem) return *this;
    SetShown(CardItem->tran_atrWidget, true);
    set_image_add_png(CardItem->img_atrIcon.get(), VeltaraTool::GameAtrIcon(*elfAtr));
    // The land is passed on even when absent, leaving the property calculation to handle that
    // case.
    ElfPropertyArgs args;
    args.land = land;
    set_text(CardItem->text_atrText.get(), std::to_string(ElfInfo->ElfPanelShowProperty(*elfAtr, args)));
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::ElfLandSingleShow(std::optional<std::int64_t> land) {
    if (!land) {
        LogError("land is nil");
        return *this;
    }
    if (!CanElfShow() || !CardItem) return *this;
    SetShown(CardItem->tran_landSingle, true);
    if (Tavu::UI::UIImage* icon = CardItem->img_singleLandIcon.get()) {
        if (auto path = VeltaraTool::ItemPlaceIcon(*land)) set_image_add_png(icon, *path);
        const cfg_gen::fairy_row& row = *ElfInfo->Cfg;
        // The size tells how the land suits the elf: with sort1 2 and sort2 4, land 2 draws at
        // full size, land 4 at 0.7, and land 3 at 0, which makes the icon invisible although its
        // node is active. When both sorts are equal, the first wins.
        const double scale = *land == row.sort1() ? 1.0 : *land == row.sort2() ? 0.7 : 0.0;
        icon->gameObject()->transform()->localScale = {scale, scale, scale};
    }
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::BusyTipShow() {
    if (!CanElfShow() || !CardItem) return *this;
    // Both conditions must hold, and an unknown work state counts as not working.
    if (!ElfInfo->IsElfInWork().value_or(false) || !ElfWorkInOtherPlace()) return *this;
    std::optional<VeltaraTool::ElfStatePictures> pictures = VeltaraTool::ElfStateShow(ElfInfo->State);
    // The tip is shown even when the state has no pictures, and from then on CanCardClick refuses
    // the card.
    SetShown(CardItem->tran_busyTip, true);
    for (std::size_t i = 0; i < CardItem->img_busyTipArr.size(); ++i) {
        Tavu::UI::UIImage* image = CardItem->img_busyTipArr[i].get();
        // Image 0 takes the state picture and each later one the dot, relying on the order in
        // which the card's Awake collects them.
        if (image && pictures) set_image_add_png(image, i == 0 ? pictures->state : pictures->dot);
    }
    return *this;
}

BaseElfCardHandler& BaseElfCardHandler::UpFlagShow(std::optional<std::int64_t> usedLand) {
    if (!usedLand) {
        LogError("upflag can not show; because usedLand is nil ");
        return *this;
    }
    if (!CardItem) return *this;
    // Without a player or a known day element the flag is hidden. Unlike most parts, this one
    // needs no elf record.
    const bool today = GameData::Player && GameData::Player->DayElement && *GameData::Player->DayElement == *usedLand;
    SetShown(CardItem->tran_upFlag, today);
    return *this;
}

}  // namespace layer
