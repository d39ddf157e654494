#pragma once

#include <cstdint>
#include <vector>

#include "sfxsynth/Instrument.h"
#include "sfxsynth/Recipe.h"

namespace sfxsynth {

// One note of one instrument, rendered dry and mono from its start until it has faded out.
class Voice {
  public:
    // `loopSeconds` is the length of the loop a drone plays in.
    Voice(const Instrument& instrument, const Recipe::Note& note, std::uint32_t seed,
          double loopSeconds = 0.0)
        : instrument_(instrument), note_(note), seed_(seed), loop_(loopSeconds) {}

    // Seconds from the note's start until it is below -90 dB.
    static double Duration(const Instrument& instrument, double gate);

    // How far a drone rings past the loop's end; folded back, it crossfades into the start.
    static double DroneOverlap(double loopSeconds);

    std::vector<float> Render() const;

  private:
    double LevelAt(double t) const;
    double HeldLevel(double t) const;
    double DroneLevel(double t) const;
    double FrequencyOf(const Instrument::Oscillator& osc) const;
    double RateOf(const Instrument::Lfo& lfo) const;

    const Instrument& instrument_;
    Recipe::Note note_;
    std::uint32_t seed_;
    double loop_;
};

}  // namespace sfxsynth
