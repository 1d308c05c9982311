/*
 * Loads skeleton data from a cache keyed by path and plays its animations on numbered tracks. An
 * animation must exist in the data of an initialised skeleton before it gets a track entry. One
 * runner per animation state advances all its tracks, and it is needed only while some non-looping
 * entry is unfinished, since a loop has no end to wait for. Disabling the component stops the
 * runner but keeps the tracks, and enabling it starts the runner again if such an entry remains.
 */
#include "host/Tavu/Skeleton.h"

#include "host/Tavu/AnimClip.h"
#include "host/Tavu/FileLoader.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/QZ.h"

namespace Tavu {

namespace {
// Registered lists outlive the cached objects built from them; less<> allows lookups by
// string_view without building a string.
struct Assets {
    std::map<std::string, SkeletonData::Animations, std::less<>> registered;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
};
Assets& assets() {
    static Assets a;
    return a;
}
constexpr std::string_view kIdle = "idle";
}  // namespace

// An animation of length 0, such as "empty", is found and differs from an unknown name, which
// gives nullopt.
std::optional<double> SkeletonData::Length(std::string_view animation) const {
    auto it = animations_.find(animation);
    if (it == animations_.end()) return std::nullopt;
    return it->second;
}

const SkeletonData::Animations& SkeletonData::DefaultAnimations() {
    static const Animations a = {{"empty", 0}, {"idle", 1.0}, {"move", 0.8}, {"special", 1.2}};
    return a;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    if (!FileLoader::IsSafeRelativePath(path)) {
        LogMgr::LgError("skeleton data path refused: " + std::string(path));
        return nullptr;
    }
    // A path nobody registered still loads, with the default animations; the result is cached
    // either way, so later calls share one object.
    auto& a = assets();
    if (auto it = a.loaded.find(path); it != a.loaded.end()) return it->second;
    auto reg = a.registered.find(path);
    auto data = std::make_shared<const SkeletonData>(std::string(path),
                                                     reg == a.registered.end() ? DefaultAnimations() : reg->second);
    a.loaded.emplace(std::string(path), data);
    return data;
}

void SkeletonData::Register(std::string path, Animations animations) {
    // The cached object goes first, while path is still intact, so the next Load builds from the
    // new list. Holders of the old object keep it unchanged.
    assets().loaded.erase(path);
    assets().registered[std::move(path)] = std::move(animations);
}

void SkeletonData::Reset() {
    assets().registered.clear();
    assets().loaded.clear();
}

// ---------------------------------------------------------------------------
class SkeletonAnimationState::Runner : public TimedItem {
public:
    explicit Runner(SkeletonAnimationState* state) : state_(state) {}

protected:
    void Advance(double dt) override { state_->Advance(dt); }

private:
    SkeletonAnimationState* state_;
};

SkeletonAnimationState::SkeletonAnimationState(SkeletonAnimation* owner)
    : owner_(owner), runner_(std::make_unique<Runner>(this)) {}
// Defaulted here because destroying the unique_ptr needs the complete Runner, which the header
// only declares.
SkeletonAnimationState::~SkeletonAnimationState() = default;

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(int trackIndex, std::string_view animation, bool loop,
                                                                 bool reset) {
    // Initialize must have run with an asset set. On either failure below, the track keeps what it
    // was playing.
    const SkeletonData* data = owner_->valid() ? owner_->skeletonDataAsset.get() : nullptr;
    if (!data) {
        LogMgr::LgError("skeleton animation " + std::string(animation) + ": the skeleton has no data");
        return nullptr;
    }
    std::optional<double> length = data->Length(animation);
    if (!length) {
        LogMgr::LgError("skeleton animation not found: " + std::string(animation) + " in " + data->path());
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = std::string(animation);
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    entry->reset = reset;
    entry->AnimationEnd = *length;
    tracks_[trackIndex] = entry;
    GameObject* g = owner_->gameObject();
    // A running runner is left alone: Begin would mark it as started in this frame and cost the
    // other tracks a tick. On an inactive object the entry waits for Resume.
    if (!loop && g && g->activeInHierarchy() && !runner_->running()) runner_->Begin();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::GetCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : it->second;
}

void SkeletonAnimationState::Clear() {
    tracks_.clear();
    runner_->Stop();
}

void SkeletonAnimationState::Pause() { runner_->Stop(); }

void SkeletonAnimationState::Resume() {
    // One unfinished entry is enough, because the runner advances every track. Times continue from
    // where Pause left them.
    for (auto& [index, entry] : tracks_)
        if (!entry->loop && !entry->complete) {
            if (!runner_->running()) runner_->Begin();
            return;
        }
}

void SkeletonAnimationState::Advance(double dt) {
    bool pending = false;
    // A reset starts the idle animation on the track it ends, so walk a copy.
    auto tracks = tracks_;
    for (auto& [index, entry] : tracks) {
        if (entry->complete) continue;
        entry->TrackTime += dt;
        if (entry->loop) continue;
        // The tolerance lets an entry end on the expected frame when rounding leaves the summed
        // frame times just short of the length.
        if (entry->TrackTime < entry->AnimationEnd - kTimeEpsilon) {
            pending = true;
            continue;
        }
        entry->complete = true;
        // Only an entry still current on its track may be replaced. If the data has no idle
        // animation, SetAnimation records an error and the finished entry stays.
        if (entry->reset && GetCurrent(index) == entry) SetAnimation(index, kIdle, true, false);
    }
    if (!pending) runner_->Stop();
}

// ---------------------------------------------------------------------------
SkeletonAnimation::SkeletonAnimation() : state_(std::make_unique<SkeletonAnimationState>(this)) {}
SkeletonAnimation::~SkeletonAnimation() = default;

// The argument is ignored. valid_ is settled only here, so assigning an asset does not make the
// skeleton playable until this runs.
void SkeletonAnimation::Initialize(bool) {
    ++initializeCount;
    state_->Clear();
    valid_ = skeletonDataAsset != nullptr;
}

void SkeletonAnimation::OnHostEnable() { state_->Resume(); }
void SkeletonAnimation::OnHostDisable() { state_->Pause(); }
void SkeletonAnimation::OnHostDestroy() { state_->Clear(); }

// ---------------------------------------------------------------------------
std::shared_ptr<const SkeletonData> QZ::GetSkeletonData(std::string_view path) { return SkeletonData::Load(path); }

std::shared_ptr<TrackEntry> QZ::SkeletonPlay(SkeletonAnimationState* state, std::string_view name, int trackIndex,
                                             bool loop, bool reset) {
    if (!state) {
        LogMgr::LgError("QZ.SkeletonPlay: no animation state");
        return nullptr;
    }
    return state->SetAnimation(trackIndex, name, loop, reset);
}

}  // namespace Tavu
