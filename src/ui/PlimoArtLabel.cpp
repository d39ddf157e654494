/*
 * Waits each late update until the text has generated at least one quad, then measures the box
 * round its visible glyphs and moves the text's rect once, so that the box's centre falls on the
 * rect's centre.
 */
#include "ui/PlimoArtLabel.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace plimo {
namespace {

constexpr float kMinGlyphExtent = 0.01f;

}  // namespace

void PlimoArtLabel::OnLateUpdate() {
    engine::UiText* text = text_.Get();
    if (placed_ || !text) return;
    const auto& vertices = text->GeneratedVertices();
    if (vertices.size() <= 3) return;
    placed_ = true;
    float u = 1.f / std::max(text->PixelsPerUnit(), 0.0001f);
    engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    bool any = false;
    // Four vertices make one glyph quad, and vertices 0 and 2 are opposite corners.
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
        engine::Vec2 a = vertices[i].position, b = vertices[i + 2].position;
        engine::Vec2 mn{std::min(a.x, b.x), std::min(a.y, b.y)};
        engine::Vec2 mx{std::max(a.x, b.x), std::max(a.y, b.y)};
        // Quads without area, such as blanks, would otherwise stretch the box.
        if (mx.x - mn.x < kMinGlyphExtent || mx.y - mn.y < kMinGlyphExtent) continue;
        lo = {std::min(lo.x, mn.x), std::min(lo.y, mn.y)};
        hi = {std::max(hi.x, mx.x), std::max(hi.y, mx.y)};
        any = true;
    }
    if (!any) return;
    engine::RectTransform& rt = text->rectTransform();
    engine::Vec2 centre = rt.GetRect().Center();
    engine::Vec2 ink{u * (lo.x + hi.x) / 2, u * (lo.y + hi.y) / 2};
    rt.SetAnchoredPosition(rt.AnchoredPosition() + (centre - ink));
}

}  // namespace plimo
