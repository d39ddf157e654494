#pragma once

// Private to the physics layer: turns Box2D's touching contacts into enter, stay and exit
// callbacks.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Box2D reports only the beginning and end of a contact, and from inside its step. After each
// step this compares the touching pairs with those of the step before (enter, stay, exit) and
// delivers the callbacks afterwards, when the world may be changed again. A hook that destroys
// or disables a collider only cancels the callbacks still due to that collider.
class ContactTracker : public b2ContactListener {
  public:
    // Keeps the relative velocity at the start of a contact, before the step resolves it.
    void BeginContact(b2Contact* contact) override;

    void Collect(b2World& world);
    void Deliver();
    // Forgets every pair (world teardown).
    void Clear();

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        uint64_t key = 0;
        Ref<Collider2D> a, b;  // a has the lower instance id
        bool trigger = false;
        // Contact data as seen from a: normals point from b towards a.
        std::array<ContactPoint2D, 2> points{};
        int pointCount = 0;
        Vec2 velocityOfBRelativeToA;
    };
    struct Event {
        Kind kind;
        Pair pair;
    };
    struct Begin {
        uint64_t key;
        Vec2 velocityOfBRelativeToA;
    };

    static bool Read(b2Contact& contact, Pair& out);
    void DeliverTo(const Event& event, bool toA);

    std::vector<Pair> previous_, current_;
    std::vector<Event> events_;
    std::vector<Begin> begins_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace engine
