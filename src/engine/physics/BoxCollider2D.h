#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box in its object's local space (rotated, scaled and even skewed with the transform).
// Added without a size, it takes the bounds of the sprite on its object (size and offset),
// or 1 by 1 when there is none.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    LocalShape Shape() const override;

    void OnCreate() override;

  private:
    Vec2 size_{1, 1};
    bool sizeGiven_ = false;
};

}  // namespace engine
