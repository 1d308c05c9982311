// Animation clips as the host knows them from the prefab catalogue: a name,
// a length in seconds at normal rate, and events at points of the clip that
// call named methods of the bound object.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavu {

// Frame times are summed in floating point: sixty frames of 1/60 s reach a
// one-second end within this margin.
inline constexpr double kTimeEpsilon = 1e-9;

struct ClipEventInfo {
    double time = 0;  // seconds into the clip at normal rate
    std::string method;
};

struct ClipInfo {
    std::string name;
    double length = 0;  // seconds at normal rate
    std::vector<ClipEventInfo> events;
    bool loop = false;
    std::string next;  // animator state entered when the clip ends
    // The float parameter that multiplies the state's speed; empty: the
    // animator's default ("speed").
    std::string speedParameter;
};

// The clips of one envoy or animator, found by name.
class ClipSet {
public:
    void Add(ClipInfo clip) { clips_.push_back(std::move(clip)); }
    [[nodiscard]] const ClipInfo* Find(std::string_view name) const {
        for (auto& c : clips_)
            if (c.name == name) return &c;
        return nullptr;
    }
    [[nodiscard]] double Length(std::string_view name) const {
        const ClipInfo* c = Find(name);
        return c ? c->length : 0;
    }
    [[nodiscard]] bool empty() const { return clips_.empty(); }
    [[nodiscard]] const std::vector<ClipInfo>& all() const { return clips_; }

private:
    std::vector<ClipInfo> clips_;
};

// The time left of one playing clip at a given speed. A speed that is not a
// positive number plays at normal rate, so no clip runs forever. Played
// backwards, the clip runs from its start point down to 0, firing no events.
class ClipProgress {
public:
    ClipProgress() = default;
    ClipProgress(const ClipInfo* clip, double speed, double startTime = 0, bool backwards = false);

    // Advances by dt seconds of frame time; calls fire for every event whose
    // time is passed, in clip order. True when the clip has reached its end.
    bool Advance(double dt, const std::function<void(const std::string&)>& fire);
    // Seconds of clip time (normal rate) played so far.
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] double length() const { return length_; }
    [[nodiscard]] double speed() const { return speed_; }
    [[nodiscard]] bool backwards() const { return backwards_; }
    // Starts the clip over (loops).
    void Restart() {
        time_ = 0;
        next_event_ = 0;
    }

private:
    const ClipInfo* clip_ = nullptr;
    double length_ = 0;
    double speed_ = 1;
    double time_ = 0;
    std::size_t next_event_ = 0;
    bool backwards_ = false;
};

}  // namespace Tavu
