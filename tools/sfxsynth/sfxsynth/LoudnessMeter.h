#pragma once

#include "sfxsynth/AudioBuffer.h"

namespace sfxsynth {

// Loudness as the ear weighs it: K-weighted power (ITU-R BS.1770) over the loudest 200 ms, in
// LUFS. The window is half the standard's momentary one because game sounds are short, and the
// ear sums a blip over about that long. A periodic buffer is measured as if it repeated forever.
class LoudnessMeter {
  public:
    static double LoudestWindow(const AudioBuffer& buffer, bool periodic);
};

}  // namespace sfxsynth
