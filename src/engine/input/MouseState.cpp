/*
 * Changes the left button and clears per-frame state, keeping the position.
 */
#include "engine/input/MouseState.h"

namespace engine {

void MouseState::SetLeftButton(bool down) {
    down ? left_.Press(0) : left_.Release(0);
}

void MouseState::NextFrame() {
    left_.NextFrame();
    scroll_ = 0;
}

}  // namespace engine
