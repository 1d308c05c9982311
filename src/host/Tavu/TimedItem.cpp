#include "host/Tavu/TimedItem.h"

namespace Tavu {

TimedItem::~TimedItem() {
    if (running_) Engine::RemoveTicker(this);
}

void TimedItem::Begin() {
    // Removing first keeps one registration, at the end of the start order,
    // and re-registers an item whose engine was reset under it.
    Engine::RemoveTicker(this);
    Engine::AddTicker(this);
    running_ = true;
    started_in_ = Engine::FrameCount();
}

void TimedItem::Stop() {
    if (!running_) return;
    running_ = false;
    Engine::RemoveTicker(this);
}

void TimedItem::Tick(double dt) {
    if (!running_) return;
    // The frame being run is the one that started it: counting starts next frame.
    if (started_in_ == Engine::FrameCount()) return;
    Advance(dt);
}

}  // namespace Tavu
