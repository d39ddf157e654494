#pragma once

#include "engine/Vec2.h"
#include "engine/input/ButtonSet.h"

namespace engine {

// The mouse as one frame sees it: screen pixels with the origin at the bottom left, y up.
// A click within one frame reads as went-down and went-up in that frame, and not held.
class MouseState {
  public:
    bool Present() const { return present_; }
    Vec2 Position() const { return position_; }
    bool LeftHeld() const { return left_.Held(0); }
    bool LeftWentDown() const { return left_.WentDown(0); }
    bool LeftWentUp() const { return left_.WentUp(0); }
    // Vertical wheel movement this frame in wheel notches; positive scrolls up (away from
    // the user).
    float Scroll() const { return scroll_; }

    // Driven by the device layer.
    void SetPresent(bool present) { present_ = present; }
    void MoveTo(Vec2 position) { position_ = position; }
    void SetLeftButton(bool down);
    void AddScroll(float notches) { scroll_ += notches; }
    // Clears this frame's edges and wheel movement.
    void NextFrame();

    bool operator==(const MouseState&) const = default;

  private:
    bool present_ = false;
    Vec2 position_;
    ButtonSet<1> left_;
    float scroll_ = 0;
};

}  // namespace engine
