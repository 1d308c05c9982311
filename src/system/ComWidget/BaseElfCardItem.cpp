/*
 * Connects a reused grid card to the handler that draws it and answers its touches. Awake collects
 * the parts and installs listeners once; each OnScrollCellIndex then looks up the entry by idx and
 * the handler class by id, and rebinds or replaces the handler. The listeners look up the current
 * handler at the moment of the touch, so they stay valid across bindings. The registered classes
 * are shared by all cards, and a list without one gets the base handler.
 */
#include "system/ComWidget/BaseElfCardItem.h"

#include <map>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/CommonView/ElfSelDialog.h"

namespace layer {

namespace {

struct HandlerClasses {
    std::map<int, BaseElfCardItem::HandlerClass> made;
    std::map<int, bool> absenceLogged;  // one record per list id until its class comes
};
// Built on first use, so a feature can register its class however early it loads.
HandlerClasses& Classes() {
    static HandlerClasses classes;
    return classes;
}

// List ids whose handler class a mode's feature brings.
bool HasOwnClass(int listId) { return listId >= ElfSelDialog::CultureCourt && listId <= ElfSelDialog::Metallurgy; }

}  // namespace

void BaseElfCardItem::SetHandlerClass(int listId, HandlerClass make) {
    if (make)
        Classes().made[listId] = make;
    else
        Classes().made.erase(listId);
    // Clears the record of the logged absence, so a class that is removed later is reported once
    // more.
    Classes().absenceLogged.erase(listId);
}

void BaseElfCardItem::DeclareOutlets(Tavu::OutletBinder& b) {
    UIItem::DeclareOutlets(b);
    b.Element("listener_clicker", listener_clicker);
    b.Element("img_elfPortrait", img_elfPortrait);
    b.Node("tran_curSelFrame", tran_curSelFrame);
    b.Node("tran_teamSelFrame", tran_teamSelFrame);
    b.Node("tran_StarParent", tran_StarParent);
    b.Node("tran_atrWidget", tran_atrWidget);
    b.Element("tran_atrWidget/img_atrIcon", img_atrIcon);
    b.Element("tran_atrWidget/text_atrText", text_atrText);
    b.Node("tran_landAll", tran_landAll);
    b.Element("tran_landAll/img_mainLandIcon", img_mainLandIcon);
    b.Element("tran_landAll/img_viceLandIcon", img_viceLandIcon);
    b.Node("tran_landSingle", tran_landSingle);
    b.Element("tran_landSingle/img_singleLandIcon", img_singleLandIcon);
    b.Node("tran_busyTip", tran_busyTip);
    b.Node("tran_busyTip/tran_tipFont", tran_tipFont);
    b.Node("tran_upFlag", tran_upFlag);
}

void BaseElfCardItem::Awake() {
    UIItem::Awake();
    // Stars are kept in child order, which StarLvShow reads as levels 1, 2, 3 and so on.
    obj_starArr.clear();
    if (tran_StarParent)
        for (int i = 0; i < tran_StarParent->childCount(); ++i)
            obj_starArr.push_back(tran_StarParent->GetChild(i)->gameObject()->SelfRef());
    img_busyTipArr.clear();
    if (tran_tipFont) {
        auto imageOf = [](Tavu::GameObject* g) {
            return g->RefOf(g->GetOrAddComponent<Tavu::UI::UIImage>());
        };
        // The tip node's own image must come first, since BusyTipShow gives index 0 the state
        // picture and its children the dots.
        img_busyTipArr.push_back(imageOf(tran_tipFont->gameObject()));
        for (int i = 0; i < tran_tipFont->childCount(); ++i)
            img_busyTipArr.push_back(imageOf(tran_tipFont->GetChild(i)->gameObject()));
    }
    if (listener_clicker) {
        listener_clicker->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { OnElfCardClick(); }));
        // Reports false when no action ran, both for a card without one and when the packed call
        // yields no result.
        auto longTouch =
            InteractEventPacker([this](Tavu::UIEventListener*) { return OnElfCardLongPress().value_or(false); });
        listener_clicker->OnLongTouch([longTouch](Tavu::UIEventListener* l) { return longTouch(l).value_or(false); });
    }
}

void BaseElfCardItem::OnScrollCellIndex() {
    // Without an open picker the elf is null; the card is still bound and its handler copes with
    // the missing record.
    const ElfInfo* elf = ElfSelDialog::Ins ? ElfSelDialog::Ins->ElfAt(idx) : nullptr;
    BaseElfCardItem::HandlerClass make = nullptr;
    if (auto it = Classes().made.find(id); it != Classes().made.end()) make = it->second;
    // The index operator adds a false entry for a new id, so the error is written once per list
    // and not for each card.
    if (!make && HasOwnClass(id) && !Classes().absenceLogged[id]) {
        Classes().absenceLogged[id] = true;
        LogError("BaseElfCardItem.OnScrollCellIndex: the card handler of list", id,
                 "is not in this build; the base card is drawn");
    }
    // The last handler draws the new entry when it is of the same class and
    // no click that runs it still holds it; otherwise it goes here.
    if (handler && handler.use_count() == 1 && madeBy_ == make) {
        handler->Rebind(elf);
    } else {
        // Constructing a handler blanks the card, as Rebind does. A handler still held by a
        // running click lives on until that click returns.
        handler = make ? make(this, elf) : std::make_shared<BaseElfCardHandler>(this, elf);
        madeBy_ = make;
    }
    if (handler) {
        // The extra reference keeps the handler alive while it draws, and raises the use count so
        // that a nested binding makes a new handler and does not rebind this one.
        std::shared_ptr<BaseElfCardHandler> held = handler;
        held->OnScrollCellIndex();
    }
}

void BaseElfCardItem::OnElfCardClick() {
    std::shared_ptr<BaseElfCardHandler> held = handler;
    if (!held || !held->ClickAction) return;
    // Runs a copy, because the action may replace the handler's ClickAction and would otherwise
    // destroy the function being executed.
    BaseElfCardHandler::Action action = held->ClickAction;
    action(*held);
}

std::optional<bool> BaseElfCardItem::OnElfCardLongPress() {
    std::shared_ptr<BaseElfCardHandler> held = handler;
    // None tells the caller that nothing handled the touch, as opposed to an action having run.
    if (!held || !held->LongTouchAction) return std::nullopt;
    BaseElfCardHandler::Action action = held->LongTouchAction;
    action(*held);
    return true;
}

LAYER_REGISTER_CLASS(BaseElfCardItem);

namespace {
void Nothing() {}
// Drops the registered function pointers together with the logged absences, so later bindings
// start from the base handler.
void Unload() { Classes() = {}; }
}  // namespace
LAYER_MODULE("system/ComWidget/BaseElfCardItem", &Nothing, &Unload);

}  // namespace layer
