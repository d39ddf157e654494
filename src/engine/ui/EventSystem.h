#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// The scene's UI event hub: raycasts across every canvas and knows the drag threshold. Scenes
// create one object "Input" holding an EventSystem and a PointerInputModule when none exists;
// the most recently enabled one is Current().
class EventSystem final : public Component {
  public:
    static constexpr float kDefaultDragThreshold = 10;  // screen pixels

    bool TakesFrameCallbacks() const override { return false; }

    static EventSystem* Current();

    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }

    // Hits of every enabled canvas's raycaster, sorted topmost first: higher sort order first,
    // then the later drawn graphic.
    static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);

    // Whether the pointer (PointerEventData::kMousePointerId or a touch id) is over a UI hit.
    bool IsPointerOverGameObject(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine
