#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// Delivery of UI events to handler interfaces (EventHandlers.h).
class ExecuteEvents {
  public:
    // Active, enabled components of the object that implement H, in component order.
    template <class H>
    static std::vector<H*> Handlers(const GameObject& object) {
        std::vector<H*> out;
        if (!object.ActiveInHierarchy()) return out;
        for (const auto& c : object.Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
        }
        return out;
    }
    template <class H>
    static bool CanHandle(const GameObject& object) {
        return !Handlers<H>(object).empty();
    }

    // Calls every handler on the object; returns whether there was one.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& call) {
        if (!object) return false;
        auto handlers = Handlers<H>(*object);
        for (H* h : handlers) {
            auto* component = dynamic_cast<Component*>(h);
            World::Guard(*component, "pointer event", [&] { call(*h); });
        }
        return !handlers.empty();
    }

    // The nearest object from `root` upwards with a handler for H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* o = root; o; o = o->Parent()) {
            if (CanHandle<H>(*o)) return o;
        }
        return nullptr;
    }

    // Sends to the nearest handling object upwards; returns it (or null).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, call);
        return target;
    }
};

}  // namespace engine
