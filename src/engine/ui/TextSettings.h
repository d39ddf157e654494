#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

// Everything that decides how a text is laid out. Sizes are in the text's local units; the
// generator works in screen pixels (local units x scaleFactor), where glyphs are rasterised.
struct TextSettings {
    std::shared_ptr<Font> font;  // null: the built-in face
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Horizontal alignment by the glyphs' ink instead of their advances.
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the largest whole size from maxSize down to minSize at which the laid-out text
    // (wrapped or not, as horizontalOverflow says) is no wider and no taller than the rectangle;
    // minSize when none fits.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Color color = Color::White();
    Vec2 extents;  // the rectangle's size
    Vec2 pivot{0.5f, 0.5f};
    float scaleFactor = 1;  // screen pixels per local unit
};

}  // namespace engine
