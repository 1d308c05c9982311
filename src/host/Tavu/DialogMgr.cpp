/*
 * Keeps open pop-ups in a stack, newest last, and does their timed work from a clock. Push and
 * Close start the clock; Tick then drops entries whose object is gone, advances show animations,
 * delivers close reports and stops the clock when none of that is left. Close only queues its
 * report, so receivers are called from Tick, outside the closing itself.
 */
#include "host/Tavu/DialogMgr.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/Tavu/TimedItem.h"
#include "host/Tavu/UI/HitTest.h"
#include "host/Tavu/UI/UIElements.h"
#include "host/Tavu/UIEventListener.h"

namespace Tavu {

class DialogMgr::Clock : public TimedItem {
public:
    explicit Clock(DialogMgr* owner) : owner_(owner) {}

protected:
    void Advance(double dt) override { owner_->Tick(dt); }

private:
    DialogMgr* owner_;
};

DialogCloseReceiver::~DialogCloseReceiver() { DialogMgr::Ins()->Forget(this); }

DialogMgr::DialogMgr() : clock_(std::make_unique<Clock>(this)) {}

DialogMgr* DialogMgr::Ins() {
    static DialogMgr* mgr = new DialogMgr();  // lives for the process: receivers unlink at exit
    return mgr;
}

int DialogMgr::Push(const Creator& creator, int aniType, bool isBg, bool isBlock, DialogCloseReceiver* object) {
    Transform* made = creator ? creator() : nullptr;
    // On failure nothing is stored and no id is used up; ids start at 1, so 0 can't name a pop-up.
    if (!made || !made->gameObject() || made->gameObject()->destroyed()) return 0;
    Entry e;
    e.id = next_id_++;
    e.object = made->gameObject()->SelfRef();
    e.aniType = aniType;
    e.isBg = isBg;
    e.isBlock = isBlock;
    e.receiver = object;
    e.showLeft = aniType == kAniNone ? 0 : kShowSeconds;
    if (isBg) {
        // The backdrop lies just below the pop-up.
        Transform* parent = made->parent();
        auto mask = GameObject::Create("DialogMgrBackdrop", parent ? parent->gameObject() : nullptr);
        auto* img = mask->AddComponent<UI::UIImage>();
        img->color = {0, 0, 0, 0.6};
        mask->AddComponent<UI::FullScreenRect>();
        // The backdrop was appended last, so taking the pop-up's index pushes the pop-up up by
        // one: with the pop-up at 2 and the backdrop at 3, they swap places.
        mask->transform()->SetSiblingIndex(made->GetSiblingIndex());
        // A tap on the backdrop closes its pop-up: some have no close button.
        const int id = e.id;
        UIEventListener::Get(mask.get())->OnClick([this, id](UIEventListener*) { BackdropTap(id); });
        e.backdrop = mask->SelfRef();
    }
    if (aniType != kAniNone) made->localScale = {0, 0, 0};
    entries_.push_back(e);
    clock_->Begin();
    return e.id;
}

const DialogMgr::Entry* DialogMgr::Find(int id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void DialogMgr::Close(std::size_t index) {
    // Copied and erased before anything is destroyed: Destroy runs component callbacks, which may
    // push or close pop-ups and so shift the indexes.
    Entry e = entries_[index];
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    if (e.backdrop) e.backdrop->Destroy();
    if (e.object) e.object->Destroy();
    if (e.receiver) reports_.push_back(e.receiver);
    clock_->Begin();
}

void DialogMgr::BackdropTap(int id) {
    const Entry* e = Find(id);
    if (!e) return;
    if (e->receiver && e->receiver->OnBackdropTap()) return;
    // Looked up again by id, since the receiver's answer may have changed the stack and left e
    // dangling.
    CloseById(id);
}

void DialogMgr::Pop() {
    if (!entries_.empty()) Close(entries_.size() - 1);
}

void DialogMgr::CloseById(int id) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) {
            Close(i);
            return;
        }
}

void DialogMgr::CloseAll() {
    while (!entries_.empty()) Close(entries_.size() - 1);
}

void DialogMgr::Tick(double dt) {
    // Pop-ups destroyed from outside count as closed.
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (i < entries_.size() && !entries_[i].object) Close(i);
    for (auto& e : entries_) {
        if (e.showLeft <= 0) continue;
        // Of the 0.25 seconds, a first dt of 0.1 leaves 0.15 and gives scale 0.4. The clamp at 0
        // makes the last step land on exactly 1, however long dt is.
        e.showLeft = std::max(0.0, e.showLeft - dt);
        double k = 1 - e.showLeft / kShowSeconds;
        if (e.object) e.object->transform()->localScale = {k, k, k};
    }
    // Taken out before delivery: a receiver may close more pop-ups, and their reports then wait in
    // reports_ for the next tick.
    auto reports = std::move(reports_);
    reports_.clear();
    for (DialogCloseReceiver* r : reports) {
        // A receiver forgotten by an earlier report's work is skipped.
        if (std::find(forgotten_.begin(), forgotten_.end(), r) != forgotten_.end()) continue;
        Engine::Call("OnCloseFromHost", [r] { r->OnCloseFromHost(); });
    }
    forgotten_.clear();
    bool showing = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.showLeft > 0; });
    if (reports_.empty() && !showing) clock_->Stop();
}

bool DialogMgr::BlocksInput(const GameObject* target) const {
    std::size_t from = entries_.size();
    for (std::size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].isBlock && entries_[i].object) {
            from = i;
            break;
        }
    // Only the topmost live blocking entry and those above it take input. With a blocking A below
    // a non-blocking B, presses inside either get through; if B blocks too, A gets none. A null
    // target counts as outside them all.
    if (from == entries_.size()) return false;
    for (std::size_t i = from; i < entries_.size(); ++i) {
        // A pop-up's backdrop is its own: a tap on it reaches it.
        const GameObject* root = entries_[i].object.get();
        const GameObject* backdrop = entries_[i].backdrop.get();
        for (const GameObject* g = target; g; g = g->parent())
            if (g == root || (backdrop && g == backdrop)) return false;
    }
    return true;
}

void DialogMgr::Forget(const DialogCloseReceiver* receiver) {
    for (auto& e : entries_)
        if (e.receiver == receiver) e.receiver = nullptr;
    std::erase(reports_, receiver);
    // Tick may be walking reports it has already moved out, which the erase above can't reach;
    // this list lets it skip the dead pointer.
    forgotten_.push_back(receiver);
}

void DialogMgr::Reset() {
    entries_.clear();
    reports_.clear();
    forgotten_.clear();
    clock_->Stop();
    next_id_ = 1;
}

}  // namespace Tavu
