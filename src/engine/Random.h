#pragma once

#include <cstdint>

#include "engine/Vec2.h"

namespace engine {

// The engine's shared random source. Seeded by --seed, else from the clock.
class Random {
  public:
    static void Seed(uint64_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();
    // Uniform point inside the unit disc.
    static Vec2 InsideUnitCircle();
};

}  // namespace engine
