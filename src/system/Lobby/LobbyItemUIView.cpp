/*
 * Keeps a flat list of keyed elements and passes updates, refreshes and teardown on to them. Both
 * ways of adding meet in Store, where an entry differs just in whether it owns its element.
 * Replacing, removing and closing each take entries out of the list before calling Destroy, since
 * that call may come back into the layer. Loading the module creates the instance that others
 * reach through Ins.
 */
#include "system/Lobby/LobbyItemUIView.h"

#include <algorithm>

#include "prepare_require/ModuleLoader.h"

namespace layer {

LobbyItemUIView::LobbyItemUIView() { Ins = this; }

LobbyItemUIView::~LobbyItemUIView() {
    // Ins is cleared just by the instance it points to, so an older view going away cannot unset a
    // newer one.
    if (Ins == this) Ins = nullptr;
}

void LobbyItemUIView::OnDestroy() {
    BaseView::OnDestroy();
    DestroyAll();
}

void LobbyItemUIView::OnUpdateView(double dt) {
    if (ViewState != Show) return;
    // Indexed, with the size read anew each turn: an element that registers another one here could
    // reallocate the vector and invalidate iterators.
    for (std::size_t i = 0; i < UIDic.size(); ++i) UIDic[i].element->OnUpdateView(dt);
}

void LobbyItemUIView::RefreshView() {
    for (std::size_t i = 0; i < UIDic.size(); ++i) UIDic[i].element->RefreshView();
}

void LobbyItemUIView::AddLobbyItemUI(const void* key, std::unique_ptr<Element> itemUI) {
    // The raw pointer is read before the move, which leaves itemUI null.
    Element* element = itemUI.get();
    if (element) Store(key, element, std::move(itemUI));
}

void LobbyItemUIView::AddLobbyItemUI(const void* key, Element* itemUI) {
    if (itemUI) Store(key, itemUI, nullptr);
}

void LobbyItemUIView::Store(const void* key, Element* element, std::unique_ptr<Element> owned) {
    auto found = std::find_if(UIDic.begin(), UIDic.end(), [key](const Entry& e) { return e.key == key; });
    if (found == UIDic.end()) {
        UIDic.push_back(Entry{key, element, std::move(owned)});
        return;
    }
    // Taken out before its Destroy runs, so nothing it calls finds it half gone.
    Entry old = std::move(*found);
    *found = Entry{key, element, std::move(owned)};
    // The new element has taken over the old one's place in the order. An owned old element is
    // freed when this scope ends, after its Destroy.
    old.element->Destroy();
}

void LobbyItemUIView::RemoveLobbyItemUI(const void* key) {
    auto found = std::find_if(UIDic.begin(), UIDic.end(), [key](const Entry& e) { return e.key == key; });
    if (found == UIDic.end()) return;
    Entry old = std::move(*found);
    UIDic.erase(found);
    old.element->Destroy();
}

LobbyItemUIView::Element* LobbyItemUIView::Find(const void* key) const {
    auto found = std::find_if(UIDic.begin(), UIDic.end(), [key](const Entry& e) { return e.key == key; });
    return found == UIDic.end() ? nullptr : found->element;
}

void LobbyItemUIView::DestroyAll() {
    // With the list emptied first, a RemoveLobbyItemUI called from some element's Destroy finds no
    // entry and returns.
    std::vector<Entry> all = std::move(UIDic);
    UIDic.clear();
    for (Entry& e : all) e.element->Destroy();
}

LAYER_REGISTER_CLASS(LobbyItemUIView);

namespace {
void Load() {
    // The constructor sets Ins, so the result need not be stored, and a repeated load creates no
    // second view.
    if (!LobbyItemUIView::Ins) New<LobbyItemUIView>();
}
void Nothing() {}
}  // namespace
LAYER_MODULE("system/Lobby/LobbyItemUIView", &Load, &Nothing);

}  // namespace layer
