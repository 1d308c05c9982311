// The layer's one random source. qz::FloatRandom and every random pick of the
// game rules draw from it, so a test can make each draw reproducible: seed the
// built-in generator, or put a source of its own in its place.
#pragma once

#include <cstdint>
#include <functional>

namespace layer {

class Random {
public:
    // A source gives reals uniform in [0, 1).
    using Source = std::function<double()>;

    // A real uniform in [0, 1).
    [[nodiscard]] static double Uniform();
    // A whole number uniform in lo .. hi, both included; lo when hi < lo
    // (with an error record).
    [[nodiscard]] static std::int64_t Integer(std::int64_t lo, std::int64_t hi);

    // Replaces the source; an empty one puts the built-in generator back.
    static void SetSource(Source source);
    // Restarts the built-in generator from a seed (and makes it the source).
    static void Seed(std::uint64_t seed);
    // The built-in generator from its fixed default seed.
    static void Reset();
};

}  // namespace layer
