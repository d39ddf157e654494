/*
 * Serves every draw from one shared generator, so a call to any of these methods moves the
 * sequence on for all the others.
 */
#include "engine/Random.h"

#include <chrono>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/SeededRandom.h"

namespace engine {
namespace {

SeededRandom& Source() {
    // Built on first use, even when that use is Seed, which then replaces the clock's seed.
    static SeededRandom source(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Source().Seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    return Source().Next(min, maxExclusive);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Source().NextFloatInclusive();
}

float Random::Value() {
    return Source().NextFloatInclusive();
}

Vec2 Random::InsideUnitCircle() {
    float angle = Source().NextFloatInclusive() * (2 * Mathf::PI);
    // Area grows with the square of the radius: a draw of 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    float radius = std::sqrt(Source().NextFloatInclusive());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
