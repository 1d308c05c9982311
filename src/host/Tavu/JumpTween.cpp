/*
 * Moves a transform along a straight line in world space while adding a parabolic rise for each
 * jump. Capture stores the start, ApplyAt computes each position from the eased progress, and
 * TargetAlive reports whether the target still exists.
 */
#include "host/Tavu/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace Tavu {

namespace {

class JumpTween : public Tween {
public:
    // A null target becomes an empty Ref, so TargetAlive is false from the start.
    JumpTween(Transform* target, Vector3 to, double power, int jumps, double duration)
        : Tween(duration),
          target_(target && target->gameObject() ? target->gameObject()->TransformRef() : Ref<Transform>()),
          to_(to),
          power_(std::isfinite(power) ? power : 0),
          jumps_(std::max(1, jumps)) {}

    static Tween::Ptr Start(std::shared_ptr<JumpTween> t) { return Own(std::move(t)); }

protected:
    // Reads the start here, not in the constructor, so moves made before the capture count.
    void Capture() override {
        if (Transform* t = target_.get()) from_ = t->position();
    }
    void ApplyAt(double t) override {
        Transform* target = target_.get();
        if (!target) return;
        const double k = Eased(t);
        // Each jump is a parabola over its share of the way: 0 at its ends,
        // the power at its middle.
        const double phase = k * jumps_;
        // With 2 jumps and power 3, k = 0.25 gives f = 0.5 and a rise of 3; k = 0.5 gives f = 0,
        // back on the line.
        double f = phase - std::floor(phase);
        if (k >= 1) f = 0;
        const double rise = power_ * 4 * f * (1 - f);
        target->SetPosition({from_.x + (to_.x - from_.x) * k, from_.y + (to_.y - from_.y) * k + rise,
                             from_.z + (to_.z - from_.z) * k});
    }
    [[nodiscard]] bool TargetAlive() const override { return static_cast<bool>(target_); }

private:
    Ref<Transform> target_;
    Vector3 from_;
    Vector3 to_;
    double power_;
    int jumps_;
};

}  // namespace

Tween::Ptr DOJump(Transform* target, Vector3 to, double jumpPower, int numJumps, double duration) {
    return JumpTween::Start(std::make_shared<JumpTween>(target, to, jumpPower, numJumps, duration));
}

}  // namespace Tavu
