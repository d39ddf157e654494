#pragma once

#include <map>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns the mouse and the touches of each frame into UI pointer events (EventHandlers.h):
//  - press: enter, then pointer down to the nearest handler up from the hit (or the nearest
//    click handler), and initialise-potential-drag to the nearest drag handler;
//  - move past the event system's drag threshold: begin drag and drags to that drag handler; if
//    it is not the pressed object, the pressed object gets pointer up at once and no click;
//  - release: pointer up to the pressed object, click when released over the same click
//    handler, end drag; a lifted finger also leaves (exit);
//  - the wheel: scroll to the nearest scroll handler under the mouse.
// Each touch is its own pointer. Runs early in the frame update (FrameOrder), so game updates see
// the events of the same frame.
class PointerInputModule final : public Component {
  public:
    static constexpr int kFrameOrder = -1000;
    int FrameOrder() const override { return kFrameOrder; }

    // Reads the input devices (Input::Mouse(), Input::Touchscreen()).
    void OnUpdate() override;
    void OnDisable() override;

    // One pointer's state this frame; tests and replays may call this directly.
    void ProcessPointer(int pointerId, bool isTouch, Vec2 position, bool pressedNow,
                        bool releasedNow);
    void ProcessScroll(Vec2 position, Vec2 notches);

    bool IsPointerOverGameObject(int pointerId) const;
    // The live state of a pointer, or null.
    const PointerEventData* Pointer(int pointerId) const;

  private:
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* newEnter);
    float DragThreshold() const;

    std::map<int, PointerEventData> pointers_;
    bool mouseWasHeld_ = false;
};

}  // namespace engine
