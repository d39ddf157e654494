#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; its world radius is the radius times the larger of the world scale's axes.
class CircleCollider2D : public Collider2D {
  public:
    static constexpr float kDefaultRadius = 0.5f;

    float Radius() const { return radius_; }
    void SetRadius(float radius);

    LocalShape Shape() const override;

  private:
    float radius_ = kDefaultRadius;
};

}  // namespace engine
