/*
 * Holds the screen size and four edge insets in one shared state, and derives the safe area from
 * them on each call. Setters raise negative values to 0; insets too large for the screen are dealt
 * with when the area is read.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/EngineOptions.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::array<int, 4> insets{};  // left, top, right, bottom
};

ScreenState& S() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    return S().width;
}

int Screen::Height() {
    return S().height;
}

Rect Screen::SafeArea() {
    const ScreenState& s = S();
    // Insets larger than the screen leave an empty area on the far side, never a negative one.
    float left = static_cast<float>(std::min(s.insets[0], s.width));
    // With width 100, left inset 30 and right inset 90, the right edge would be 10; it is raised
    // to 30, giving zero width.
    float bottom = static_cast<float>(std::min(s.insets[3], s.height));
    float right = std::max(left, static_cast<float>(s.width - s.insets[2]));
    float top = std::max(bottom, static_cast<float>(s.height - s.insets[1]));
    return Rect::MinMax({left, bottom}, {right, top});
}

void Screen::SetSize(int width, int height) {
    S().width = std::max(0, width);
    S().height = std::max(0, height);
}

void Screen::SetSafeAreaInsets(int left, int top, int right, int bottom) {
    S().insets = {std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom)};
}

// Measures the insets against the current size, so the size has to be set first. On a height of
// 2532, an area from y 100 to 2400 gives bottom 100 and top 132; fractions are cut off.
void Screen::SetSafeArea(const Rect& area) {
    const ScreenState& s = S();
    SetSafeAreaInsets(static_cast<int>(area.xMin()), static_cast<int>(s.height - area.yMax()),
                      static_cast<int>(s.width - area.xMax()), static_cast<int>(area.yMin()));
}

void Screen::ResetFor(const EngineOptions& options) {
    bool emulated = options.EmulatesScreen();
    SetSize(emulated ? options.screenWidth : kDefaultWidth,
            emulated ? options.screenHeight : kDefaultHeight);
    std::array<int, 4> insets = options.safeAreaInsets.value_or(std::array<int, 4>{});
    SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
}

}  // namespace engine
