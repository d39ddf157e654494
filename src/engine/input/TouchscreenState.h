#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/Vec2.h"
#include "engine/input/Touch.h"

namespace engine {

// The touch screen as one frame sees it: a fixed row of slots; a new finger takes the first
// free slot and keeps it until the frame after it lifts.
//
// Phases over frames: Began (the frame it came down), then Moved or Stationary, then Ended
// or Canceled for one frame, then None. A finger that comes down and lifts within one frame
// still shows Began (went down, not pressed) in that frame and Ended in the next, so a quick
// tap is never lost.
class TouchscreenState {
  public:
    static constexpr int kSlots = 10;

    bool Present() const { return present_; }
    // Every slot in order, including those with phase None.
    std::span<const Touch> Touches() const { return slots_; }

    // Driven by the device layer. Unknown ids on Move, Up and Cancel are ignored, and so is a
    // new finger when every slot is taken.
    void SetPresent(bool present) { present_ = present; }
    void Down(int id, Vec2 position);
    void Move(int id, Vec2 position);
    void Up(int id, std::optional<Vec2> position);
    void Cancel(int id, std::optional<Vec2> position);
    // Moves every slot on to its next phase.
    void NextFrame();

    bool operator==(const TouchscreenState&) const = default;

  private:
    Touch* Pressed(int id);

    bool present_ = false;
    std::array<Touch, kSlots> slots_{};
    // Lifted in the frame it came down: shows Ended next frame.
    std::array<bool, kSlots> endNextFrame_{};
};

}  // namespace engine
