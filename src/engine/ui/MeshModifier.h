#pragma once

#include "engine/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Graphic;

// Edits the mesh of the graphic on the same object each time that graphic is rebuilt. Several
// modifiers run in component order, each on the whole mesh the previous ones left, so a shadow
// added after an outline shadows the outline's copies too.
class MeshModifier : public Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    virtual void ModifyMesh(UiMesh& mesh) = 0;

    // The graphic on this object, or null.
    Graphic* TargetGraphic() const;
    // Marks the graphic for rebuilding (call after changing a field).
    void SetDirty() const;

    // Derived modifiers that override these call the base too.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace engine
