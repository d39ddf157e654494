#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace plimo {

// The root of a screen-wide layer that lives across scene loads (toasts, the splash): a
// screen-overlay canvas scaled to the 390-wide design frame, and a canvas group starting
// invisible. Without touches the group lets every tap through.
class PlimoOverlay {
  public:
    static constexpr float FrameWidth = 390;
    static constexpr float FrameHeight = 844;

    static engine::GameObject* Make(const std::string& name, int sortOrder, bool takesTouches);
    // Holds the layer fully shown for `hold` seconds of real time, then fades it out over `fade`.
    static engine::Routine HoldThenFade(engine::Ref<engine::CanvasGroup> group, float hold,
                                        float fade);
};

}  // namespace plimo
