/*
 * Opens font files through FreeType and turns characters into cached metrics and, on demand, into
 * coverage in the shared glyph atlas. Metrics and Rasterised both fill the cache through Load: the
 * first only measures the outline, the second also renders the bitmap and packs it. An entry's
 * atlas place holds only while its generation equals the atlas's, so after a start-over Rasterised
 * renders the glyph again. All sizes share one FreeType face, so its size is set before each glyph
 * is loaded.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "engine/Log.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

// Synthetic bold thickens outlines by this share of the pixel size.
constexpr float kBoldStrength = 1.f / 24.f;
constexpr int kMaxPixelSize = 1024;

// Started once, on first use. A failure is remembered as null, so every later Open returns null
// without another try or log line.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType could not start; texts draw nothing");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

// Bold takes bit 0, the size bits 1 to 19 and the character the bits from 20 up, so they cannot
// overlap: 'A' (65) at 16 px in bold is 65 * 2^20 + 33.
uint64_t Key(char32_t c, int px, bool bold) {
    return (uint64_t(c) << 20) | (uint64_t(px & 0x7ffff) << 1) | (bold ? 1u : 0u);
}

// FreeType counts in 1/64 pixel here, so 96 becomes 1.5.
float Px(FT_Pos v) {
    return static_cast<float>(v) / 64.f;
}

// The face reads the parts of its file it needs when it needs them, rather than mapping the
// whole file into memory: a CJK font is megabytes, of which a game's texts touch a little.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    // FreeType asks for a bare seek with a count of 0, where nonzero means failure. For a real
    // read the result is the number of bytes read, so a failed seek gives 0.
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return count == 0 ? 1 : 0;
    return count == 0 ? 0 : static_cast<unsigned long>(std::fread(buffer, 1, count, file));
}

void CloseFont(FT_Stream stream) {
    if (stream->descriptor.pointer)
        std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
    stream->descriptor.pointer = nullptr;
}

}  // namespace

// FreeType keeps a pointer to the stream record, so it must stay at one address while the face is
// open. The destructor body closes the face before the members go.
struct FontFace::Impl {
    FT_StreamRec stream{};
    FT_Face face = nullptr;
    int currentSize = 0;
    ~Impl() {
        // Closes the stream too.
        if (face) FT_Done_Face(face);
    }
    bool SetSize(int px) {
        // currentSize starts at 0, which the callers' clamp to at least 1 never matches, so the
        // first call does set the size.
        if (px == currentSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        currentSize = px;
        return true;
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    std::FILE* in = std::fopen(file.string().c_str(), "rb");
    if (!in) return nullptr;
    long size = -1;
    if (std::fseek(in, 0, SEEK_END) == 0) size = std::ftell(in);
    // Catches a failed seek, a failed ftell and an empty file. FreeType does not have the stream
    // yet, so the file is closed by hand.
    if (size <= 0) {
        std::fclose(in);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->stream.size = static_cast<unsigned long>(size);
    impl->stream.descriptor.pointer = in;
    impl->stream.read = ReadFont;
    impl->stream.close = CloseFont;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &impl->stream;
    // On failure FreeType closes the stream itself.
    if (FT_Open_Face(lib, &args, 0, &impl->face) != 0) {
        // Keeps the destructor of Impl from releasing a face that never opened.
        impl->face = nullptr;
        return nullptr;
    }
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

bool FontFace::HasCharacter(char32_t c) const {
    return FT_Get_Char_Index(impl_->face, c) != 0;
}

LineMetrics FontFace::Line(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = lines_.find(pixelSize); it != lines_.end()) return it->second;
    LineMetrics m;
    if (impl_->SetSize(pixelSize)) {
        const FT_Size_Metrics& s = impl_->face->size->metrics;
        m.ascender = Px(s.ascender);
        m.descender = Px(s.descender);
        m.lineHeight = Px(s.height);
        // For a face that gives no line height: an ascender of 12 and a descender of -4 make 16.
        if (m.lineHeight <= 0) m.lineHeight = m.ascender - m.descender;
    }
    lines_[pixelSize] = m;
    return m;
}

const GlyphInfo& FontFace::Metrics(char32_t c, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = glyphs_.find(Key(c, pixelSize, bold));
    if (it == glyphs_.end()) {
        Load(c, pixelSize, bold, false);
        // Load creates the entry before it can return, so this find succeeds even for a missing
        // character. The returned reference outlives later insertions, as unordered_map does not
        // move its elements.
        it = glyphs_.find(Key(c, pixelSize, bold));
    }
    return it->second;
}

const GlyphInfo& FontFace::Rasterised(char32_t c, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const GlyphInfo& info = Metrics(c, pixelSize, bold);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    bool blank = info.box.width <= 0 || info.box.height <= 0;
    // A new entry has generation 0, which the atlas never has, so a visible glyph is rendered on
    // its first request.
    if (!info.exists || blank || info.atlasGeneration == atlas.Generation()) return info;
    // Two tries: the first allocation may start the atlas over.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (Load(c, pixelSize, bold, true)) break;
    }
    return glyphs_[Key(c, pixelSize, bold)];
}

// Returns false only when the atlas had no room and another try may help. A missing character or a
// FreeType error returns true, since repeating the call would change nothing.
bool FontFace::Load(char32_t c, int px, bool bold, bool render) {
    GlyphInfo& info = glyphs_[Key(c, px, bold)];
    FT_Face face = impl_->face;
    FT_UInt index = FT_Get_Char_Index(face, c);
    info.exists = index != 0;
    if (!info.exists || !impl_->SetSize(px)) return true;
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return true;
    FT_GlyphSlot slot = face->glyph;
    float strength = 0;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // In 1/64 pixel, at least one unit: 48 px gives 128 units, or 2 pixels. The advance grows
        // by the same amount, so that thicker glyphs keep their spacing.
        strength = std::max(1.f, std::round(px * kBoldStrength * 64.f));
        FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(strength));
        strength /= 64.f;
    }
    info.advance = Px(slot->advance.x) + strength;
    if (!render) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // Whole pixels, as the rendered bitmap will cover them.
        float x0 = std::floor(Px(box.xMin)), y0 = std::floor(Px(box.yMin));
        float x1 = std::ceil(Px(box.xMax)), y1 = std::ceil(Px(box.yMax));
        // An outline from -0.3 to 7.2 across gives a box from -1 to 8, 9 wide.
        info.box =
            slot->format == FT_GLYPH_FORMAT_OUTLINE ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
        return true;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;
    const FT_Bitmap& bmp = slot->bitmap;
    int w = static_cast<int>(bmp.width), h = static_cast<int>(bmp.rows);
    // bitmap_top is the height of the top row above the baseline, so the bottom edge is that minus
    // the rows: 12 - 15 = -3 for a glyph with a tail.
    info.box = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h),
                static_cast<float>(w), static_cast<float>(h)};
    if (w == 0 || h == 0) {
        info.atlasGeneration = GlyphAtlas::Shared().Generation();
        return true;
    }
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    auto place = atlas.Allocate(w, h);
    if (!place) return false;
    int pitch = bmp.pitch < 0 ? -bmp.pitch : bmp.pitch;
    // Rows can be padded, so the span is measured by pitch and not by w.
    atlas.Write(*place, std::span<const uint8_t>(bmp.buffer, static_cast<size_t>(pitch) * h),
                pitch);
    const float aw = static_cast<float>(atlas.Width()), ah = static_cast<float>(atlas.Height());
    // Divided by the current atlas size, so growth voids these coordinates as well as the place.
    info.uv = {place->x / aw, place->y / ah, w / aw, h / ah};
    info.atlasGeneration = atlas.Generation();
    return true;
}

}  // namespace engine
