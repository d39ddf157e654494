#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"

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

}  // namespace
}  // namespace plimo::test
