/*
 * Moves a clip's time by scaled frame time, clamps it to the clip's ends and, when playing
 * forwards, fires the events it passes.
 */
#include "host/Tavu/AnimClip.h"

#include <cmath>

namespace Tavu {

// A null clip or unusable length counts as length 0, so the first Advance reports the end.
ClipProgress::ClipProgress(const ClipInfo* clip, double speed, double startTime, bool backwards)
    : clip_(clip),
      length_(clip && std::isfinite(clip->length) && clip->length > 0 ? clip->length : 0),
      speed_(std::isfinite(speed) && speed > 0 ? speed : 1),
      time_(std::isfinite(startTime) && startTime > 0 ? startTime : 0) {
    if (time_ > length_) time_ = length_;
    backwards_ = backwards;
    // Events before the start point are not fired.
    if (clip_)
        while (next_event_ < clip_->events.size() && clip_->events[next_event_].time < time_) ++next_event_;
}

bool ClipProgress::Advance(double dt, const std::function<void(const std::string&)>& fire) {
    if (backwards_) {
        // From 0.5 at speed 2, a dt of 0.1 leaves 0.3.
        if (std::isfinite(dt) && dt > 0) time_ -= dt * speed_;
        if (time_ < kTimeEpsilon) time_ = 0;
        return time_ <= 0;
    }
    if (std::isfinite(dt) && dt > 0) time_ += dt * speed_;
    if (time_ > length_ - kTimeEpsilon) time_ = length_;
    if (clip_) {
        // Copy what is needed first: a fired event may end this clip.
        while (next_event_ < clip_->events.size() && clip_->events[next_event_].time <= time_ + kTimeEpsilon) {
            std::string method = clip_->events[next_event_].method;
            // Moved on before the call, so an Advance made from within fire starts at the
            // following event.
            ++next_event_;
            if (fire) fire(method);
        }
    }
    return time_ >= length_;
}

}  // namespace Tavu
