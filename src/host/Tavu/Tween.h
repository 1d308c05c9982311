// The host's tweening package: tweens of a transform's position, scale and
// size, of an image's or text's opacity, of an image's fill, of a text
// (typed out, optionally scrambled), of any number, and sequences of them.
// A tween runs from its start value (taken when it starts, after its delay)
// to its end value over its duration of frame time, calls its step callback
// each tick and its completion callback at the end. A tween whose target is
// destroyed is killed. Handles keep a tween readable after it is killed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Tavu/GameObject.h"
#include "host/Tavu/UI/UIElements.h"

namespace Tavu {

namespace UI {
class CanvasGroup;
}

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    using Ptr = std::shared_ptr<Tween>;

    virtual ~Tween();

    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // A tween that is not auto-killed stays usable after its end (layout
    // tweens played forwards and backwards again).
    Tween& SetAutoKill(bool autoKill);
    Tween& OnUpdate(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnRewind(Callback cb);

    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    // Jumps to the end: the target takes its end value, completion runs.
    void Complete();
    void Kill(bool complete = false);

    [[nodiscard]] bool IsActive() const { return !killed_; }
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsBackwards() const { return backwards_; }
    [[nodiscard]] double Duration() const { return duration_; }
    [[nodiscard]] double Elapsed() const { return elapsed_; }
    [[nodiscard]] int CompletedLoops() const { return completions_; }

    // Kills every tween (host reset).
    static void KillAll();
    [[nodiscard]] static std::size_t ActiveCount();

protected:
    explicit Tween(double duration);
    // Sets the target to the value at t seconds of the tween's own timeline.
    virtual void ApplyAt(double t) = 0;
    // Takes the start value; called when the tween first moves.
    virtual void Capture() {}
    [[nodiscard]] virtual bool TargetAlive() const { return true; }
    [[nodiscard]] double Eased(double t) const;
    static Ptr Own(Ptr tween);

    double duration_;

private:
    friend class Sequence;
    class Driver;
    void Step(double dt);
    void Finish(bool forward);
    void Goto(double t);

    std::unique_ptr<Driver> driver_;
    double delay_ = 0;
    double delayLeft_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    bool autoKill_ = true;
    bool killed_ = false;
    bool backwards_ = false;
    bool captured_ = false;
    bool nested_ = false;  // driven by a sequence
    int completions_ = 0;
    Callback onUpdate_, onComplete_, onRewind_;
};

// Factories, each returning a playing tween.
Tween::Ptr DOMove(Transform* target, Vector3 to, double duration);
Tween::Ptr DOLocalMove(Transform* target, Vector3 to, double duration);
Tween::Ptr DOAnchorPos(Transform* target, Vector2 to, double duration);
Tween::Ptr DOScale(Transform* target, Vector3 to, double duration);
Tween::Ptr DOSizeDelta(Transform* target, Vector2 to, double duration);
Tween::Ptr DOFade(UI::UIImage* target, double alpha, double duration);
Tween::Ptr DOFade(UI::UIText* target, double alpha, double duration);
// A group's opacity; killed without its completion when the group's object goes.
Tween::Ptr DOFade(UI::CanvasGroup* target, double alpha, double duration);
Tween::Ptr DOFillAmount(UI::UIImage* target, double to, double duration);
// Types the text out; with scramble, the part not yet typed shows digits.
Tween::Ptr DOText(UI::UIText* target, std::string to, double duration, bool scramble = false);
// Any number, through a setter; the owner object (when given) kills it when destroyed.
Tween::Ptr DOValue(double from, double to, double duration, std::function<void(double)> setter,
                   GameObject* owner = nullptr);

// A timeline of tweens, intervals and callbacks.
class Sequence : public Tween {
public:
    [[nodiscard]] static std::shared_ptr<Sequence> Create();
    Sequence& Append(const Tween::Ptr& tween);
    Sequence& Join(const Tween::Ptr& tween);
    Sequence& Insert(double at, const Tween::Ptr& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(Callback cb);

protected:
    Sequence();
    void ApplyAt(double t) override;

private:
    struct Item {
        double start = 0;
        Tween::Ptr tween;
        Callback callback;
        bool done = false;
    };
    void Add(double at, const Tween::Ptr& tween);
    std::vector<Item> items_;
    double lastStart_ = 0;
};

// A tween laid out on a prefab node (the slide of a widget): its duration
// comes from the layout; it moves a progress from 0 to 1 and back.
class TweenAnimation : public Component {
public:
    double duration = 0.3;
    [[nodiscard]] double progress() const { return progress_; }
    void PlayForward();
    void PlayBackwards();
    [[nodiscard]] bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
    int forwardCount = 0, backwardCount = 0;

private:
    void Run(bool forward);
    double progress_ = 0;
    Tween::Ptr tween_;
};

}  // namespace Tavu
