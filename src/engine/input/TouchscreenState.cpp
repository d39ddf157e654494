/*
 * Steps a fixed row of touch slots through their phases. Events look up the slot of a finger that
 * is still pressed and change it at once, while NextFrame, run between one frame's events and the
 * next's, ages what they left behind.
 */
#include "engine/input/TouchscreenState.h"

namespace engine {

Touch* TouchscreenState::Pressed(int id) {
    for (Touch& t : slots_) {
        if (t.pressed && t.id == id) return &t;
    }
    return nullptr;
}

void TouchscreenState::Down(int id, Vec2 position) {
    // A finger that is already down would otherwise take a second slot.
    if (Pressed(id)) return;
    for (Touch& t : slots_) {
        if (t.phase != TouchPhase::None) continue;
        t = Touch{id, position, TouchPhase::Began, true, true};
        return;
    }
}

void TouchscreenState::Move(int id, Vec2 position) {
    Touch* t = Pressed(id);
    if (!t) return;
    t->position = position;
    // Began outranks Moved for the rest of the frame, so a finger that lands and slides at once is
    // still seen landing.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void TouchscreenState::Up(int id, std::optional<Vec2> position) {
    Touch* t = Pressed(id);
    if (!t) return;
    if (position) t->position = *position;
    t->pressed = false;
    // Lifted in the frame it came down: keep Began this frame so the tap is seen.
    if (t->phase == TouchPhase::Began) {
        endNextFrame_[t - slots_.data()] = true;
    } else {
        t->phase = TouchPhase::Ended;
    }
}

void TouchscreenState::Cancel(int id, std::optional<Vec2> position) {
    Touch* t = Pressed(id);
    if (!t) return;
    if (position) t->position = *position;
    t->pressed = false;
    t->phase = TouchPhase::Canceled;
}

void TouchscreenState::NextFrame() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Touch& t = slots_[i];
        t.wentDown = false;
        // Handled before the switch, which would turn Began into Stationary. A quick tap therefore
        // reads Began, Ended and None over three frames.
        if (endNextFrame_[i]) {
            endNextFrame_[i] = false;
            t.phase = TouchPhase::Ended;
            continue;
        }
        switch (t.phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved:
                t.phase = TouchPhase::Stationary;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                t = Touch{};
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
