#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Rect.h"
#include "engine/render/DrawList.h"

namespace plimo::test {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vertex;

const Color kBackground{0.8f, 0.4f, 0.2f, 1};
const Color kVeil{0, 0, 0, 0.5f};  // blended twice it is plainly darker

// A texture this large makes the renderer cut a layer into many small pieces.
std::shared_ptr<engine::Texture> LargeWhite() {
    static std::shared_ptr<engine::Texture> texture = [] {
        auto t = engine::Texture::Create(1024, 1024, engine::FilterMode::Point);
        t->Fill(Color::White());
        t->Apply();
        return t;
    }();
    return texture;
}

enum class Shape {
    GlyphOrder,    // top left, top right, bottom right, bottom left; cut along the other diagonal
    ImageOrder,    // bottom left first, as images list their corners
    MirroredCopy,  // the order SDL copies as one rectangle, but the texture flipped
    RoundedCard,   // a fan about the centre, as rounded panels are built
    SliverThenCorner,  // a triangle, then an upright right triangle sharing one of its edges
};

struct CoverCase {
    const char* name;
    int screenW, screenH;
    engine::Rect rect;  // pixels, origin bottom left
    Shape shape;
    bool textured;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kCornerRadius = 93;
constexpr int kCornerSteps = 8;

void AddShape(engine::DrawList& list, const CoverCase& c) {
    const engine::Texture* texture = c.textured ? LargeWhite().get() : nullptr;
    const engine::Rect& r = c.rect;
    std::vector<Vertex> v;
    std::vector<uint32_t> indices;
    auto corner = [&](float x, float y, Vec2 uv) { v.push_back(Vertex::Make({x, y}, kVeil, uv)); };
    // Quads: their corners (on the unit square, origin bottom left), each with its texture
    // point, and the triangles' indices.
    struct Order {
        Vec2 corners[4];
        Vec2 uvs[4];
        uint32_t indices[6];
    };
    static constexpr Order kGlyph{
        {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 2, 3, 0}};
    static constexpr Order kImage{
        {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}};
    static constexpr Order kMirrored{
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {3, 2, 1, 3, 1, 0}};
    auto quad = [&](const Order& o) {
        for (int i = 0; i < 4; ++i)
            corner(r.xMin() + o.corners[i].x * r.width, r.yMin() + o.corners[i].y * r.height,
                   o.uvs[i]);
        indices.assign(std::begin(o.indices), std::end(o.indices));
    };
    switch (c.shape) {
        case Shape::GlyphOrder:
            quad(kGlyph);
            break;
        case Shape::ImageOrder:
            quad(kImage);
            break;
        case Shape::MirroredCopy:
            quad(kMirrored);
            break;
        case Shape::SliverThenCorner: {
            // Points across (u) and down (v) the rectangle. SDL's test for a rectangle drawn as
            // two triangles looks at the second triangle's corners and at only one corner of
            // the first, so it takes the pair (TR, BR, P), (M, TR, BR) for the rectangle M..BR.
            const Vec2 points[7] = {{0, 0}, {1.f / 3, 0}, {1.f / 3, 1}, {0, 1},
                                    {1, 0}, {1, 1},       {1, 0.5f}};
            enum { M, TR, BR, BM, RT, RB, P };
            for (Vec2 q : points)
                corner(r.xMin() + q.x * r.width, r.yMax() - q.y * r.height, q);
            indices = {TR, P, RT, BR, RB, P, TR, BR, P, M, TR, BR, M, BR, BM};
            break;
        }
        case Shape::RoundedCard: {
            corner(r.Center().x, r.Center().y, {0.5f, 0.5f});
            const float k = kCornerRadius;
            const Vec2 centres[4] = {{r.xMax() - k, r.yMax() - k},
                                     {r.xMin() + k, r.yMax() - k},
                                     {r.xMin() + k, r.yMin() + k},
                                     {r.xMax() - k, r.yMin() + k}};
            for (int q = 0; q < 4; ++q) {
                for (int s = 0; s <= kCornerSteps; ++s) {
                    float a =
                        (q + static_cast<float>(s) / kCornerSteps) * std::numbers::pi_v<float> / 2;
                    Vec2 p = centres[q] + Vec2{std::cos(a), std::sin(a)} * k;
                    corner(p.x, p.y, {(p.x - r.xMin()) / r.width, (p.y - r.yMin()) / r.height});
                }
            }
            const auto rim = static_cast<uint32_t>(v.size()) - 1;
            for (uint32_t i = 1; i <= rim; ++i)
                indices.insert(indices.end(), {0, i, i % rim + 1});
            break;
        }
    }
    list.Add(texture, v, indices);
}

class SoftwareCoverageTest : public RenderTest, public ::testing::WithParamInterface<CoverCase> {};

// A large translucent layer is cut into pieces the software rasteriser can interpolate; the
// pieces must still tile it: every pixel whose centre lies inside is blended exactly once (a
// gap shows the background, a pixel two pieces share shows darker), none outside is touched.
TEST_P(SoftwareCoverageTest, BlendsEveryPixelOfALargeLayerOnce) {
    const CoverCase& c = GetParam();
    StartRenderer(c.screenW, c.screenH);
    LoadScene([] { MakeCamera(kBackground); });
    int overlay =
        engine::Renderer::AddOverlay(1, [&](engine::DrawList& list) { AddShape(list, c); });
    RunFrames(1);
    engine::Renderer::RemoveOverlay(overlay);
    const engine::Image shot = engine::Renderer::CaptureScreen();
    ASSERT_EQ(shot.Width(), c.screenW);

    const engine::Image::Pixel background = Rgb(
        Color::ToByte(kBackground.r), Color::ToByte(kBackground.g), Color::ToByte(kBackground.b));
    const int cx = static_cast<int>(c.rect.Center().x), cy = static_cast<int>(c.rect.Center().y);
    const engine::Image::Pixel once = shot.At(cx, cy);
    // Half the background: one blend of the veil, not two.
    ASSERT_LE(std::abs(once.r * 2 - background.r), 3) << c.name;
    ASSERT_LE(std::abs(once.g * 2 - background.g), 3) << c.name;

    const bool rounded = c.shape == Shape::RoundedCard;
    auto inside = [&](int x, int y) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        return px > c.rect.xMin() && px < c.rect.xMax() && py > c.rect.yMin() && py < c.rect.yMax();
    };
    // Off the rounded corners' squares (and a pixel off the rim) a card is plainly inside.
    auto clearOfCorners = [&](int x, int y) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float k = kCornerRadius + 1;
        const bool inX = px > c.rect.xMin() + k && px < c.rect.xMax() - k;
        const bool inY = py > c.rect.yMin() + k && py < c.rect.yMax() - k;
        const bool inRect = px > c.rect.xMin() + 1 && px < c.rect.xMax() - 1 &&
                            py > c.rect.yMin() + 1 && py < c.rect.yMax() - 1;
        return inRect && (inX || inY);
    };
    int gaps = 0, doubled = 0, stray = 0;
    std::string first;
    for (int y = 0; y < c.screenH; ++y) {
        for (int x = 0; x < c.screenW; ++x) {
            const engine::Image::Pixel p = shot.At(x, y);
            const bool mustCover = rounded ? clearOfCorners(x, y) : inside(x, y);
            const bool mayCover = rounded ? inside(x, y) : mustCover;
            bool wrong = false;
            if (p == once) {
                if (!mayCover) ++stray, wrong = true;
            } else if (p == background) {
                if (mustCover) ++gaps, wrong = true;
            } else {
                ++doubled, wrong = true;
            }
            if (wrong && first.empty()) first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(gaps, 0) << c.name << ", first wrong pixel at " << first;
    EXPECT_EQ(doubled, 0) << c.name << ", first wrong pixel at " << first;
    EXPECT_EQ(stray, 0) << c.name << ", first wrong pixel at " << first;
}

// Each texel tells where it is: red its column, green its row.
std::shared_ptr<engine::Texture> Coordinates() {
    auto texture = engine::Texture::Create(256, 256, engine::FilterMode::Point);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            texture->SetPixel(
                x, y, Color::FromBytes(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255));
    }
    texture->Apply();
    return texture;
}

// Across the pieces a large textured layer is cut into, the texture runs on without a step back:
// each piece's texels meet its neighbours' along the cut.
TEST_F(SoftwareCoverageTest, TextureRunsOnAcrossTheCuts) {
    constexpr int kW = 1170, kH = 2532;
    StartRenderer(kW, kH);
    auto texture = Coordinates();
    LoadScene([] { MakeCamera(kBackground); });
    int overlay = engine::Renderer::AddOverlay(1, [&](engine::DrawList& list) {
        const std::vector<Vertex> v = {Vertex::Make({0, kH}, Color::White(), {0, 1}),
                                       Vertex::Make({kW, kH}, Color::White(), {1, 1}),
                                       Vertex::Make({kW, 0}, Color::White(), {1, 0}),
                                       Vertex::Make({0, 0}, Color::White(), {0, 0})};
        const std::vector<uint32_t> indices = {0, 1, 2, 2, 3, 0};
        list.Add(texture.get(), v, indices);
    });
    RunFrames(1);
    engine::Renderer::RemoveOverlay(overlay);
    const engine::Image shot = engine::Renderer::CaptureScreen();
    int backSteps = 0;
    std::string first;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const engine::Image::Pixel p = shot.At(x, y);
            const bool back =
                (x > 0 && p.r < shot.At(x - 1, y).r) || (y > 0 && p.g < shot.At(x, y - 1).g);
            if (back && backSteps++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(backSteps, 0) << "first at " << first;
    // End to end, give or take the texel SDL's triangles lose at a texture's far edge.
    const engine::Image::Pixel low = shot.At(0, 0), high = shot.At(kW - 1, kH - 1);
    EXPECT_LE(low.r, 1);
    EXPECT_LE(low.g, 1);
    EXPECT_GE(high.r, 254);
    EXPECT_GE(high.g, 254);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, SoftwareCoverageTest,
    ::testing::Values(
        CoverCase{"full tall screen", 1170, 2532, {0, 0, 1170, 2532}, Shape::GlyphOrder, false},
        CoverCase{
            "full tall screen textured", 1170, 2532, {0, 0, 1170, 2532}, Shape::GlyphOrder, true},
        CoverCase{"odd size and offset", 1001, 1537, {37, 51, 903, 1401}, Shape::ImageOrder, true},
        CoverCase{"mirrored", 1001, 1537, {12, 7, 977, 1517}, Shape::MirroredCopy, true},
        CoverCase{"hanging off the screen",
                  1001,
                  1537,
                  {-301, -157, 1203, 1999},
                  Shape::ImageOrder,
                  false},
        CoverCase{
            "sliver then corner", 1001, 1537, {101, 203, 600, 480}, Shape::SliverThenCorner, false},
        CoverCase{"rounded card", 1170, 2532, {61, 61, 1048, 2410}, Shape::RoundedCard, false},
        CoverCase{
            "rounded card textured", 1001, 1537, {33, 47, 935, 1443}, Shape::RoundedCard, true}),
    CaseName());

}  // namespace
}  // namespace plimo::test
