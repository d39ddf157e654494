/*
 * Adds four diagonal copies, one per sign combination of the effect distance.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(UiMesh& mesh) {
    Vec2 d = EffectDistance();
    AddCopiesUnder(mesh, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

}  // namespace engine
