#pragma once

namespace engine {

// Whole-pixel rectangle (x, y, width, height); in screen space the origin is the bottom left.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The overlap of two rectangles (empty when they do not meet).
    static constexpr RectInt Intersect(const RectInt& a, const RectInt& b) {
        int x0 = a.x > b.x ? a.x : b.x;
        int y0 = a.y > b.y ? a.y : b.y;
        int x1 = a.xMax() < b.xMax() ? a.xMax() : b.xMax();
        int y1 = a.yMax() < b.yMax() ? a.yMax() : b.yMax();
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
