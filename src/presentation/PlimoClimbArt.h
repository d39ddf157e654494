#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace plimo {

// Art the run makes in code.
class PlimoClimbArt {
  public:
    static constexpr int SoftSize = 64;

    // A soft white horizontal bar, flat in its middle: the hand's glow. Made once.
    static const std::shared_ptr<engine::Sprite>& Soft();
    // The glow's alpha at a pixel.
    static float SoftAlpha(int x, int y);
};

}  // namespace plimo
