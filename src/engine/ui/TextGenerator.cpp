/*
 * Lays out styled text and turns it into textured quads, four vertices per visible glyph, in
 * pixels relative to the pivot. Populate parses the markup, picks a size, breaks the text into
 * lines with Layouter, drops lines that do not fit and then places the glyphs. The preferred-size
 * methods use the same Layouter but only measure, so drawing and measuring follow the same
 * breaking rules. Work is done in scaled pixels; measured sizes are divided by the scale factor on
 * the way out, while the quads stay in pixels until AddQuadsTo scales them.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Unicode.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiMesh.h"

namespace engine {
namespace {

constexpr float kFitSlack = 0.01f;  // pixels of rounding a fitting text may exceed its box by
constexpr int kAtlasRetries = 2;

// The faces a text draws with; primary is null only when there is no face at all.
struct Faces {
    FontFace* primary = nullptr;
    FontFace* fallback = nullptr;

    explicit Faces(const TextSettings& s) {
        std::shared_ptr<Font> builtIn = Font::Default();
        primary = s.font ? s.font->Face() : builtIn->Face();
        fallback = builtIn->Face();
        // Without a usable face of its own the text draws with the built-in one; the fallback is
        // then cleared so that For does not ask the same face twice.
        if (!primary) primary = fallback;
        if (fallback == primary) fallback = nullptr;
    }
    // The face that draws c, or null.
    FontFace* For(char32_t c) const {
        if (primary && primary->HasCharacter(c)) return primary;
        if (fallback && fallback->HasCharacter(c)) return fallback;
        return nullptr;
    }
};

struct Placed {
    // Index into the parsed character list, which must outlive the layout's use because glyphs are
    // looked up again through it.
    size_t item;
    float pen;  // x of the pen, from the line start
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0;  // advances, trailing blanks left out
    // Left and right extent of the visible glyph boxes, meaningful only when hasInk is set.
    float inkMin = 0, inkMax = 0;
    bool hasInk = false;
};

struct Layout {
    std::vector<Line> lines;
    LineMetrics metrics;
    float maxWidth = 0;
    // The first line counts from ascender to descender, each further one adds a step. With
    // ascender 12, descender -4, line height 20 and spacing 1, three lines take 16 + 40 = 56.
    float BlockHeight(float spacing) const {
        if (lines.empty()) return 0;
        return metrics.ascender - metrics.descender +
               static_cast<float>(lines.size() - 1) * metrics.lineHeight * spacing;
    }
};

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00a0';
}

// A scale of zero or less counts as 1, so callers can divide by the result.
float ScaleOf(const TextSettings& s) {
    return s.scaleFactor > 0 ? s.scaleFactor : 1;
}

int PixelSize(int fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

// Needs a face (Faces::primary).
class Layouter {
  public:
    Layouter(const std::vector<StyledChar>& items, const TextSettings& s, const Faces& faces)
        : items_(items), s_(s), faces_(faces) {}

    // Glyph metrics at a pixel size; rasterise for drawing, metrics only for measuring.
    const GlyphInfo* Glyph(size_t i, int px, bool raster) const {
        // A tab is drawn and measured as one space.
        char32_t c = items_[i].c == U'\t' ? U' ' : items_[i].c;
        FontFace* face = faces_.For(c);
        if (!face) return nullptr;
        bool bold = s_.fontStyle == FontStyle::Bold || items_[i].bold;
        return raster ? &face->Rasterised(c, px, bold) : &face->Metrics(c, px, bold);
    }

    // Places glyphs left to right and breaks when the next one would pass maxWidth. Wrapping
    // prefers the last blank; a word with no blank before it on the line is split between
    // characters.
    Layout Run(int px, bool wrap, float maxWidth, bool raster) const {
        Layout layout;
        layout.metrics = faces_.primary->Line(px);
        Line line;
        float pen = 0;
        size_t breakAt = 0;  // glyph count of the line up to the last blank, 0: none
        auto finish = [&](Line& l) {
            l.width = 0;
            l.hasInk = false;
            for (const Placed& p : l.glyphs) {
                const GlyphInfo* g = Glyph(p.item, px, raster);
                if (!g) continue;
                // Blanks inside the line still count, because the next visible glyph's pen lies
                // beyond them; only trailing ones add nothing.
                if (!IsBlank(items_[p.item].c)) l.width = std::max(l.width, p.pen + g->advance);
                if (g->box.width > 0 && g->box.height > 0) {
                    float x0 = p.pen + g->box.x, x1 = p.pen + g->box.xMax();
                    l.inkMin = l.hasInk ? std::min(l.inkMin, x0) : x0;
                    l.inkMax = l.hasInk ? std::max(l.inkMax, x1) : x1;
                    l.hasInk = true;
                }
            }
            layout.maxWidth = std::max(layout.maxWidth, l.width);
            layout.lines.push_back(std::move(l));
        };
        for (size_t i = 0; i < items_.size(); ++i) {
            char32_t c = items_[i].c;
            if (c == U'\r') continue;
            if (c == U'\n') {
                finish(line);
                line = {};
                pen = 0;
                breakAt = 0;
                continue;
            }
            const GlyphInfo* g = Glyph(i, px, raster);
            float advance = g ? g->advance : 0;
            // Blanks may hang over the edge without causing a break. The check for an empty line
            // lets a glyph wider than the box stand alone instead of producing empty lines
            // endlessly.
            if (wrap && !IsBlank(c) && pen + advance > maxWidth + kFitSlack &&
                !line.glyphs.empty()) {
                Line next;
                if (breakAt > 0) {
                    // Move the word after the last blank down; the blanks stay behind.
                    next.glyphs.assign(line.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt),
                                       line.glyphs.end());
                    line.glyphs.resize(breakAt);
                }
                finish(line);
                // Moves the carried word to the line start: if its first glyph stood at 50 and the
                // pen at 70, the glyph goes to 0 and the pen to 20. With nothing carried over, the
                // pen just restarts.
                float shift = next.glyphs.empty() ? 0 : next.glyphs.front().pen;
                for (Placed& p : next.glyphs)
                    p.pen -= shift;
                pen = next.glyphs.empty() ? 0 : pen - shift;
                line = std::move(next);
                // The carried part began after the last blank, so it holds no break point itself.
                breakAt = 0;
            }
            line.glyphs.push_back({i, pen});
            pen += advance;
            if (IsBlank(c)) breakAt = line.glyphs.size();
        }
        // Also runs for empty text or after a final newline, so both end with an empty line that
        // adds to the height.
        finish(line);
        return layout;
    }

  private:
    const std::vector<StyledChar>& items_;
    const TextSettings& s_;
    const Faces& faces_;
};

// The text at its font size, measured only (nothing rasterised), wrapped at wrapWidth local
// units when given; empty without a face.
std::optional<Layout> Measure(std::string_view text, const TextSettings& s,
                              std::optional<float> wrapWidth) {
    Faces faces(s);
    if (!faces.primary) return std::nullopt;
    std::vector<StyledChar> items = RichText::Parse(Unicode::CodePoints(text), s.richText);
    float scale = ScaleOf(s);
    return Layouter(items, s, faces)
        .Run(PixelSize(s.fontSize, scale), wrapWidth.has_value(), wrapWidth.value_or(0) * scale,
             false);
}

bool Fits(const Layout& layout, const TextSettings& s, Vec2 box) {
    return layout.maxWidth <= box.x + kFitSlack &&
           layout.BlockHeight(s.lineSpacing) <= box.y + kFitSlack;
}

}  // namespace

bool TextGenerator::Populate(std::string_view text, const TextSettings& s) {
    vertices_.clear();
    lineCount_ = 0;
    fontSizeUsed_ = s.fontSize;
    Faces faces(s);
    if (!faces.primary) return false;
    std::u32string codePoints = Unicode::CodePoints(text);
    std::vector<StyledChar> items = RichText::Parse(codePoints, s.richText);
    Layouter layouter(items, s, faces);
    float scale = ScaleOf(s);
    Vec2 box = s.extents * scale;
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;

    int size = std::max(0, s.fontSize);
    if (s.bestFit) {
        // A minimum above the maximum is lowered to it, and both are at least 1. The search goes
        // from the largest size down, so the first fit is the best one; when nothing fits, the
        // smallest is used.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(1, s.maxSize);
        size = lo;
        for (int candidate = hi; candidate >= lo; --candidate) {
            if (Fits(layouter.Run(PixelSize(candidate, scale), wrap, box.x, false), s, box)) {
                size = candidate;
                break;
            }
        }
    }
    fontSizeUsed_ = size;
    // Having nothing to draw is still a success; false is kept for having no face.
    if (size <= 0 || items.empty()) return true;
    int px = PixelSize(size, scale);

    Layout layout;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // A generation that changes during the run means the atlas changed while this text's glyphs
    // were being added, so the run is repeated. The limit keeps this from looping forever when the
    // glyphs keep changing it.
    for (int attempt = 0; attempt < kAtlasRetries; ++attempt) {
        unsigned long long generation = atlas.Generation();
        layout = layouter.Run(px, wrap, box.x, true);
        if (atlas.Generation() == generation) break;
    }

    const LineMetrics& m = layout.metrics;
    float step = m.lineHeight * s.lineSpacing;
    size_t shown = layout.lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        // A line is kept only if all of it fits. With step 20, ascender 12, descender -4 and a box
        // 40 high, the lines need 16, 36 and 56, so two are shown.
        while (shown < layout.lines.size() &&
               static_cast<float>(shown) * step + m.ascender - m.descender <= box.y + kFitSlack)
            ++shown;
    }
    layout.lines.resize(shown);
    lineCount_ = static_cast<int>(shown);
    float blockHeight = layout.BlockHeight(s.lineSpacing);

    // The pivot is the origin: a box 200 wide with pivot 0.5 spans -100..100.
    float left = -s.pivot.x * box.x, bottom = -s.pivot.y * box.y;
    float right = left + box.x, top = bottom + box.y;
    // The alignment value counts through a three by three grid row by row from the top left, so 5
    // is column 2 and row 1: right, middle. Reordering the enum would break this.
    int column = static_cast<int>(s.alignment) % 3;
    int row = static_cast<int>(s.alignment) / 3;
    float firstBaseline = row == 0   ? top - m.ascender
                          : row == 1 ? (top + bottom) * 0.5f + blockHeight * 0.5f - m.ascender
                                     : bottom + blockHeight - m.ascender;
    firstBaseline = std::round(firstBaseline);

    vertices_.reserve(items.size() * 4);
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const Line& line = layout.lines[li];
        // Aligning by geometry uses the visible glyph boxes instead of the pen positions; a line
        // without ink falls back to its advance width.
        float lineMin = s.alignByGeometry && line.hasInk ? line.inkMin : 0;
        float lineMax = s.alignByGeometry && line.hasInk ? line.inkMax : line.width;
        float x0 = column == 0   ? left - lineMin
                   : column == 1 ? (left + right) * 0.5f - (lineMin + lineMax) * 0.5f
                                 : right - lineMax;
        x0 = std::round(x0);
        // Each baseline is rounded from the exact multiple of the step, so errors do not add up: a
        // step of 20.4 gives 0, -20, -41.
        float baseline = std::round(firstBaseline - static_cast<float>(li) * step);
        for (const Placed& p : line.glyphs) {
            const GlyphInfo* g = layouter.Glyph(p.item, px, true);
            if (!g || g->box.width <= 0 || g->box.height <= 0) continue;
            const StyledChar& item = items[p.item];
            Color color = item.color ? *item.color : s.color;
            // Markup replaces the colour but is still faded by the text's own alpha: 0.5 under 0.5
            // becomes 0.25.
            if (item.color) color.a *= s.color.a;
            Vec2 lo{x0 + p.pen + g->box.x, baseline + g->box.y};
            Vec2 hi = lo + g->box.Size();
            const Rect& uv = g->uv;
            // Corners go top left, top right, bottom right, bottom left; AddQuadsTo relies on
            // these groups of four.
            vertices_.push_back(Vertex::Make({lo.x, hi.y}, color, {uv.xMin(), uv.yMax()}));
            vertices_.push_back(Vertex::Make(hi, color, uv.Max()));
            vertices_.push_back(Vertex::Make({hi.x, lo.y}, color, {uv.xMax(), uv.yMin()}));
            vertices_.push_back(Vertex::Make(lo, color, uv.Min()));
        }
    }
    return true;
}

void TextGenerator::AddQuadsTo(UiMesh& mesh, float scale, Vec2 offset) const {
    // Comparing i + 3 with the size, rather than subtracting from an unsigned size, keeps an empty
    // list from wrapping around.
    for (size_t i = 0; i + 3 < vertices_.size(); i += 4) {
        Vertex q[4] = {vertices_[i], vertices_[i + 1], vertices_[i + 2], vertices_[i + 3]};
        for (Vertex& v : q)
            v.position = v.position * scale + offset;
        mesh.AddQuad(q[0], q[1], q[2], q[3]);
    }
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& s) {
    std::optional<Layout> layout = Measure(text, s, std::nullopt);
    return layout ? layout->maxWidth / ScaleOf(s) : 0;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& s) {
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Without wrapping, only the line breaks in the text add height, so no width is passed.
    std::optional<Layout> layout =
        Measure(text, s, wrap ? std::optional<float>(s.extents.x) : std::nullopt);
    return layout ? layout->BlockHeight(s.lineSpacing) / ScaleOf(s) : 0;
}

void TextGenerator::Prepare(std::string_view text, const TextSettings& settings) {
    // The temporary generator's quads are thrown away; what remains is the rasterising of the
    // glyphs at the size that will be drawn.
    if (!text.empty()) TextGenerator().Populate(text, settings);
}

}  // namespace engine
