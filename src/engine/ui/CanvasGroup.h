#pragma once

#include "engine/Component.h"
#include "engine/Mathf.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree: alpha multiplies everything drawn below it (nested groups
// multiply), interactable false makes the buttons below it non-interactable, and blocks
// raycasts false lets pointer hits pass through everything below it.
class CanvasGroup final : public Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Stops the groups above this one from applying here.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Whether the enabled groups from an object up allow interaction / raycast hits.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
