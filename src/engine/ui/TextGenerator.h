#pragma once

#include <string_view>
#include <vector>

#include "engine/Vec2.h"
#include "engine/render/Vertex.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextSettings.h"

namespace engine {

class UiMesh;

// Lays a text out into glyph quads. Output positions are in generator units, screen pixels
// relative to the rectangle's pivot (divide by the scale factor for local units): four vertices
// per visible glyph, top left, top right, bottom right, bottom left, so 4i and 4i+2 are
// opposite corners. Blanks and characters no face has produce no quad.
class TextGenerator {
  public:
    // Returns false when nothing could be drawn (no face).
    bool Populate(std::string_view text, const TextSettings& settings);
    // Rasterises the glyphs a Populate of the text would draw, keeping no layout, so a text
    // that first shows in the middle of play does not pay for them in its frame.
    static void Prepare(std::string_view text, const TextSettings& settings);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    // The glyph quads as two triangles each, every position p placed at p * scale + offset.
    void AddQuadsTo(UiMesh& mesh, float scale, Vec2 offset) const;
    int LineCount() const { return lineCount_; }
    // The size the last Populate drew at (the best-fit result, or the font size).
    int FontSizeUsed() const { return fontSizeUsed_; }

    // The width of the widest line, unwrapped, and the height of the text wrapped at the
    // rectangle's width, in local units; markup takes no room.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings);

  private:
    std::vector<Vertex> vertices_;
    int lineCount_ = 0;
    int fontSizeUsed_ = 0;
};

}  // namespace engine
