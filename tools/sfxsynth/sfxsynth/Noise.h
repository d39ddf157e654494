#pragma once

#include <cstdint>

namespace sfxsynth {

// White noise from a fixed seed, so that every build bakes the same samples on every platform.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(Mix(seed) | 1u) {}

    // A value in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

    static std::uint32_t Mix(std::uint32_t value) {
        value += 0x9e3779b9u;
        value = (value ^ (value >> 16)) * 0x85ebca6bu;
        value = (value ^ (value >> 13)) * 0xc2b2ae35u;
        return value ^ (value >> 16);
    }

  private:
    std::uint32_t state_;
};

}  // namespace sfxsynth
