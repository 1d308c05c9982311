// LVector3: a value of three reals. Besides positions and offsets the layer
// keeps colour triples (0..255) and number ranges (minimum in x, maximum in y)
// in it.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "host/Tavu/GameObject.h"

namespace layer {

template <typename V>
concept HasXYZ = requires(const V& v) {
    v.x;
    v.y;
    v.z;
};

class LVector3 {
public:
    double x = 0, y = 0, z = 0;

    // An absent part is 0: LVector3(1, 2) is (1, 2, 0).
    constexpr LVector3(double x_ = 0, double y_ = 0, double z_ = 0) : x(x_), y(y_), z(z_) {}
    [[nodiscard]] static constexpr LVector3 New(double x = 0, double y = 0, double z = 0) { return {x, y, z}; }

    // Part by part with anything that has x, y and z (an engine vector too).
    template <HasXYZ V>
    [[nodiscard]] LVector3 operator+(const V& o) const {
        return {x + double(o.x), y + double(o.y), z + double(o.z)};
    }
    template <HasXYZ V>
    [[nodiscard]] LVector3 operator-(const V& o) const {
        return {x - double(o.x), y - double(o.y), z - double(o.z)};
    }
    [[nodiscard]] LVector3 operator-() const { return {-x, -y, -z}; }
    [[nodiscard]] LVector3 operator*(double n) const { return {x * n, y * n, z * n}; }
    [[nodiscard]] LVector3 operator/(double n) const { return {x / n, y / n, z / n}; }
    // Only a vector times a number is defined; any other product is refused
    // when the caller is compiled rather than when it runs.
    template <HasXYZ V>
    LVector3 operator*(const V&) const = delete;

    // Equal when the length of their difference is below 1e-10.
    friend bool operator==(const LVector3& a, const LVector3& b);

    // The length itself (not its square), as the layer has always used it.
    [[nodiscard]] double SqrMagnitude() const;
    [[nodiscard]] LVector3 Clone() const { return *this; }

    [[nodiscard]] static LVector3 Scale(const LVector3& a, const LVector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static LVector3 Cross(const LVector3& a, const LVector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Positive infinity when either is absent, so a nearest-point search skips it.
    [[nodiscard]] static double Distance(const std::optional<LVector3>& a, const std::optional<LVector3>& b);

    [[nodiscard]] static LVector3 FromVector3(const Tavu::Vector3& v) { return {v.x, v.y, v.z}; }
    [[nodiscard]] static LVector3 FromVector2(const Tavu::Vector2& v) { return {v.x, v.y, 0}; }
    [[nodiscard]] Tavu::Vector3 ToVector3() const { return {x, y, z}; }
    [[nodiscard]] Tavu::Vector2 ToVector2() const { return {x, y}; }

    // "(x: 1.0, y: 2.0, z: 0.0)": the parts in their real text form.
    [[nodiscard]] std::string toString() const;
    [[nodiscard]] std::tuple<double, double, double> ToArgs() const { return {x, y, z}; }
};

LVector3 operator*(double, const LVector3&) = delete;

}  // namespace layer
