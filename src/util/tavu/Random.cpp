#include "util/tavu/Random.h"

#include <cmath>
#include <random>

#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"

namespace layer {

namespace {
constexpr std::uint64_t kDefaultSeed = 0x5eed5eedULL;

struct State {
    std::mt19937_64 engine{kDefaultSeed};
    Random::Source source;
};
State& state() {
    static State s;
    return s;
}

double FromEngine() {
    // The top 53 bits as a fraction: exactly uniform over the doubles of [0, 1).
    return double(state().engine() >> 11) * 0x1.0p-53;
}
}  // namespace

double Random::Uniform() {
    State& s = state();
    double r = s.source ? s.source() : FromEngine();
    // A foreign source that strays outside [0, 1) is held inside it.
    if (!(r >= 0)) return 0;
    if (r >= 1) return std::nextafter(1.0, 0.0);
    return r;
}

std::int64_t Random::Integer(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) {
        LogError("Random.Integer error, empty interval", lo, hi);
        return lo;
    }
    // Unsigned arithmetic: the full 64-bit range must not overflow.
    const std::uint64_t range = std::uint64_t(hi) - std::uint64_t(lo);
    const double scaled = Uniform() * (double(range) + 1.0);
    std::uint64_t offset = scaled >= 18446744073709551615.0 ? range : static_cast<std::uint64_t>(scaled);
    if (offset > range) offset = range;
    return static_cast<std::int64_t>(std::uint64_t(lo) + offset);
}

void Random::SetSource(Source source) { state().source = std::move(source); }

void Random::Seed(std::uint64_t seed) {
    state().engine.seed(seed);
    state().source = nullptr;
}

void Random::Reset() { Seed(kDefaultSeed); }

}  // namespace layer

// A source or seed set before the layer boots stays; unloading the layer puts
// the built-in generator back, so a second boot in one process starts alike.
LAYER_MODULE("util/tavu/Random", nullptr, &layer::Random::Reset);
