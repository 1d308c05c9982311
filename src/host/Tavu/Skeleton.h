// Skeletal animations of scene characters. A skeleton data asset lists its
// animations with their lengths; a SkeletonAnimation component shows one
// asset and plays animations on numbered tracks. A track entry that does not
// loop ends after its animation's length of frame time; one asked to reset
// then returns the track to the looping idle animation. The headless host
// gives every asset the same default animations unless a test registers
// others for its path.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/TimedItem.h"

namespace Tavu {

class SkeletonData {
public:
    using Animations = std::map<std::string, double, std::less<>>;  // name -> seconds

    SkeletonData(std::string path, Animations animations) : path_(std::move(path)), animations_(std::move(animations)) {}

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::optional<double> Length(std::string_view animation) const;
    [[nodiscard]] const Animations& animations() const { return animations_; }

    // The asset at a resource path (one object per path until Reset); null,
    // with an error record, for a path that leaves the data root.
    [[nodiscard]] static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // Host-side set-up (tests): the animations of the asset at a path.
    static void Register(std::string path, Animations animations);
    // "empty" 0 s, "idle" 1 s, "move" 0.8 s, "special" 1.2 s.
    [[nodiscard]] static const Animations& DefaultAnimations();
    static void Reset();

private:
    std::string path_;
    Animations animations_;
};

// One animation playing on a track.
struct TrackEntry {
    std::string animation;
    int trackIndex = 0;
    bool loop = false;
    bool reset = false;
    double AnimationStart = 0;
    double AnimationEnd = 0;  // the animation's length
    double TrackTime = 0;
    bool complete = false;
};

class SkeletonAnimation;

class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(SkeletonAnimation* owner);
    ~SkeletonAnimationState();
    SkeletonAnimationState(const SkeletonAnimationState&) = delete;
    SkeletonAnimationState& operator=(const SkeletonAnimationState&) = delete;

    // Starts an animation on a track, replacing what played there; null, with
    // an error record, when the skeleton has no data or no such animation.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animation, bool loop, bool reset);
    [[nodiscard]] std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void Clear();
    // Ticking pauses while the skeleton is inactive.
    void Pause();
    void Resume();

private:
    class Runner;
    void Advance(double dt);

    SkeletonAnimation* owner_;
    std::map<int, std::shared_ptr<TrackEntry>> tracks_;
    std::unique_ptr<Runner> runner_;
};

class SkeletonAnimation : public Component {
public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    double scaleX = 1;  // the skeleton's horizontal scale: 1 faces left, -1 right
    int initializeCount = 0;

    // Rebuilds the skeleton from the data asset; every track is cleared.
    void Initialize(bool overwrite);
    [[nodiscard]] SkeletonAnimationState* AnimationState() { return state_.get(); }
    [[nodiscard]] bool valid() const { return valid_; }

    void OnHostEnable() override;
    void OnHostDisable() override;
    void OnHostDestroy() override;

private:
    std::unique_ptr<SkeletonAnimationState> state_;
    bool valid_ = false;
};

}  // namespace Tavu
