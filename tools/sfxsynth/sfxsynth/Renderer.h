#pragma once

#include "sfxsynth/AudioBuffer.h"
#include "sfxsynth/Recipe.h"

namespace sfxsynth {

// Plays a recipe's notes into a buffer, before loudness and fades. A loop's buffer is its steady
// state: whatever rings past the end (note tails, echoes, reverb) is folded back onto the start,
// so the last sample runs on into the first.
class Renderer {
  public:
    static AudioBuffer Render(const Recipe& recipe);
};

}  // namespace sfxsynth
