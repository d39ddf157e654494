#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputReplayFormat.h"

namespace plimo::monkey {

// Random play from a seed: taps, drags, flicks, key presses, sticks, buttons and the wheel over
// a screen of the given size, as the lines of a replay file (the game reads them with
// --input). The same seed, frame count and screen give the same lines.
class MonkeyInput {
  public:
    MonkeyInput(uint64_t seed, int width, int height);

    std::vector<engine::InputReplayFormat::Line> Play(long long frames);
    // The replay file's text, a comment line first saying how it was made.
    std::string Replay(long long frames);

  private:
    uint64_t seed_;
    int width_;
    int height_;
};

}  // namespace plimo::monkey
