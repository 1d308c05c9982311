// The host's dialog stack for the older pop-ups: each push makes the pop-up
// at once through its creator, shows it with a show animation, a backdrop
// (a tap on it closes the pop-up, unless the object given answers the tap
// itself) and an input block as asked, and keeps the object given with it;
// when the pop-up has closed (closed by id, popped, or its instance
// destroyed), the object hears OnCloseFromHost at the host's next tick.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/Tavu/GameObject.h"

namespace Tavu {

// What the object pushed with a pop-up answers. It is forgotten by the stack
// when it is destroyed, so a report never reaches a dead object.
class DialogCloseReceiver {
public:
    virtual ~DialogCloseReceiver();
    virtual void OnCloseFromHost() = 0;
    // A tap on the pop-up's backdrop: true when the object has answered it
    // itself (a box whose backdrop means its cancel); else the stack closes
    // the pop-up.
    virtual bool OnBackdropTap() { return false; }
};

class DialogMgr {
public:
    // Makes the pop-up under the dialog layer and returns its transform.
    using Creator = std::function<Transform*()>;

    // Show animations of the stack.
    static constexpr int kAniNone = 0, kAniSpring = 1, kAniScale = 2;
    static constexpr double kShowSeconds = 0.25;

    [[nodiscard]] static DialogMgr* Ins();

    // The id of the new pop-up; 0 when the creator made nothing.
    int Push(const Creator& creator, int aniType, bool isBg, bool isBlock, DialogCloseReceiver* object);
    void Pop();
    void CloseById(int id);
    void CloseAll();

    struct Entry {
        int id = 0;
        Ref<GameObject> object;
        Ref<GameObject> backdrop;
        int aniType = 0;
        bool isBg = true;
        bool isBlock = true;
        DialogCloseReceiver* receiver = nullptr;
        double showLeft = 0;  // seconds of the show animation left
    };
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
    [[nodiscard]] const Entry* Find(int id) const;
    // Whether the stack keeps a press on this object from reaching it: some
    // open pop-up blocks input and the object is not inside it or a later one.
    [[nodiscard]] bool BlocksInput(const GameObject* target) const;
    [[nodiscard]] int ReportsPending() const { return static_cast<int>(reports_.size()); }

    void Forget(const DialogCloseReceiver* receiver);
    void Reset();

private:
    class Clock;
    DialogMgr();
    void Close(std::size_t index);
    void BackdropTap(int id);
    void Tick(double dt);

    std::vector<Entry> entries_;
    std::vector<DialogCloseReceiver*> reports_;
    std::vector<const DialogCloseReceiver*> forgotten_;
    std::unique_ptr<Clock> clock_;
    int next_id_ = 1;
};

}  // namespace Tavu
