#pragma once

#include <cstdint>

namespace engine {

// Small deterministic generator (splitmix64 seeding a xoshiro128** state) for game code that
// needs its own reproducible sequence.
class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Next(int min, int maxExclusive);
    // Uniform in [0, 1], both ends reachable.
    float NextFloatInclusive() { return (NextUInt() >> 8) * (1.0f / 16777215.0f); }

  private:
    uint32_t s_[4];
};

}  // namespace engine
