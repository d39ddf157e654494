#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace sfxsynth {

// A feedback delay whose repeats lose a little treble each time round, like a tape echo.
class Echo {
  public:
    Echo(double time, double feedback, double damp);

    // Wet signal for one frame.
    std::array<float, 2> Process(float left, float right);

    // Seconds until the repeats have fallen by 60 dB.
    double TailSeconds() const;

  private:
    std::array<std::vector<float>, 2> buffers_;
    std::array<float, 2> stores_{};
    std::size_t index_ = 0;
    double time_;
    float feedback_;
    float damp_;
};

}  // namespace sfxsynth
