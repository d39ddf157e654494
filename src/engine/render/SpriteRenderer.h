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
    SpriteRenderer() { TellsItsChanges(); }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        if (sprite == sprite_) return;
        sprite_ = std::move(sprite);
        Changed();
    }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) {
        if (color == color_) return;
        color_ = color;
        Changed();
    }
    // Mirror the picture about the pivot without touching the transform.
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) {
        if (flip == flipX_) return;
        flipX_ = flip;
        Changed();
    }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) {
        if (flip == flipY_) return;
        flipY_ = flip;
        Changed();
    }

    Rect Bounds() const override;
    const Texture* DrawTexture() const override;
    void Emit(RenderGeometry& out) const override;

  protected:
    void Describe(Record& record) const override;

  private:
    void Changed() {
        placed_.worldVersion = 0;
        MarkStale();
    }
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
