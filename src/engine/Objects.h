#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Vec3.h"
#include "engine/World.h"

namespace engine {

// A prefab is a builder: it creates an object tree and returns its root.
using Prefab = std::function<GameObject*()>;

// Object-wide operations: destroying, instantiating prefabs, finding components by type.
class Objects {
  public:
    // Deferred to the end of the frame (after `delay` seconds of scaled time when given).
    static void Destroy(Object* object, float delay = 0) {
        World::Current().Destroy(object, delay);
    }
    static void DestroyAfterRealSeconds(Object* object, float seconds) {
        World::Current().Destroy(object, seconds, true);
    }
    static void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }

    // Builds the prefab inside a construction batch, places its root at `position` (world)
    // under `parent`, then runs the creation and enable hooks of the new tree.
    static GameObject* Instantiate(const Prefab& prefab, Vec3 position,
                                   GameObject* parent = nullptr);

    // Components of a type on the objects of every loaded scene (persistent ones included), in
    // creation order; without includeInactive only objects active in the hierarchy count.
    template <class T>
    static T* FindFirstOfType(bool includeInactive = false) {
        for (GameObject* o : World::Current().Objects()) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindAllOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* o : World::Current().Objects()) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            o->AppendComponents(out);
        }
        return out;
    }
};

}  // namespace engine
