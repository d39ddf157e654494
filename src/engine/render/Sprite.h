#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Rect.h"
#include "engine/Resources.h"
#include "engine/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

// Pixels from a sprite's left, bottom, right and top edges.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture cut from a texture: a pixel rectangle (origin at the texture's bottom left), a pivot
// (0..1 from the rectangle's bottom left) that sits at the renderer's position, and the pixels
// per world unit that give its size in the world. The border marks the parts a nine-slice keeps
// unstretched.
class Sprite {
  public:
    using Border = SpriteBorder;
    static constexpr float kDefaultPixelsPerUnit = 100;

    // Null when the texture is missing; the rectangle is clamped to the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          Border border = {});

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // Pixels of the texture the sprite shows (origin bottom left).
    const Rect& TextureRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    // The pivot in pixels from the rectangle's bottom left.
    Vec2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const Border& GetBorder() const { return border_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Size in world units at scale 1 (rectangle size / pixels per unit).
    Vec2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The local rectangle covered at scale 1, in world units, the pivot at (0, 0).
    Rect Bounds() const;
    // Texture coordinates (0..1, origin bottom left) of the rectangle's corners.
    const Rect& UvRect() const { return uvRect_; }

  private:
    Sprite() = default;

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Rect uvRect_;  // a texture keeps its size, so this is worked out once
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    Border border_;
    std::string name_;
};

// Sprites load by resource path: "<path>.png" and an optional sidecar "<path>.sprite.json"
// {"px": [w, h], "ppu": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t]} (defaults: 100 pixels
// per unit, centre pivot, no border). The sprite covers the whole image; its texture is the one
// Resources::Load<Texture>(path) gives.
template <>
struct ResourceLoader<Sprite> {
    static constexpr std::initializer_list<const char*> kExtensions{".png"};
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, std::string_view path);
    static void Reused(const std::shared_ptr<Sprite>& sprite) {
        ResourceLoader<Texture>::Reused(sprite->GetTexture());
    }
};

}  // namespace engine
