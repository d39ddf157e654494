#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Unicode.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/TextGenerator.h"

namespace plimo::test {
namespace {

constexpr const char* kLine = "0123456789 피 3 / 3 높이";
constexpr int kWidth = 360;
constexpr int kRowHeight = 40;
constexpr int kSizes[] = {12, 16, 22};
constexpr int kInkThreshold = 96;
// Blending white over black may come out a few levels under the coverage.
constexpr int kBlendSlack = 4;

engine::Rect Row(int i) {
    return {0, static_cast<float>(i * kRowHeight), kWidth, kRowHeight};
}

// White text on black, one row per size.
class TextRows : public engine::GuiBehaviour {
  public:
    void OnGui() override {
        engine::Gui::Fill({0, 0, kWidth, kRowHeight * std::size(kSizes)}, engine::Color::Black());
        for (size_t i = 0; i < std::size(kSizes); ++i)
            engine::Gui::Label(Row(static_cast<int>(i)), kLine, kSizes[i], engine::Color::White());
    }
};

// How much ink a glyph has and where: mass is the summed coverage (1 per fully covered pixel),
// the box spans the pixels covered at least to a threshold.
struct Ink {
    double mass = 0;
    int width = 0, height = 0;
};

struct InkBox {
    int threshold = 0;
    double mass = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void Add(int x, int y, int coverage) {
        mass += coverage / 255.0;
        if (coverage < threshold) return;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    Ink Result() const { return {mass, x1 < 0 ? 0 : x1 - x0 + 1, y1 < 0 ? 0 : y1 - y0 + 1}; }
};

// The glyph rasterised by FreeType itself, with no atlas or renderer in between.
class DirectRaster {
  public:
    explicit DirectRaster(const std::filesystem::path& file) {
        if (FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, file.c_str(), 0, &face_) != 0)
            face_ = nullptr;
    }
    ~DirectRaster() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    DirectRaster(const DirectRaster&) = delete;
    DirectRaster& operator=(const DirectRaster&) = delete;
    bool Ok() const { return face_ != nullptr; }

    Ink Glyph(char32_t c, int px) {
        InkBox ink{kInkThreshold};
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(px));
        if (FT_Load_Char(face_, c, FT_LOAD_TARGET_LIGHT) != 0 ||
            FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return {};
        const FT_Bitmap& bmp = face_->glyph->bitmap;
        for (unsigned y = 0; y < bmp.rows; ++y) {
            for (unsigned x = 0; x < bmp.width; ++x)
                ink.Add(static_cast<int>(x), static_cast<int>(y),
                        bmp.buffer[y * static_cast<unsigned>(std::abs(bmp.pitch)) + x]);
        }
        return ink.Result();
    }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The ink drawn inside a glyph's quad (whole pixels it touches), white on black.
Ink Drawn(const engine::Image& shot, engine::Vec2 lo, engine::Vec2 hi) {
    InkBox ink{kInkThreshold - kBlendSlack};
    int x0 = static_cast<int>(std::floor(lo.x)), x1 = static_cast<int>(std::ceil(hi.x));
    int y0 = static_cast<int>(std::floor(lo.y)), y1 = static_cast<int>(std::ceil(hi.y));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            ink.Add(x, y, shot.At(x, y).r);
    }
    return ink.Result();
}

class SmallTextTest : public UiTest {
  protected:
    static constexpr int kHeight = kRowHeight * static_cast<int>(std::size(kSizes));

    void SetUp() override {
        engine::EngineOptions o = DefaultOptions();
        o.withWindow = true;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        StartEngine(o);
    }
};

// Small sizes are where a texel lost in sampling takes a whole stroke with it (a 1-pixel
// vertical of 피 or the bowl of 3), so every glyph of the headless frame is held against
// FreeType's own bitmap of it: the same ink, in a box of the same size.
TEST_F(SmallTextTest, GlyphsDrawWholeAtSmallSizes) {
    auto file = engine::Resources::Resolve("PlimoLeap/Korean",
                                           engine::ResourceLoader<engine::Font>::kExtensions);
    ASSERT_TRUE(file) << "the built-in face is missing";
    DirectRaster direct(*file);
    ASSERT_TRUE(direct.Ok());

    LoadScene([] { engine::GameObject::Create("Rows")->AddComponent<TextRows>(); });
    RunFrames(2);
    engine::Image shot = engine::Renderer::CaptureScreen();
    ASSERT_EQ(shot.Height(), kHeight);

    std::u32string glyphs;
    for (char32_t c : engine::Unicode::CodePoints(kLine)) {
        if (c != U' ') glyphs.push_back(c);
    }
    for (size_t row = 0; row < std::size(kSizes); ++row) {
        const int px = kSizes[row];
        // Where the label put each glyph: the layout Gui::Label draws, at the row's place.
        engine::TextSettings s;
        s.fontSize = px;
        s.alignment = engine::TextAnchor::MiddleCenter;
        s.verticalOverflow = engine::VerticalWrapMode::Overflow;
        s.richText = false;
        s.extents = Row(0).Size();
        s.pivot = {0, 0};
        engine::TextGenerator generator;
        ASSERT_TRUE(generator.Populate(kLine, s));
        const auto& quads = generator.Vertices();
        ASSERT_EQ(quads.size(), glyphs.size() * 4) << px << " px";
        const engine::Vec2 origin{0, static_cast<float>(kHeight - (row + 1) * kRowHeight)};

        for (size_t g = 0; g < glyphs.size(); ++g) {
            Ink want = direct.Glyph(glyphs[g], px);
            Ink got =
                Drawn(shot, quads[4 * g + 3].position + origin, quads[4 * g + 1].position + origin);
            std::string what = std::to_string(px) + " px, glyph " + std::to_string(g) + " (" +
                               engine::Unicode::ToUtf8(std::u32string(1, glyphs[g])) + ")";
            EXPECT_NEAR(got.mass, want.mass, 0.04 * want.mass + 0.5) << what;
            EXPECT_EQ(got.width, want.width) << what;
            EXPECT_EQ(got.height, want.height) << what;
        }
    }
}

}  // namespace
}  // namespace plimo::test
