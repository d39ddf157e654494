#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/GlyphAtlas.h"

namespace plimo::test {
namespace {

using engine::Vec2;
using engine::Vertex;

constexpr int kTexW = 6, kTexH = 4;

// Every texel its own colour, so each drawn pixel tells which texel it shows.
engine::Image::Pixel TexelColour(int x, int y) {
    return {static_cast<uint8_t>(30 + 40 * x), static_cast<uint8_t>(30 + 50 * y), 100, 255};
}

std::shared_ptr<engine::Texture> NumberedTexels() {
    auto texture = engine::Texture::Create(kTexW, kTexH);
    for (int x = 0; x < kTexW; ++x) {
        for (int y = 0; y < kTexH; ++y)
            texture->SetPixel(x, y, TexelColour(x, y).ToColor());
    }
    texture->Apply();
    return texture;
}

struct QuadCase {
    const char* name;
    Vec2 origin;  // bottom-left corner on screen
    // Corners in the order handed over and the triangles' indices into them.
    std::vector<Vec2> corners;  // unit square corners, scaled to the texture's size
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    bool rotated;  // the texture turned a quarter: pixel (x, y) shows texel (kTexW-1-y, x)
};

void PrintTo(const QuadCase& c, std::ostream* os) {
    *os << c.name;
}

class TexelForPixelTest : public RenderTest, public ::testing::WithParamInterface<QuadCase> {
  protected:
    void SetUp() override { StartRenderer(); }
};

class ScaledGlyphTest : public RenderTest {
  protected:
    void SetUp() override { StartRenderer(); }
};

// A texture drawn texel for pixel shows every texel once, whatever order its corners come in
// and wherever between pixels it starts (the software renderer's triangles drop the last
// column and row, which takes whole strokes off small glyphs); a turned texture stays turned.
TEST_P(TexelForPixelTest, ShowsEveryTexelOnce) {
    const QuadCase& c = GetParam();
    auto texture = NumberedTexels();
    LoadScene([] { MakeCamera(); });
    const Vec2 size = c.rotated ? Vec2{kTexH, kTexW} : Vec2{kTexW, kTexH};
    int overlay = engine::Renderer::AddOverlay(1, [&](engine::DrawList& list) {
        std::vector<Vertex> vertices;
        for (size_t i = 0; i < c.corners.size(); ++i) {
            Vec2 p = c.origin + Vec2{c.corners[i].x * size.x, c.corners[i].y * size.y};
            vertices.push_back(Vertex::Make(p, engine::Color::White(), c.uvs[i]));
        }
        list.Add(texture.get(), vertices, c.indices);
    });
    RunFrames(1);
    engine::Renderer::RemoveOverlay(overlay);
    engine::Image shot = engine::Renderer::CaptureScreen();
    const int x0 = static_cast<int>(std::lround(c.origin.x));
    const int y0 = static_cast<int>(std::lround(c.origin.y));
    if (c.rotated) {
        // Only the orientation (turned quads stay triangles, which are not exact): up the screen
        // the texel column falls, to the right its row rises.
        const int top = y0 + kTexW - 1, right = x0 + kTexH - 1;
        EXPECT_GT(shot.At(x0, y0).r, shot.At(x0, top).r) << c.name;
        EXPECT_GT(shot.At(right, y0).g, shot.At(x0, y0).g) << c.name;
        EXPECT_EQ(shot.At(x0, y0).g, shot.At(x0, top).g) << c.name;
        return;
    }
    for (int y = 0; y < kTexH; ++y) {
        for (int x = 0; x < kTexW; ++x)
            EXPECT_EQ(shot.At(x0 + x, y0 + y), TexelColour(x, y)) << c.name << " " << x << "," << y;
    }
}

const std::vector<Vec2> kUvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Quads, TexelForPixelTest,
    ::testing::Values(
        // Top left, top right, bottom right, bottom left; split along the other diagonal.
        QuadCase{"glyph order",
                 {20, 30},
                 {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
                 kUvs,
                 {0, 1, 2, 2, 3, 0},
                 false},
        // Bottom left first, as images list their corners, a third of a pixel off.
        QuadCase{"image order off the pixel grid",
                 {20.3f, 29.8f},
                 {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                 {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                 {0, 1, 2, 2, 3, 0},
                 false},
        // Upright on screen, the texture turned: its corners' coordinates move round by one.
        QuadCase{"turned texture",
                 {20, 30},
                 {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
                 {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                 {0, 1, 2, 2, 3, 0},
                 true}),
    CaseName());

// Glyphs drawn larger than their texels (a label grown 1.3 times, a card popping in) keep every
// texel column and row: the software renderer's triangles would drop the last of each. The glyph
// sits in the atlas inside a one-texel clear border, as every glyph does.
TEST_F(ScaledGlyphTest, AGlyphDrawnLargerShowsEveryTexel) {
    constexpr int pad = engine::GlyphAtlas::kPadding;
    auto atlas =
        engine::Texture::Create(kTexW + 2 * pad, kTexH + 2 * pad, engine::FilterMode::Point);
    atlas->SetName(engine::GlyphAtlas::kTextureName);
    atlas->Fill(engine::Color::Clear());
    for (int x = 0; x < kTexW; ++x) {
        for (int y = 0; y < kTexH; ++y)
            atlas->SetPixel(pad + x, pad + y, TexelColour(x, y).ToColor());
    }
    atlas->Apply();
    const Vec2 texel{1.f / atlas->Width(), 1.f / atlas->Height()};
    LoadScene([] { MakeCamera(); });
    for (const float scale : {2.f, 1.3f, 1.15f}) {
        SCOPED_TRACE(scale);
        const Vec2 origin{20, 30}, size{kTexW * scale, kTexH * scale};
        int overlay = engine::Renderer::AddOverlay(1, [&](engine::DrawList& list) {
            std::vector<Vertex> vertices;
            for (const Vec2 corner : kUvs) {
                const Vec2 uv{(pad + corner.x * kTexW) * texel.x,
                              (pad + corner.y * kTexH) * texel.y};
                vertices.push_back(Vertex::Make(origin + Vec2{corner.x * size.x, corner.y * size.y},
                                                engine::Color::White(), uv));
            }
            const std::vector<uint32_t> indices{0, 1, 2, 2, 3, 0};
            list.Add(atlas.get(), vertices, indices);
        });
        RunFrames(1);
        engine::Renderer::RemoveOverlay(overlay);
        engine::Image shot = engine::Renderer::CaptureScreen();
        std::set<std::pair<int, int>> shown;
        for (int y = 0; y < static_cast<int>(size.y) + 4; ++y) {
            for (int x = 0; x < static_cast<int>(size.x) + 4; ++x) {
                const engine::Image::Pixel p = shot.At(18 + x, 28 + y);
                for (int tx = 0; tx < kTexW; ++tx) {
                    for (int ty = 0; ty < kTexH; ++ty)
                        if (p == TexelColour(tx, ty)) shown.insert({tx, ty});
                }
            }
        }
        EXPECT_EQ(shown.size(), static_cast<size_t>(kTexW * kTexH)) << "texels lost";
        EXPECT_TRUE(shown.contains({kTexW - 1, 0}) && shown.contains({0, kTexH - 1}))
            << "the last column and row";
    }
}

}  // namespace
}  // namespace plimo::test
