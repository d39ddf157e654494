/*
 * Keeps a process-wide list of the enabled event systems, the newest last, and finds the UI under
 * a screen point. A raycast lets each canvas's raycaster append to one list, while the pointer
 * query goes to the input module on the same object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerInputModule.h"

namespace engine {
namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = Systems();
    // With A enabled and then B, B is current; once B is disabled, A is current again.
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    // Topmost canvas first; each raycaster already lists its hits topmost first.
    std::vector<RaycastResult> results;
    auto canvases = Canvas::Active();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (auto* raycaster = (*it)->gameObject().GetComponent<GraphicRaycaster>())
            raycaster->Raycast(screenPoint, results);
    }
    return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto* module = gameObject().GetComponent<PointerInputModule>();
    return module && module->IsPointerOverGameObject(pointerId);
}

}  // namespace engine
