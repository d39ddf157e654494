/*
 * Checks engine::SoftwareStretch against SDL itself. For each row of the case table the same
 * vertices and indices are drawn twice, by SDL_RenderGeometry and by SoftwareStretch::Draw, on two
 * separate software renderers that start from identical noise. The two surfaces must then agree
 * byte for byte, and the number of copies drawn in bands must match the row. That count matters
 * because a copy handed on to SDL would give equal bytes too.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/SoftwareStretch.h"

namespace plimo::test {
namespace {

using engine::Vec2;
using engine::Vertex;

constexpr int kTargetW = 90, kTargetH = 140;

// One textured rectangle to draw. uv0 belongs to at0 and uv1 to at1, and the other two corners mix
// their coordinates. Target positions may be fractional or lie outside the 90 by 140 target.
struct StretchCase {
    const char* name;
    int texW, texH;
    Vec2 uv0, uv1;  // texture coordinates of the top-left and bottom-right corners
    Vec2 at0, at1;  // target pixels of those corners
    uint8_t r, g, b, a;
    SDL_BlendMode blend;
    bool clipped;  // a clip rectangle set on the renderer
    bool among;    // drawn between other triangles of the same call
    // Zero where the copy is left to SDL or misses the target. "unscaled past an edge", for
    // instance, spans -10 to 27 and 100 to 153, which is exactly its 37 by 53 texture.
    int banded;    // copies expected to be drawn in bands
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StretchCase; without it a failure would print the struct's raw bytes.
void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const StretchCase kCases[] = {
    // name                          texture   uv0            uv1              at0                at1               r    g    b    a    blend                clip   among  banded
    {"enlarged past every edge",      37, 53, {0, 0},       {1, 1},        {-20.3f, -15.7f}, {110.6f, 170.2f}, 255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 1},
    {"tinted and translucent",        37, 53, {0, 0},       {1, 1},        {-7.5f, 3.25f},   {96.f, 150.9f},   200, 120,  60, 150, SDL_BLENDMODE_BLEND, false, false, 1},
    {"added",                         40, 30, {0, 0},       {1, 1},        {-3.f, -2.f},     {95.f, 120.f},    255, 200, 255, 180, SDL_BLENDMODE_ADD,   false, false, 1},
    {"modulated",                     40, 30, {0, 0},       {1, 1},        {10.f, -30.f},    {100.f, 100.f},   255, 255, 255, 255, SDL_BLENDMODE_MOD,   false, false, 1},
    {"replacing",                     40, 30, {0, 0},       {1, 1},        {-40.f, 20.f},    {60.f, 160.f},    255, 255, 255, 255, SDL_BLENDMODE_NONE,  false, false, 1},
    {"part of the texture",           64, 64, {0.25f, 0.125f}, {0.75f, 0.9f}, {-11.f, -9.f}, {101.f, 151.f},   255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 1},
    {"shrunk across stretched down",  300, 90, {0, 0},      {1, 1},        {-5.f, -50.f},    {95.f, 200.f},    255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 1},
    {"a few texels blown up",          5, 4,  {0, 0},       {1, 1},        {-100.f, -60.f},  {300.f, 440.f},   255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 1},
    {"clipped",                       37, 53, {0, 0},       {1, 1},        {-20.f, -15.f},   {110.f, 170.f},   255, 255, 255, 255, SDL_BLENDMODE_BLEND, true,  false, 1},
    {"between other triangles",       37, 53, {0, 0},       {1, 1},        {-20.f, -15.f},   {110.f, 170.f},   255, 255, 255, 230, SDL_BLENDMODE_BLEND, false, true,  1},
    {"wholly off the target",         37, 53, {0, 0},       {1, 1},        {100.f, 10.f},    {200.f, 100.f},   255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 0},
    // Left to SDL: scaled inside the target, unscaled, flipped.
    {"scaled inside",                 37, 53, {0, 0},       {1, 1},        {5.f, 5.f},       {85.f, 135.f},    255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 0},
    {"unscaled past an edge",         37, 53, {0, 0},       {1, 1},        {-10.f, 100.f},   {27.f, 153.f},    255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 0},
    {"flipped",                       37, 53, {1, 0},       {0, 1},        {-20.f, -15.f},   {110.f, 170.f},   255, 255, 255, 255, SDL_BLENDMODE_BLEND, false, false, 0},
};
// clang-format on

// A software renderer on its own picture, as the headless game draws.
struct Target {
    // The renderer draws straight into this surface's pixels, so the surface has to outlive it.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    Target(const std::vector<uint8_t>& backdrop, const StretchCase& c,
           const std::vector<uint8_t>& texels) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 32, SDL_PIXELFORMAT_RGBA32);
        // One block copy suffices because rows of 90 four-byte pixels need no padding: the pitch
        // is 360 and the backdrop holds 360 * 140 = 50400 bytes.
        std::memcpy(surface->pixels, backdrop.data(), backdrop.size());
        renderer = SDL_CreateSoftwareRenderer(surface);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    c.texW, c.texH);
        // The last argument is the length of a source row in bytes, 148 for a texture 37 texels
        // wide.
        SDL_UpdateTexture(texture, nullptr, texels.data(), c.texW * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, c.blend);
        if (c.clipped) {
            // Covers x 13 to 62 and y 21 to 97, well inside the target, so the clip cuts the copy
            // on all four sides.
            SDL_Rect clip{13, 21, 50, 77};
            SDL_RenderSetClipRect(renderer, &clip);
        }
    }
    ~Target() {
        // Destroying the renderer also frees its textures, so the texture is not destroyed
        // separately. The surface goes last because the renderer refers to it.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A copy would free the same renderer and surface a second time.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    std::vector<uint8_t> Pixels() {
        // SDL queues draw commands; without the flush the surface could still hold the bare
        // backdrop.
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint8_t*>(surface->pixels);
        // The two pointers select the vector's range constructor, so the caller gets its own copy
        // of the pixels.
        return {p, p + static_cast<size_t>(surface->pitch) * kTargetH};
    }
};

// The standard fixes the output of mt19937, so a seed gives the same bytes on each run. Noise in
// all four channels, alpha included, leaves no flat areas where a texel or blend error could hide.
std::vector<uint8_t> Noise(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> out(bytes);
    for (uint8_t& v : out)
        v = static_cast<uint8_t>(random());
    return out;
}

class SoftwareStretchTest : public ::testing::TestWithParam<StretchCase> {};

// The banded copy puts exactly the bytes on the target that SDL's own scaled copy puts there.
TEST_P(SoftwareStretchTest, DrawsTheBytesSdlDraws) {
    const StretchCase& c = GetParam();
    const auto backdrop = Noise(size_t{kTargetW} * kTargetH * 4, 7);
    const auto texels = Noise(size_t(c.texW) * c.texH * 4, 11);

    // Corners run top left, top right, bottom right, bottom left. Indices 0, 1, 2 and 0, 2, 3 then
    // form two triangles that meet along the diagonal from top left to bottom right.
    std::vector<Vertex> v = {
        {c.at0, c.r, c.g, c.b, c.a, c.uv0},
        {{c.at1.x, c.at0.y}, c.r, c.g, c.b, c.a, {c.uv1.x, c.uv0.y}},
        {c.at1, c.r, c.g, c.b, c.a, c.uv1},
        {{c.at0.x, c.at1.y}, c.r, c.g, c.b, c.a, {c.uv0.x, c.uv1.y}},
    };
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    if (c.among) {
        // A triangle before it, and one after that shares two corners with its second half.
        v.push_back({{5, 5}, 255, 0, 0, 255, {0.1f, 0.1f}});
        v.push_back({{60, 8}, 0, 255, 0, 255, {0.9f, 0.2f}});
        v.push_back({{30, 70}, 0, 0, 255, 128, {0.5f, 0.8f}});
        v.push_back({{70, 130}, 255, 255, 0, 200, {0.3f, 0.6f}});
        // Triangles are drawn in index order, and with blending that order shows in the result.
        // The rectangle's pair sits in the middle, and 0, 2, 3 followed by 2, 3, 7 also share an
        // edge, so the pair must be recognised without being confused with its neighbour.
        indices = {4, 5, 6, 0, 1, 2, 0, 2, 3, 2, 3, 7};
    }

    Target sdl(backdrop, c, texels);
    // The cast relies on engine::Vertex having the layout of SDL_Vertex: position, four colour
    // bytes, texture coordinates. Changing the members or their order would make SDL misread the
    // vertices.
    SDL_RenderGeometry(sdl.renderer, sdl.texture, reinterpret_cast<const SDL_Vertex*>(v.data()),
                       static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));

    Target banded(backdrop, c, texels);
    // Small bands, so that every copy is drawn in several.
    engine::SoftwareStretch stretch(banded.renderer, {.minTemporaryPixels = 0, .bandPixels = 700});
    stretch.Draw(banded.texture, v.data(), static_cast<int>(v.size()), indices.data(),
                 static_cast<int>(indices.size()));

    EXPECT_EQ(stretch.BandedCopies(), c.banded);
    const auto expected = sdl.Pixels();
    const auto got = banded.Pixels();
    // The loop below indexes both buffers by the size of one, so a mismatch must stop the test
    // here.
    ASSERT_EQ(expected.size(), got.size());
    // Counting the differences makes a failure report one number instead of dumping two pixel
    // buffers.
    size_t differing = 0;
    for (size_t i = 0; i < got.size(); ++i)
        differing += expected[i] != got[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // Equal bytes would also result if neither side drew, so the target must differ from its
    // backdrop. The row starting at x = 100 lies beyond the 90 pixel width and is exempt.
    if (c.at0.x < kTargetW) {
        EXPECT_NE(got, backdrop) << "the copy drew nothing";
    }
}

// A row added to kCases becomes a test of its own with no change here.
INSTANTIATE_TEST_SUITE_P(Copies, SoftwareStretchTest, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace plimo::test
