/*
 * Answers whether an object may be interacted with or hit by walking from it to the root; the
 * first active group that refuses settles it, and with no groups the answer is yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {
namespace {

template <class F>
bool AllGroups(const GameObject& object, F&& allows) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            if (!allows(*g)) return false;
            // Tested after allows, so a group that ignores its parents still has its own say.
            if (g->IgnoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.Interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.BlocksRaycasts(); });
}

}  // namespace engine
