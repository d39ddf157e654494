#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace sfxsynth {

// A small Schroeder-Moorer room (parallel damped combs into series allpasses), one bank per
// channel with slightly different lengths so that stereo music sounds wide.
class Reverb {
  public:
    Reverb(double size, double damp);

    // Wet signal for one frame.
    std::array<float, 2> Process(float left, float right);

    // Seconds until the response has fallen by 60 dB.
    double TailSeconds() const;

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    static constexpr std::size_t kCombs = 8;
    static constexpr std::size_t kAllpasses = 4;

    std::array<std::array<Comb, kCombs>, 2> combs_;
    std::array<std::array<Allpass, kAllpasses>, 2> allpasses_;
    float feedback_;
    float damp_;
};

}  // namespace sfxsynth
