#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// What a pointer (the mouse or one finger) is doing, handed to every pointer event handler.
// Positions are screen pixels (origin bottom left).
struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    bool isTouch = false;
    Vec2 position;
    Vec2 delta;          // since the previous frame
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel notches this frame, positive up

    // The object under the pointer (the topmost hit), the one that took the press, the one
    // receiving drags, and the one the pointer is over for enter/exit.
    Ref<GameObject> current;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;

    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
};

}  // namespace engine
