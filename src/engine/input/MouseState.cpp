#include "engine/input/MouseState.h"

namespace engine {

void MouseState::SetLeftButton(bool down) {
    if (down == leftHeld_) return;
    leftHeld_ = down;
    (down ? leftWentDown_ : leftWentUp_) = true;
}

void MouseState::NextFrame() {
    leftWentDown_ = false;
    leftWentUp_ = false;
    scroll_ = 0;
}

}  // namespace engine
