/*
 * Runs one animator state at a time over its clip and hands the clip's events to bound objects.
 * Play, the default state, transitions, loops and follow-on clips all go through Enter, which puts
 * a new Run in run_ and retires the old one. A tick moves the Run along, fires its events, updates
 * the pose and, at the clip's end, lets ClipEnded choose what follows. Events may call Play in
 * mid-tick, so a replaced Run is kept until a later Enter finds it no longer advancing.
 */
#include "host/Tavu/Animator.h"

#include <cmath>

#include "host/Tavu/Binders.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/TimedItem.h"

namespace Tavu {

class Animator::Run : public TimedItem {
public:
    Run(Animator* owner, const ClipInfo* clip, double speed, double startTime, bool backwards)
        : progress_(clip, speed, startTime, backwards), owner_(owner) {}
    ClipProgress progress_;
    bool ended = false;

protected:
    void Advance(double dt) override {
        Animator* owner = owner_;
        owner->advancing_ = this;
        struct Clear {
            Animator* a;
            ~Clear() { a->advancing_ = nullptr; }
        } clear{owner};
        bool done = progress_.Advance(dt, [owner](const std::string& m) { owner->FireEvent(m); });
        // An event fired just above may have entered another state. The replaced run must then
        // leave the pose alone, as state_ no longer names its clip.
        if (owner->run_.get() == this) owner->pose_ = Pose{owner->state_, progress_.time()};
        if (done && !ended) {
            // With no state to follow, this run stays in run_. The flag then keeps IsPlaying false
            // and stops SetEnabled from starting it again.
            ended = true;
            Stop();
            owner_->ClipEnded();
        }
    }

private:
    Animator* owner_;
};

Animator::Animator() = default;
Animator::~Animator() = default;

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}

double Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0 : it->second;
}

bool Animator::IsPlaying() const { return run_ && !run_->ended && run_->running(); }

double Animator::NormalizedTime() const {
    if (!run_) return 0;
    double len = run_->progress_.length();
    // A state of zero length counts as finished. With a 2 second clip at 0.5 seconds the result is
    // 0.25.
    return len > 0 ? run_->progress_.time() / len : 1;
}

void Animator::Play(std::string_view state, int, double normalizedTime) {
    played.emplace_back(state);
    Enter(state, normalizedTime);
}

void Animator::Enter(std::string_view state, double normalizedTime) {
    state_ = std::string(state);
    const ClipInfo* clip = clips.Find(state);
    double start = clip ? clip->length * normalizedTime : 0;
    // The earlier run is replaced, never destroyed inside its own tick: the
    // new one is made first and the old one stops.
    std::erase_if(retired_, [this](auto& r) { return r.get() != advancing_; });
    double rate = speed;
    const std::string parameter =
        clip && !clip->speedParameter.empty() ? clip->speedParameter : std::string(kSpeedParameter);
    // The parameter is read only on entering, so a later SetFloat waits for the next Enter. With
    // speed 1.5 and a parameter of -2 the rate is -3: the run gets speed 3 and plays backwards. An
    // unset parameter leaves the rate as it is.
    if (auto it = floats_.find(parameter); it != floats_.end()) rate *= it->second;
    auto next = std::make_unique<Run>(this, clip, std::abs(rate), start, rate < 0);
    if (run_) run_->Stop();
    std::swap(run_, next);
    if (next) retired_.push_back(std::move(next));
    // While disabled, the run is created but not begun; SetEnabled(true) begins it later.
    if (enabled_) run_->Begin();
}

void Animator::ApplyPose() { pose_ = Pose{state_, run_ ? run_->progress_.time() : 0}; }

void Animator::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!run_) return;
    if (!enabled) run_->Stop();
    else if (!run_->ended && gameObject()->activeInHierarchy()) run_->Begin();
}

void Animator::ClipEnded() {
    const ClipInfo* clip = clips.Find(state_);
    // Transitions come before looping and the clip's next state, and before the null check, so a
    // state without a clip can still leave by a trigger. If two transitions match, the first
    // listed wins and uses up only its own trigger.
    for (auto& t : transitions) {
        if (t.from != state_ || !HasTrigger(t.trigger)) continue;
        triggers_.erase(t.trigger);
        Enter(t.to, 0);
        return;
    }
    if (!clip) return;
    if (clip->loop) {
        Enter(state_, 0);
        return;
    }
    if (!clip->next.empty()) Enter(clip->next, 0);
}

void Animator::FireEvent(const std::string& method) {
    GameObject* g = gameObject();
    if (auto* handler = g->GetComponent<AniClipEventHandler>()) {
        handler->Fire(method);
        return;
    }
    if (auto* envoy = g->GetComponent<ScriptEnvoy>()) {
        envoy->FireClipEvent(method);
        return;
    }
    LogMgr::LgError("AnimationEvent '" + method + "' has no receiver at " + g->Path());
}

void Animator::OnHostEnable() {
    // Each activation starts the default state from its beginning, whatever state was current
    // before.
    if (!defaultState.empty()) Enter(defaultState, 0);
}

void Animator::OnHostDisable() {
    if (run_) run_->Stop();
}

void Animator::OnHostDestroy() {
    if (run_) run_->Stop();
}

bool AniClipEventHandler::Fire(std::string_view method) {
    fired.emplace_back(method);
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        auto* envoy = g->GetComponent<ScriptEnvoy>();
        // The nearest envoy with a live object takes the event, even if it declared no such
        // method; the search does not go on to its ancestors.
        if (envoy && envoy->ScriptObj()) return envoy->FireClipEvent(method);
    }
    LogMgr::LgError("clip event has no receiver: " + std::string(method) + " at " + gameObject()->Path());
    return false;
}

}  // namespace Tavu
