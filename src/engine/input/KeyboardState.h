#pragma once

#include "engine/input/ButtonSet.h"
#include "engine/input/Key.h"

namespace engine {

// The keyboard as one frame sees it. A key pressed and let go within one frame reads as
// went-down and went-up in that frame, and not held.
class KeyboardState {
  public:
    bool Present() const { return present_; }
    bool Held(Key key) const { return keys_.Held(Index(key)); }
    bool WentDown(Key key) const { return keys_.WentDown(Index(key)); }
    bool WentUp(Key key) const { return keys_.WentUp(Index(key)); }

    // Driven by the device layer.
    void SetPresent(bool present) { present_ = present; }
    void Press(Key key) { keys_.Press(Index(key)); }
    void Release(Key key) { keys_.Release(Index(key)); }
    // Clears this frame's edges.
    void NextFrame() { keys_.NextFrame(); }

    bool operator==(const KeyboardState&) const = default;

  private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    bool present_ = false;
    ButtonSet<kKeyCount> keys_;
};

}  // namespace engine
