#pragma once

#include <cstdint>

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {

// One corner of a drawn triangle: position, 8-bit straight-alpha colour that multiplies the
// texture, and texture coordinates (0..1, origin at the texture's bottom left, v up).
// World renderers and effects see positions in world units; overlay draw lists use screen
// pixels with the origin at the bottom left.
struct Vertex {
    Vec2 position;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    Vec2 uv;

    static constexpr Vertex Make(Vec2 position, const Color& color, Vec2 uv = {}) {
        return {position,
                Color::ToByte(color.r),
                Color::ToByte(color.g),
                Color::ToByte(color.b),
                Color::ToByte(color.a),
                uv};
    }
    constexpr Color GetColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr void SetColor(const Color& c) {
        r = Color::ToByte(c.r);
        g = Color::ToByte(c.g);
        b = Color::ToByte(c.b);
        a = Color::ToByte(c.a);
    }
};

}  // namespace engine
