/*
 * Runs the alchemy window: it wires the buttons as the window opens, shows the chosen alchemist
 * and swaps between the alchemy and refining panels. Switch carries out the mode changes made
 * here, on opening and from both mode buttons, and asks MetallurgyController first, so marker and
 * panels move only with its agreement. From OnAftOpen to OnPreClose the window listens for
 * AlchemyElfChange, which redraws the picture and refreshes the refining panel.
 */
#include "system/Metallurgy/MetallurgyMainView.h"

#include <memory>

#include "cfg_msg/fairy.pb.h"
#include "host/Tavu/Binders.h"
#include "host/Tavu/Tween.h"
#include "prepare_require/Base/UIFrame/FramePacker.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ClientDataStruct/ElfInfo.h"
#include "system/ComController/JumpController.h"
#include "system/ComController/MessageController.h"
#include "system/CommonView/ElfSelDialog.h"
#include "system/CommonView/UIMessageShowDialog.h"
#include "system/Data/GameData.h"
#include "system/Metallurgy/MetElfSelHandler.h"
#include "system/Metallurgy/MetallurgyController.h"
#include "system/Metallurgy/Panel/MetallurgyModeRefining.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/enum/ErrorSign.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {
using Ev = Enum::TriggerMgr;

void SetShown(const Tavu::Ref<Tavu::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

void MetallurgyMainView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("backBtn", backBtn);
    b.Element("elfSel", elfSel);
    b.Element("btn_help", btn_help);
    b.Element("elfImg", elfImg);
    b.Node("upFlag", upFlag);
    b.Node("script_mode_alchemy", script_mode_alchemy);
    b.Node("script_mode_refining", script_mode_refining);
    b.Element("btn_alchemy", btn_alchemy);
    b.Element("btn_refining", btn_refining);
    b.Node("rt_selected", rt_selected);
    b.Value("emptyElfPath", emptyElfPath);
}

// Looks the panel up on each call instead of keeping a pointer, so callers must be ready for null.
MetallurgyModeRefining* MetallurgyMainView::RefiningPanel() const {
    return Tavu::BoundOn<MetallurgyModeRefining>(script_mode_refining.get());
}

void MetallurgyMainView::OnPreOpen() {
    const auto wire = [this](const Tavu::Ref<Tavu::UIEventListener>& button, void (MetallurgyMainView::*fn)(),
                             bool guarded) {
        if (!button) return;
        // Clearing first leaves one handler on the button when the window is opened again.
        button->ClearClick();
        if (guarded)
            button->OnClick(InteractEventPacker([this, fn](Tavu::UIEventListener*) { (this->*fn)(); }));
        else
            button->OnClick([this, fn](Tavu::UIEventListener*) { (this->*fn)(); });
    };
    wire(backBtn, &MetallurgyMainView::OnBackBtn, true);
    wire(elfSel, &MetallurgyMainView::OnElfSelBtn, true);
    wire(btn_help, &MetallurgyMainView::OnHelpBtn, true);
    wire(btn_alchemy, &MetallurgyMainView::OnAlchemyBtn, false);
    wire(btn_refining, &MetallurgyMainView::OnRefiningBtn, false);
    const bool hasFormula = GameData::Player && GameData::Player->AlchemyFormula();
    // Opens in alchemy mode only with a formula selected, the same condition OnAlchemyBtn sets,
    // and otherwise in refining mode. Duration 0 puts the marker in place without a slide.
    Switch(hasFormula, 0);
    RefreshSelectedElf();
}

void MetallurgyMainView::OnAftOpen() {
    // Keeps a second call with no close in between from adding the trigger twice.
    if (listening_) return;
    listening_ = true;
    TriggerMgr::AddTrigger(Ev::AlchemyElfChange, TriggerMgr::Callback::Bind<&MetallurgyMainView::OnAlchemistChange>(this));
}

void MetallurgyMainView::OnPreClose() {
    listening_ = false;
    // The callback is bound from the same method and object as in OnAftOpen, so that it matches
    // the one added there.
    TriggerMgr::RemoveTrigger(Ev::AlchemyElfChange,
                              TriggerMgr::Callback::Bind<&MetallurgyMainView::OnAlchemistChange>(this));
}

void MetallurgyMainView::OnBackBtn() { JumpController::JumpToController(Enum::Jump::Controller::Lobby); }

void MetallurgyMainView::OnElfSelBtn() {
    if (!UIManager::Ins || !FramePacker::Ins) {
        LogError("MetallurgyMainView.OnElfSelBtn: no UIManager or frame to open the picker");
        return;
    }
    UIManager::Ins->OpenDialog(FramePacker::Ins->Pack<ElfSelDialog>(),
                               ViewArgs::Of(ElfSelDialog::Args{std::make_shared<MetElfSelHandler>(), {}}));
}

void MetallurgyMainView::OnHelpBtn() { UIMessageShowDialog::OpenDialog(ClassName()); }

void MetallurgyMainView::OnAlchemyBtn() {
    // Without a selected formula the press ends in a message, and mode, marker and panels stay as
    // they were.
    if (!GameData::Player || !GameData::Player->AlchemyFormula()) {
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::formulaLimit));
        return;
    }
    Switch(true);
}

void MetallurgyMainView::OnRefiningBtn() { Switch(false); }

void MetallurgyMainView::OnAlchemistChange(const Values&) {
    RefreshSelectedElf();
    // A new recipe's rate is the alchemist's, and needs one to show at all.
    if (MetallurgyModeRefining* panel = RefiningPanel()) panel->RefreshRefining();
}

void MetallurgyMainView::RefreshSelectedElf() {
    // An alchemist can only come from a Player, so the reads of GameData::Player below, made after
    // the elf check, need no null test of their own.
    const ElfInfo* elf = GameData::Player ? GameData::Player->AlchemyElf() : nullptr;
    // The empty picture serves both for no alchemist and for one without a Cfg row.
    if (elfImg) set_image_add_png(elfImg.get(), elf && elf->Cfg ? elf->Cfg->head_icon() : emptyElfPath);
    // DayElement is optional and is tested before it is read. With DayElement 2, an alchemist
    // whose sort1 is 2 gets the flag and one whose sort1 is 3 does not.
    const bool bonus = elf && elf->Cfg && GameData::Player->DayElement && elf->Cfg->sort1() == *GameData::Player->DayElement;
    SetShown(upFlag, bonus);
}

void MetallurgyMainView::Switch(bool isAlchemy, double duration) {
    MetallurgyController* ctrl = MetallurgyController::Ins;
    if (!ctrl) {
        LogError("MetallurgyMainView.Switch: no alchemy controller");
        return;
    }
    // Must come before any visible change: when the controller answers false, the method leaves
    // with marker and panels untouched.
    if (!ctrl->ChangeMode(isAlchemy)) return;
    const Tavu::Ref<Tavu::UIEventListener>& pressed = isAlchemy ? btn_alchemy : btn_refining;
    // A missing marker or button skips only the move; the panels below still change.
    if (rt_selected && pressed) {
        const Tavu::Vector3 to = pressed->gameObject()->transform()->position();
        if (duration > 0)
            Tavu::DOMove(rt_selected.get(), to, duration);
        else
            rt_selected->SetPosition(to);
    }
    // Hiding the alchemy panel's object makes that panel drop its formula listener, and showing it
    // again makes it listen and refresh, so it catches up on changes made while hidden.
    SetShown(script_mode_alchemy, isAlchemy);
    SetShown(script_mode_refining, !isAlchemy);
}

LAYER_REGISTER_CLASS(MetallurgyMainView);

}  // namespace layer
