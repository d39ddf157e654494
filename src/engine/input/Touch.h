#pragma once

#include "engine/Vec2.h"

namespace engine {

enum class TouchPhase { None, Began, Moved, Stationary, Ended, Canceled };

// One touch slot in one frame. A slot not in use has phase None.
struct Touch {
    int id = 0;
    // Screen pixels, origin at the bottom left, y up.
    Vec2 position;
    TouchPhase phase = TouchPhase::None;
    // The finger is on the screen at the end of the frame.
    bool pressed = false;
    // The finger came down this frame.
    bool wentDown = false;

    bool operator==(const Touch&) const = default;
};

}  // namespace engine
