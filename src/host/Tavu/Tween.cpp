/*
 * Moves values over frame time. Each tween owns a driver whose ticks call Step, which uses up the
 * delay, moves the elapsed time and hands it to Goto; Goto takes the start value once and applies
 * the eased value, and Finish stops the driver and runs the end callback. A shared registry holds
 * the started tweens, so one runs on even when the caller drops its handle. A Sequence is itself a
 * tween: its children's drivers are stopped, and its ApplyAt moves them through Goto. Tweens must
 * be held by shared_ptr, because Step, Complete and Kill call shared_from_this.
 */
#include "host/Tavu/Tween.h"

#include <algorithm>
#include <cmath>

#include "host/Engine.h"
#include "host/Tavu/AnimClip.h"
#include "host/Tavu/TimedItem.h"
#include "host/Tavu/UI/CanvasGroup.h"

namespace Tavu {

namespace {
std::vector<Tween::Ptr>& registry() {
    static std::vector<Tween::Ptr> r;
    return r;
}

double Lerp(double a, double b, double k) { return a + (b - a) * k; }
Vector3 Lerp(const Vector3& a, const Vector3& b, double k) {
    return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)};
}
Vector2 Lerp(const Vector2& a, const Vector2& b, double k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k)}; }
// Clamping with std::max(0.0, v) alone would let infinity through, and a tween with an infinite
// duration or delay would not end.
double Finite(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// A tween of one property: start value taken by capture, end value fixed.
class PropTween : public Tween {
public:
    PropTween(double duration, Ref<GameObject> owner, std::function<void()> capture,
              std::function<void(double)> apply, bool hasOwner)
        : Tween(duration),
          owner_(std::move(owner)),
          hasOwner_(hasOwner),
          capture_(std::move(capture)),
          apply_(std::move(apply)) {}

    // Own is protected in Tween; this opens it to the factory functions below.
    static Tween::Ptr Start(std::shared_ptr<PropTween> t) { return Own(std::move(t)); }

protected:
    void Capture() override {
        if (capture_) capture_();
    }
    void ApplyAt(double t) override {
        // Checked again here because Complete and a sequence reach this without passing through
        // Step's own check.
        if (TargetAlive()) apply_(Eased(t));
    }
    // An empty owner_ alone is ambiguous: either none was given, or it is gone. With hasOwner_
    // set, a tween made for a null target counts as dead and is killed at its first step.
    bool TargetAlive() const override { return !hasOwner_ || static_cast<bool>(owner_); }

private:
    Ref<GameObject> owner_;
    bool hasOwner_;
    std::function<void()> capture_;
    std::function<void(double)> apply_;
};

template <typename C>
Ref<C> RefTo(C* c) {
    return c && c->gameObject() ? c->gameObject()->RefOf(c) : Ref<C>();
}
Ref<Transform> RefTo(Transform* t) { return t && t->gameObject() ? t->gameObject()->TransformRef() : Ref<Transform>(); }
template <typename T>
Ref<GameObject> OwnerOf(const Ref<T>& r) {
    return r ? Ref<GameObject>(r.owner(), r.owner().lock().get()) : Ref<GameObject>();
}

// Splits a UTF-8 text into its characters.
std::vector<std::string> Characters(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xE4 shifted right by 4 is 0xE, so 3 bytes. A stray
        // continuation byte counts as 1, so the loop still moves on.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the text takes just the bytes that are left.
        n = std::min(n, s.size() - i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------------------
class Tween::Driver : public TimedItem {
public:
    explicit Driver(Tween* owner) : owner_(owner) {}

protected:
    void Advance(double dt) override { owner_->Step(dt); }

private:
    // A plain pointer is enough: the tween owns its driver, so the driver does not outlive it.
    Tween* owner_;
};

Tween::Tween(double duration) : duration_(std::max(0.0, Finite(duration, 0))), driver_(std::make_unique<Driver>(this)) {}

// Defined here because destroying the unique_ptr needs the complete Driver type, which the header
// only declares.
Tween::~Tween() = default;

Tween::Ptr Tween::Own(Ptr tween) {
    auto& r = registry();
    // A stopped tween goes once it is killed or no one but this list holds it
    // (nothing can play it again: a kept tween of a destroyed component).
    std::erase_if(r, [](const Ptr& t) { return !t->driver_->running() && (t->killed_ || t.use_count() == 1); });
    r.push_back(tween);
    tween->driver_->Begin();
    return tween;
}

Tween& Tween::SetDelay(double seconds) {
    // The countdown is reset too, so a call on a tween already under way makes it wait the full
    // delay before moving on.
    delay_ = delayLeft_ = std::max(0.0, Finite(seconds, 0));
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnRewind(Callback cb) {
    onRewind_ = std::move(cb);
    return *this;
}

double Tween::Eased(double t) const {
    // A zero duration counts as finished, which also avoids dividing by zero.
    double k = duration_ > 0 ? std::clamp(t / duration_, 0.0, 1.0) : 1.0;
    switch (ease_) {
        case Ease::Linear: return k;
        case Ease::InQuad: return k * k;
        case Ease::OutQuad: return k * (2 - k);
        // Two parabolas that meet at 0.5: k = 0.25 gives 0.125 and k = 0.75 gives 0.875.
        case Ease::InOutQuad: return k < 0.5 ? 2 * k * k : -1 + (4 - 2 * k) * k;
        case Ease::OutCubic: {
            double f = k - 1;
            return f * f * f + 1;
        }
    }
    return k;
}

bool Tween::IsPlaying() const { return !killed_ && driver_->running(); }

void Tween::Play() {
    if (killed_ || nested_) return;
    // Nothing starts when the tween already stands at the end it would move to. The completions_
    // test lets a tween of zero duration, where elapsed_ equals duration_ from the outset, run
    // once.
    if (backwards_ ? elapsed_ > 0 : elapsed_ < duration_ || completions_ == 0) driver_->Begin();
}

void Tween::Pause() { driver_->Stop(); }

void Tween::PlayForward() {
    backwards_ = false;
    Play();
}

void Tween::PlayBackwards() {
    backwards_ = true;
    Play();
}

void Tween::Restart() {
    if (killed_ || nested_) return;
    elapsed_ = 0;
    delayLeft_ = delay_;
    backwards_ = false;
    // ApplyAt rather than Goto: a tween that has not moved yet must not take its start value
    // before its delay is over. One that has moved returns to the start value it took the first
    // time.
    if (captured_) ApplyAt(0);
    driver_->Begin();
}

void Tween::Goto(double t) {
    // Taken once, so replays in either direction run between the same two values, wherever the
    // target stands by then.
    if (!captured_) {
        Capture();
        captured_ = true;
    }
    elapsed_ = std::clamp(t, 0.0, duration_);
    ApplyAt(elapsed_);
}

void Tween::Complete() {
    if (killed_) return;
    // Callbacks run below may drop the last other handle; this one keeps the tween alive until the
    // method returns.
    auto keep = shared_from_this();
    Goto(duration_);
    Finish(true);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    auto keep = shared_from_this();
    // Has to come before killed_ is set, since Complete does nothing on a killed tween.
    if (complete) Complete();
    killed_ = true;
    driver_->Stop();
}

void Tween::Step(double dt) {
    auto keep = shared_from_this();
    if (killed_) {
        driver_->Stop();
        return;
    }
    // The tween ends without its completion callback.
    if (!TargetAlive()) {
        Kill();
        return;
    }
    dt = std::max(0.0, Finite(dt, 0));
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTimeEpsilon) return;
        // Time beyond the delay goes into the movement: with 0.1 left and a tick of 0.25, the
        // tween moves 0.15 in this same tick.
        dt = std::max(0.0, -delayLeft_);
        delayLeft_ = 0;
    }
    double t = elapsed_ + (backwards_ ? -dt : dt);
    // Summed frame times carry rounding errors; snapping to either end lets the exact comparisons
    // below recognise it.
    if (t > duration_ - kTimeEpsilon) t = duration_;
    if (t < kTimeEpsilon) t = 0;
    Goto(t);
    if (onUpdate_) Engine::Call("OnUpdate", onUpdate_);
    // The update callback may have killed the tween, and then no end callback may follow.
    if (killed_) return;
    if (!backwards_ && elapsed_ >= duration_) Finish(true);
    else if (backwards_ && elapsed_ <= 0) Finish(false);
}

void Tween::Finish(bool forward) {
    // Stopped before the callbacks, so that a callback which plays the tween again is not undone.
    // killed_ is likewise set first: a completion callback of an auto-killed tween already sees it
    // inactive and cannot replay it.
    driver_->Stop();
    if (forward) {
        ++completions_;
        if (autoKill_) killed_ = true;
        if (onComplete_) Engine::Call("OnComplete", onComplete_);
    } else if (onRewind_) {
        Engine::Call("OnRewind", onRewind_);
    }
}

void Tween::KillAll() {
    // The list is moved out first, so whatever happens while these tweens are released cannot
    // disturb the loop. No completion callbacks run.
    auto all = std::move(registry());
    registry().clear();
    for (auto& t : all) {
        t->killed_ = true;
        t->driver_->Stop();
    }
}

// Paused tweens and those inside a sequence count too, as long as they are not killed.
std::size_t Tween::ActiveCount() {
    return static_cast<std::size_t>(
        std::count_if(registry().begin(), registry().end(), [](const Ptr& t) { return !t->killed_; }));
}

// ---------------------------------------------------------------------------
Tween::Ptr DOMove(Transform* target, Vector3 to, double duration) {
    auto ref = RefTo(target);
    // Shared by the two lambdas: capture writes the start value and apply reads it. The other
    // target tweens below work the same way, so each starts from where its target stands at the
    // first movement, not at the factory call.
    auto from = std::make_shared<Vector3>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->position(); },
        [ref, from, to](double k) { if (ref) ref->SetPosition(Lerp(*from, to, k)); }, true));
}

Tween::Ptr DOLocalMove(Transform* target, Vector3 to, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<Vector3>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->localPosition; },
        [ref, from, to](double k) { if (ref) ref->localPosition = Lerp(*from, to, k); }, true));
}

Tween::Ptr DOAnchorPos(Transform* target, Vector2 to, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<Vector2>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->anchoredPosition; },
        [ref, from, to](double k) { if (ref) ref->anchoredPosition = Lerp(*from, to, k); }, true));
}

Tween::Ptr DOScale(Transform* target, Vector3 to, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<Vector3>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->localScale; },
        [ref, from, to](double k) { if (ref) ref->localScale = Lerp(*from, to, k); }, true));
}

Tween::Ptr DOSizeDelta(Transform* target, Vector2 to, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<Vector2>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->sizeDelta; },
        [ref, from, to](double k) { if (ref) ref->sizeDelta = Lerp(*from, to, k); }, true));
}

Tween::Ptr DOFade(UI::UIImage* target, double alpha, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<double>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->color.a; },
        [ref, from, alpha](double k) { if (ref) ref->color.a = Lerp(*from, alpha, k); }, true));
}

Tween::Ptr DOFade(UI::UIText* target, double alpha, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<double>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->color.a; },
        [ref, from, alpha](double k) { if (ref) ref->color.a = Lerp(*from, alpha, k); }, true));
}

Tween::Ptr DOFade(UI::CanvasGroup* target, double alpha, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<double>();
    // The result is clamped, unlike in the image and text fades: from 0.5 towards 1.5, k = 0.75
    // gives 1.25, which is stored as 1.
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->alpha; },
        [ref, from, alpha](double k) { if (ref) ref->alpha = std::clamp(Lerp(*from, alpha, k), 0.0, 1.0); }, true));
}

Tween::Ptr DOFillAmount(UI::UIImage* target, double to, double duration) {
    auto ref = RefTo(target);
    auto from = std::make_shared<double>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), [ref, from] { if (ref) *from = ref->fillAmount; },
        [ref, from, to](double k) { if (ref) ref->fillAmount = Lerp(*from, to, k); }, true));
}

Tween::Ptr DOText(UI::UIText* target, std::string to, double duration, bool scramble) {
    auto ref = RefTo(target);
    // Split once up front, so that typing adds whole characters and does not cut a multi-byte one.
    auto chars = std::make_shared<std::vector<std::string>>(Characters(to));
    return PropTween::Start(std::make_shared<PropTween>(
        duration, OwnerOf(ref), nullptr,
        [ref, chars, scramble](double k) {
            if (!ref) return;
            // The small addend keeps a product such as 2.9999999999 from being floored to 2. Five
            // characters at k = 0.5 give 2.5, so two are shown.
            auto n = static_cast<std::size_t>(std::floor(k * static_cast<double>(chars->size()) + 1e-9));
            n = std::min(n, chars->size());
            // Each character still to come is replaced by one digit, computed from its index and
            // the progress: index 3 at k = 0.5 gives (21 + 48) % 10, so 9. The same progress gives
            // the same digits.
            std::string text;
            for (std::size_t i = 0; i < n; ++i) text += (*chars)[i];
            // The part not typed yet shows digits that change with the progress.
            if (scramble)
                for (std::size_t i = n; i < chars->size(); ++i)
                    text += static_cast<char>('0' + (i * 7 + static_cast<std::size_t>(k * 97)) % 10);
            ref->text = std::move(text);
        },
        true));
}

Tween::Ptr DOValue(double from, double to, double duration, std::function<void(double)> setter, GameObject* owner) {
    // Without an owner the tween has no target to lose and runs until it ends or is killed.
    Ref<GameObject> ref = owner ? owner->SelfRef() : Ref<GameObject>();
    return PropTween::Start(std::make_shared<PropTween>(
        duration, ref, nullptr, [setter = std::move(setter), from, to](double k) { if (setter) setter(Lerp(from, to, k)); },
        owner != nullptr));
}

// ---------------------------------------------------------------------------
Sequence::Sequence() : Tween(0) {}

std::shared_ptr<Sequence> Sequence::Create() {
    // The constructor is protected, so make_shared cannot reach it.
    std::shared_ptr<Sequence> s(new Sequence());
    Tween::Own(s);
    return s;
}

void Sequence::Add(double at, const Tween::Ptr& tween) {
    if (!tween || tween.get() == this) return;
    tween->nested_ = true;
    // The child would otherwise advance twice, by its own driver and by the sequence.
    tween->driver_->Stop();
    // Goto knows no delay, so it becomes part of the start: at 2, a child with delay 0.5 and
    // duration 1 starts at 2.5 and stretches the sequence to 3.5. Delay and duration are read here
    // once; changing them on the child later does not move the timeline.
    at += tween->delay_;
    items_.push_back({at, tween, nullptr, false});
    lastStart_ = at;
    duration_ = std::max(duration_, at + tween->duration_);
}

Sequence& Sequence::Append(const Tween::Ptr& tween) {
    Add(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween::Ptr& tween) {
    // The shared start includes the delay of the earlier tween, and intervals added since then do
    // not shift it.
    Add(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(double at, const Tween::Ptr& tween) {
    double start = std::max(0.0, Finite(at, 0));
    // Restored afterwards, so a following Join still pairs with the last appended or joined tween
    // rather than the inserted one.
    double keep = lastStart_;
    Add(start, tween);
    lastStart_ = keep;
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    duration_ += std::max(0.0, Finite(seconds, 0));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    // Sits at the current end without lengthening it. As the last item it runs before the
    // sequence's own completion, since Finish comes after ApplyAt.
    items_.push_back({duration_, nullptr, std::move(cb), false});
    return *this;
}

void Sequence::ApplyAt(double t) {
    // Items may append further items: walk by index.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Items stand in the order they were added, not by start time, so a later one may still be
        // due.
        if (t < items_[i].start) continue;
        if (items_[i].tween) {
            // A callback below may grow items_ and move its elements; the copy keeps the child at
            // hand.
            Tween::Ptr child = items_[i].tween;
            if (child->killed_) continue;
            // Goto clamps, so a finished child holds its end value: at t = 4, a child of duration
            // 1 starting at 2.5 gets 1.5, cut to 1.
            child->Goto(t - items_[i].start);
            if (child->onUpdate_) Engine::Call("OnUpdate", child->onUpdate_);
            if (!items_[i].done && child->elapsed_ >= child->duration_) {
                // Set before the callback, so a callback that moves the sequence again cannot
                // trigger this completion twice.
                items_[i].done = true;
                ++child->completions_;
                if (child->onComplete_) Engine::Call("OnComplete", child->onComplete_);
            }
        } else if (!items_[i].done) {
            items_[i].done = true;
            // Copied because the callback may append items, and the reallocation would destroy the
            // function while it runs.
            Callback cb = items_[i].callback;
            if (cb) Engine::Call("AppendCallback", cb);
        }
    }
}

// ---------------------------------------------------------------------------
void TweenAnimation::Run(bool forward) {
    if (!tween_) {
        // Built at the first run, so later changes of duration have no effect. It stays alive for
        // both directions, and turning round midway continues from the progress reached.
        tween_ = DOValue(0, 1, duration, [this](double v) { progress_ = v; }, gameObject());
        tween_->SetAutoKill(false);
        // The factory returns it running; paused, a first call to play backwards leaves it at 0,
        // since there is nothing to go back over.
        tween_->Pause();
    }
    if (forward) {
        ++forwardCount;
        tween_->PlayForward();
    } else {
        ++backwardCount;
        tween_->PlayBackwards();
    }
}

void TweenAnimation::PlayForward() { Run(true); }
void TweenAnimation::PlayBackwards() { Run(false); }

}  // namespace Tavu
