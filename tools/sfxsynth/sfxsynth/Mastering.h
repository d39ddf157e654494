#pragma once

#include "sfxsynth/AudioBuffer.h"

namespace sfxsynth {

// Brings every clip to one loudness without clipping. One-shots also lose their silent tail and
// get short fades; loops keep every sample so that their joint stays seamless.
class Mastering {
  public:
    static constexpr double kTargetLoudness = -18.0;  // LUFS, loudest 200 ms
    static constexpr double kPeakCeiling = -1.0;      // dBFS

    static void Master(AudioBuffer& buffer, bool loop);

    static double Peak(const AudioBuffer& buffer);
};

}  // namespace sfxsynth
