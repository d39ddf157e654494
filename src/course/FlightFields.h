#pragma once

#include <vector>

#include "course/IFlightField.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace plimo {

// Every flight field that is live now; the rope's flight step lets each of them act once.
// A field that is a component registers with its component, so that one destroyed without
// being disabled is dropped without being called.
class FlightFields {
  public:
    static constexpr size_t InitialCapacity = 8;

    static int Count();
    static void Add(IFlightField* field, engine::Component* owner = nullptr);
    static void Remove(IFlightField* field);
    static bool Contains(const IFlightField* field);
    // Newest field first; each sees the tip as the ones before it left it. True when any of
    // them reflected the tip.
    static bool Apply(engine::Vec2 from, engine::Vec2& position, engine::Vec2& velocity,
                      float step);

  private:
    struct Entry {
        IFlightField* field = nullptr;
        engine::Ref<engine::Component> owner;
        bool owned = false;
    };
    static std::vector<Entry>& All();
};

}  // namespace plimo
