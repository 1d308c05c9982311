// The base of everything the host advances by frame time: envoy clips,
// animator states, particles, tweens, the dialog stack's close reports. An
// item is ticked in the frame's animation phase in the order the items were
// started; one started inside that phase (from an end callback) first
// advances in the next frame, so no clip ever ends inside the call that
// started it.
#pragma once

#include "host/Engine.h"

namespace Tavu {

class TimedItem : public Ticker {
public:
    TimedItem() = default;
    TimedItem(const TimedItem&) = delete;
    TimedItem& operator=(const TimedItem&) = delete;
    ~TimedItem() override;

    // Starts ticking (again, at the end of the start order).
    void Begin();
    // Stops ticking; safe inside the item's own Advance.
    void Stop();
    [[nodiscard]] bool running() const { return running_; }

    // True while the host's animation phase runs an item.
    [[nodiscard]] static bool InTick() { return in_tick_ > 0; }

protected:
    // One tick of dt seconds while running.
    virtual void Advance(double dt) = 0;

private:
    void Tick(double dt) final;

    bool running_ = false;
    bool skip_next_ = false;
    static inline int in_tick_ = 0;
};

}  // namespace Tavu
