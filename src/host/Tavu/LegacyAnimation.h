// The host's legacy animation component: a set of clips played by name,
// from a point of the clip, at a speed, once or looping. It records what it
// was asked to play, so tests and scenarios can read it back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/AnimClip.h"
#include "host/Tavu/GameObject.h"

namespace Tavu {

// How a clip goes on at its end: Default and Once stop there, Loop starts
// over, ClampForever holds the last pose, PingPong is played as Loop here.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    ClipSet clips;
    std::string clip;  // the default clip, played when the object becomes active with playAutomatically
    bool playAutomatically = false;

    // One request, as asked: absent speed and wrap mean the clip's own.
    struct Played {
        std::string clip;
        double normalizedTime = 0;
        std::optional<double> speed;
        std::optional<WrapMode> wrap;
    };
    std::vector<Played> played;

    // Plays a clip from a point of it (0..1, clamped); a clip the component
    // does not have is recorded and plays nothing. Returns the clip's length.
    // Speed 0 holds the pose at that point (not playing, no end) until the next Play.
    double Play(std::string_view name, double normalizedTime = 0, std::optional<double> speed = std::nullopt,
                std::optional<WrapMode> wrap = std::nullopt);
    void Stop();

    [[nodiscard]] bool isPlaying() const;
    // The clip last asked for, playing or not; empty before the first.
    [[nodiscard]] const std::string& CurrentClip() const { return current_; }
    // 0..1 through the current clip (1 for a clip of no length).
    [[nodiscard]] double NormalizedTime() const;
    [[nodiscard]] WrapMode CurrentWrap() const { return wrap_; }

    void OnHostEnable() override;
    void OnHostDisable() override;
    void OnHostDestroy() override;

private:
    class Run;
    void Ended();

    std::string current_;
    WrapMode wrap_ = WrapMode::Default;
    std::unique_ptr<Run> run_;
    std::vector<std::unique_ptr<Run>> retired_;  // runs replaced while one may still be advancing
    Run* advancing_ = nullptr;
};

}  // namespace Tavu
