/*
 * Builds a prefab's tree inside a World::Batch, parenting the root before SetPosition so the
 * position is applied last.
 */
#include "engine/Objects.h"

namespace engine {

GameObject* Objects::Instantiate(const Prefab& prefab, Vec3 position, GameObject* parent) {
    World::Batch batch(World::Current());
    GameObject* root = prefab();
    if (!root) return nullptr;
    if (parent) root->transform().SetParent(&parent->transform(), false);
    root->transform().SetPosition(position);
    return root;
}

}  // namespace engine
