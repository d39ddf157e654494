#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at the object's transform (any affine: rotation, non-uniform and negative
// scale, skew from rotated parents), multiplied by a colour with alpha.
class SpriteRenderer : public Renderable {
  public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = std::move(sprite);
        placed_.worldVersion = 0;
    }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) {
        color_ = color;
        placed_.worldVersion = 0;
    }
    // Mirror the picture about the pivot without touching the transform.
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) {
        flipX_ = flip;
        placed_.worldVersion = 0;
    }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) {
        flipY_ = flip;
        placed_.worldVersion = 0;
    }

    Rect Bounds() const override;
    const Texture* DrawTexture() const override;
    void Emit(RenderGeometry& out) const override;

  private:
    // The world box and the quad as drawn, worked out again only when the placement, the
    // sprite, the colour or a flip changed since the last time (a setter clears the version:
    // none is 0).
    struct Placed {
        unsigned long long worldVersion = 0;
        Rect bounds;
        Vertex quad[4];
    };
    const Placed& Place() const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    mutable Placed placed_;
};

}  // namespace engine
