#include "host/Tavu/LegacyAnimation.h"

#include <algorithm>
#include <cmath>

#include "host/Tavu/TimedItem.h"

namespace Tavu {

class Animation::Run : public TimedItem {
public:
    Run(Animation* owner, const ClipInfo* clip, double speed, double startTime)
        : progress(clip, speed, startTime), owner_(owner) {}
    ClipProgress progress;
    bool ended = false;

protected:
    void Advance(double dt) override {
        Animation* owner = owner_;
        owner->advancing_ = this;
        struct Clear {
            Animation* a;
            ~Clear() { a->advancing_ = nullptr; }
        } clear{owner};
        // Legacy clips carry no method events here.
        if (progress.Advance(dt, [](const std::string&) {}) && !ended) {
            ended = true;
            Stop();
            owner->Ended();
        }
    }

private:
    Animation* owner_;
};

Animation::Animation() = default;
Animation::~Animation() = default;

double Animation::Play(std::string_view name, double normalizedTime, std::optional<double> speed,
                       std::optional<WrapMode> wrap) {
    played.push_back({std::string(name), normalizedTime, speed, wrap});
    current_ = std::string(name);
    const ClipInfo* info = clips.Find(name);
    wrap_ = wrap.value_or(info && info->loop ? WrapMode::Loop : WrapMode::Default);
    // The earlier run is replaced, never destroyed inside its own tick.
    std::erase_if(retired_, [this](auto& r) { return r.get() != advancing_; });
    if (run_) {
        run_->Stop();
        retired_.push_back(std::move(run_));
    }
    if (!info) return 0;
    double t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0, 1.0) : 0.0;
    // A speed that is no positive number plays at normal rate (ClipProgress),
    // except 0, which holds the pose at that point until the next Play.
    run_ = std::make_unique<Run>(this, info, speed.value_or(1), info->length * t);
    if (speed && *speed == 0) return info->length;
    run_->Begin();
    return info->length;
}

void Animation::Stop() {
    if (run_) run_->Stop();
}

bool Animation::isPlaying() const { return run_ && !run_->ended && run_->running(); }

double Animation::NormalizedTime() const {
    if (!run_) return 0;
    double len = run_->progress.length();
    return len > 0 ? std::min(1.0, run_->progress.time() / len) : 1;
}

void Animation::Ended() {
    if (!run_ || (wrap_ != WrapMode::Loop && wrap_ != WrapMode::PingPong)) return;
    // Starts over; the run is kept, so a loop of any length costs no allocation.
    run_->progress.Restart();
    run_->ended = false;
    run_->Begin();
}

void Animation::OnHostEnable() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnHostDisable() { Stop(); }

void Animation::OnHostDestroy() { Stop(); }

}  // namespace Tavu
