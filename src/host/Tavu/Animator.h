// The host's animator: states named like their clips, parameters, and
// transitions taken when a state's clip ends. Clip events call named methods
// through the object's clip-event handler (or its binder). The animator
// records what it was asked to play.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/AnimClip.h"
#include "host/Tavu/GameObject.h"

namespace Tavu {

struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    ClipSet clips;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // entered when the object becomes active
    double speed = 1;
    // A state's speed is multiplied by the float parameter of this name (or of
    // the name its clip gives) while it is set; below 0 the state's clip plays
    // backwards from its start point.
    static constexpr std::string_view kSpeedParameter = "speed";

    // Plays a state from a point of its clip (0..1); a state without a clip
    // is entered and ends at the next tick.
    void Play(std::string_view state, int layer = 0, double normalizedTime = 0);
    void SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
    void ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
    void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
    void SetFloat(std::string_view name, double value) { floats_[std::string(name)] = value; }
    void SetInteger(std::string_view name, int value) { floats_[std::string(name)] = value; }
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] double GetFloat(std::string_view name) const;
    [[nodiscard]] bool HasTrigger(std::string_view name) const { return triggers_.count(std::string(name)) > 0; }

    [[nodiscard]] const std::string& CurrentState() const { return state_; }
    [[nodiscard]] bool IsInState(std::string_view state) const { return state_ == state; }
    // The current state's clip has not reached its end yet.
    [[nodiscard]] bool IsPlaying() const;
    // 0..1 through the current state's clip.
    [[nodiscard]] double NormalizedTime() const;
    [[nodiscard]] double GetClipLength(std::string_view clip) const { return clips.Length(clip); }

    // The component's enabled switch: a disabled animator holds its state
    // and pose and advances nothing (a Play waits at its start point) until
    // it is enabled again; enabling resumes a clip that has not ended.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool enabled() const { return enabled_; }

    // What the object shows: a state and the point of its clip in seconds.
    // A tick of an enabled animator applies the point its clip has reached;
    // ApplyPose applies the current point at once (after a Play, before any
    // tick, whether enabled or not). A disabled animator holds what it shows.
    struct Pose {
        std::string state;
        double time = 0;
    };
    void ApplyPose();
    [[nodiscard]] const Pose& AppliedPose() const { return pose_; }

    // Every state asked for with Play, for tests.
    std::vector<std::string> played;

    void OnHostEnable() override;
    void OnHostDisable() override;
    void OnHostDestroy() override;

private:
    class Run;
    void Enter(std::string_view state, double normalizedTime);
    void ClipEnded();
    void FireEvent(const std::string& method);

    std::string state_;
    std::unique_ptr<Run> run_;
    // Runs replaced while one of them may still be advancing.
    std::vector<std::unique_ptr<Run>> retired_;
    Run* advancing_ = nullptr;
    std::map<std::string, bool> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, double> floats_;
    bool enabled_ = true;
    Pose pose_;
};

// Receives the clip events of the animator on its object and calls the
// method of that name on the nearest bound object (its own or an ancestor's).
class AniClipEventHandler : public Component {
public:
    bool Fire(std::string_view method);
    std::vector<std::string> fired;
};

}  // namespace Tavu
