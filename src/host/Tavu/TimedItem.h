// The base of everything the host advances by frame time: envoy clips,
// animator states, particles, tweens, the dialog stack's close reports. An
// item is ticked in the frame's animation phase in the order the items were
// started.
//
// Whatever phase starts an item, it first advances in the frame after the
// one it was started in: started between frames, in a Start, in the layer's
// update (a schedule callback, an OnUpdateView), in the animation phase
// itself (an end callback) or in the late update, it lasts its length of
// frame time counted from the next frame. So an item of n frames started
// during frame k ends in frame k + n, and one started after frame k has run
// ends in the same frame k + n: no item ever ends inside the call that
// started it, and none is advanced by the frame that asked for it.
#pragma once

#include <cstdint>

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

protected:
    // One tick of dt seconds while running.
    virtual void Advance(double dt) = 0;

private:
    void Tick(double dt) final;

    bool running_ = false;
    // The frame (Engine::FrameCount) in which the item was last started; it
    // is not advanced by that frame's tick.
    std::uint64_t started_in_ = 0;
};

}  // namespace Tavu
