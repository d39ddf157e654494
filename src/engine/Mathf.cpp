/*
 * Implements rounding and the damped spring behind the SmoothDamp overloads. The overloads without
 * deltaTime pass Time::Delta() and an infinite speed limit, and the Vec2 one runs through the Vec3
 * one. The caller must keep the same velocity variable from step to step, since each call reads
 * and rewrites it.
 */
#include "engine/Mathf.h"

#include "engine/Time.h"

namespace engine {
namespace {

// The shared part of the damped spring: omega = 2 / smoothTime and the cubic fit of e^-x.
struct Damping {
    float omega;
    float exp;
};

Damping DampingFor(float smoothTime, float deltaTime) {
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // With smoothTime 0.5 and deltaTime 0.25, omega is 4, x is 1 and the factor is 1 / 2.715,
    // about 0.368.
    return {omega, 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

double Mathf::RoundHalfEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    // An exact half goes to the even side: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which
    // is odd, so it gives -2.
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

int Mathf::RoundToInt(float v) {
    if (std::isnan(v)) return 0;
    // The clamp is done in double because a float cannot hold the largest int exactly, and casting
    // an out-of-range value is undefined.
    const double r = RoundHalfEven(v);
    return static_cast<int>(std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    Damping d = DampingFor(smoothTime, deltaTime);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The spring aims at a target pulled within maxChange of current; originalTo keeps the real
    // one for the overshoot test.
    target = current - change;
    // From 0 to 10 at rest, with omega 4 and deltaTime 0.25, temp is -10, velocity becomes about
    // 14.7 and output about 2.63.
    float temp = (velocity + d.omega * change) * deltaTime;
    velocity = (velocity - d.omega * temp) * d.exp;
    float output = target + (change + temp) * d.exp;
    // Never overshoot the original target.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::Delta());
}

Vec2 Mathf::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    Vec3 v3{velocity, 0};
    Vec3 out = SmoothDamp(Vec3{current, 0}, Vec3{target, 0}, v3, smoothTime, maxSpeed, deltaTime);
    velocity = v3.xy();
    return out.xy();
}

Vec3 Mathf::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    Damping d = DampingFor(smoothTime, deltaTime);
    Vec3 change = current - target;
    Vec3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.SqrMagnitude();
    // Limits the length and keeps the direction; sq is above zero here, so the division is
    // defined.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    Vec3 temp = (velocity + change * d.omega) * deltaTime;
    velocity = (velocity - temp * d.omega) * d.exp;
    Vec3 output = target + (change + temp) * d.exp;
    // A positive dot product means output lies beyond the target as seen from current.
    if (Vec3::Dot(originalTo - current, output - originalTo) > 0.f) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec3{};
    }
    return output;
}

Vec3 Mathf::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, Time::Delta());
}

}  // namespace engine
