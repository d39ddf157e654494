#pragma once

#include <optional>

#include "../run/RopeFixture.h"
#include "course/ObstacleVisuals.h"
#include "engine/GameObject.h"

namespace plimo::test {

// The run with physics of the rope tests, plus the hazards' shared atlas and a way to place a
// hazard component on an empty object.
class HazardTest : public RopeTest {
  protected:
    void TearDown() override;

    ObstacleVisuals& Visuals();
    template <class T>
    T* Place(const char* name, engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition({at.x, at.y, 0});
        return object->AddComponent<T>();
    }
    // Sweeps the creature's box straight from one point to another, as one flight step does.
    engine::Vec2 Sweep(engine::Vec2 from, engine::Vec2 to, bool& blocked);

  private:
    std::optional<ObstacleVisuals> visuals_;
};

}  // namespace plimo::test
