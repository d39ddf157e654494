#pragma once

#include <cmath>

namespace engine {

// 2D vector in world units, screen pixels or design units, depending on the caller.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // Unit vector, or zero for vectors too short to have a direction.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }

    // The same direction, scaled down to maxLength when longer.
    Vec2 ClampedTo(float maxLength) const {
        float sq = SqrMagnitude();
        if (sq > maxLength * maxLength && sq > 0) {
            float m = std::sqrt(sq);
            return {x / m * maxLength, y / m * maxLength};
        }
        return *this;
    }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // Component by component, as std::min and std::max pick (the first on a tie or a NaN).
    static constexpr Vec2 Min(Vec2 a, Vec2 b) {
        return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y};
    }
    static constexpr Vec2 Max(Vec2 a, Vec2 b) {
        return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
    }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 d = target - current;
        float sq = d.SqrMagnitude();
        if (sq == 0 || (maxDelta >= 0 && sq <= maxDelta * maxDelta)) return target;
        float m = std::sqrt(sq);
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vec2 from, Vec2 to);
    // Signed angle in degrees from `from` to `to`, counter-clockwise positive.
    static float SignedAngle(Vec2 from, Vec2 to);
    // Reflection of a direction about a surface normal (normal must be unit length).
    static constexpr Vec2 Reflect(Vec2 dir, Vec2 normal) {
        float f = -2.f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

inline float Vec2::Angle(Vec2 from, Vec2 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0;
    float c = Dot(from, to) / denom;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29578f;
}

inline float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    float a = Angle(from, to);
    return Cross(from, to) < 0 ? -a : a;
}

}  // namespace engine
