/*
 * Finds the graphic beside a modifier and marks its vertices dirty, doing nothing when there is
 * none.
 */
#include "engine/ui/MeshModifier.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* MeshModifier::TargetGraphic() const {
    return gameObject().GetComponent<Graphic>();
}

void MeshModifier::SetDirty() const {
    if (Graphic* g = TargetGraphic()) g->SetVerticesDirty();
}

}  // namespace engine
