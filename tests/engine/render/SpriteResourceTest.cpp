#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace plimo::test {
namespace {

using engine::Resources;
using engine::Sprite;
using engine::Texture;

class SpriteResourceTest : public EngineTest {};

TEST_F(SpriteResourceTest, BakedSpriteReadsItsSidecarAndStaysOneObject) {
    StartEngine(DefaultOptions());
    // 585 x 1266 pixels at 45 per unit, centred.
    std::shared_ptr<Sprite> sky = Resources::Load<Sprite>("PlimoLeap/Climb/backdrop");
    ASSERT_TRUE(sky);
    EXPECT_FLOAT_EQ(sky->PixelsPerUnit(), 45);
    EXPECT_NEAR(sky->Size().x, 13, 1e-4f);
    EXPECT_NEAR(sky->Size().y, 28.133333f, 1e-4f);
    EXPECT_EQ(sky->Pivot(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sky->Name(), "backdrop");
    EXPECT_EQ(Resources::Load<Sprite>("PlimoLeap/Climb/backdrop"), sky);
    EXPECT_EQ(Resources::Load<Texture>("PlimoLeap/Climb/backdrop"), sky->GetTexture());

    // Pivot and border from the sidecar: the floor hangs from its top edge, 130 px border.
    std::shared_ptr<Sprite> ground = Resources::Load<Sprite>("PlimoLeap/Climb/ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->Pivot(), engine::Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(ground->GetBorder().top, 130);
    EXPECT_NEAR(ground->Bounds().yMax(), 0, 1e-5f);
    EXPECT_NEAR(ground->Bounds().yMin(), -4, 1e-4f);

    // The weak handle tells when nothing holds it any more.
    std::weak_ptr<Sprite> weak = sky;
    sky.reset();
    Resources::ClearCache();
    EXPECT_TRUE(weak.expired());
}

TEST_F(SpriteResourceTest, MissingUnreadableOrOddlyDescribedImagesNeverCrash) {
    TempDir dir;
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.Path() / name, std::ios::binary) << bytes;
    };
    write("broken.png", "not a png at all");
    engine::Image tiny(2, 2);
    tiny.Set(0, 0, {255, 0, 0, 255});
    ASSERT_TRUE(tiny.SavePng(dir.Path() / "plain.png"));
    ASSERT_TRUE(tiny.SavePng(dir.Path() / "odd.png"));
    write("odd.sprite.json", R"({"ppu": -3, "pivot": [0, "x"], "border": 7})");
    ASSERT_TRUE(tiny.SavePng(dir.Path() / "notjson.png"));
    write("notjson.sprite.json", "{ nope");

    engine::EngineOptions options = DefaultOptions();
    options.resourcesDir = dir.Path();
    StartEngine(options);
    engine::LogCapture log;
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(Resources::Load<Sprite>("absent"));
        EXPECT_FALSE(Resources::Load<Sprite>("broken"));
    }
    EXPECT_EQ(log.Count("absent"), 1);
    EXPECT_EQ(log.Count("broken"), 1);
    // Art that may be left out is not reported when absent, but a broken file still is.
    EXPECT_FALSE(Resources::LoadOptional<Sprite>("left-out"));
    EXPECT_EQ(log.Count("left-out"), 0);
    write("broken-optional.png", "not a png either");
    EXPECT_FALSE(Resources::LoadOptional<Sprite>("broken-optional"));
    EXPECT_EQ(log.Count("broken-optional"), 1);

    // No sidecar: 100 pixels per unit, centred, no border; bottom-left origin kept.
    std::shared_ptr<Sprite> plain = Resources::Load<Sprite>("plain");
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->PixelsPerUnit(), 100);
    EXPECT_EQ(plain->GetBorder(), Sprite::Border{});
    EXPECT_EQ(plain->GetTexture()->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));

    // Bad fields fall back to their defaults, the good ones count, and it is reported.
    std::shared_ptr<Sprite> odd = Resources::Load<Sprite>("odd");
    ASSERT_TRUE(odd);
    EXPECT_FLOAT_EQ(odd->PixelsPerUnit(), 100);
    EXPECT_FLOAT_EQ(odd->Pivot().x, 0);
    EXPECT_FLOAT_EQ(odd->Pivot().y, 0.5f);
    EXPECT_EQ(log.Count("'odd'"), 1);
    EXPECT_TRUE(Resources::Load<Sprite>("notjson"));
    EXPECT_EQ(log.Count("'notjson'"), 1);
}

TEST_F(SpriteResourceTest, SpritesCutFromRunTimeTextures) {
    auto texture = Texture::Create(512, 128);
    // An atlas cell at 128 per unit, and a left-middle pivot bar.
    auto cell = Sprite::Create(texture, {128, 0, 128, 128}, {0.5f, 0.5f}, 128);
    EXPECT_EQ(cell->Bounds(), engine::Rect(-0.5f, -0.5f, 1, 1));
    EXPECT_EQ(cell->UvRect(), engine::Rect(0.25f, 0, 0.25f, 1));
    auto bar = Sprite::Create(texture, {0, 0, 64, 64}, {0, 0.5f}, 64);
    EXPECT_EQ(bar->Bounds(), engine::Rect(0, -0.5f, 1, 1));
    // Rectangles are kept inside the texture; no texture, no sprite.
    auto clamped = Sprite::Create(texture, {500, -10, 100, 100});
    EXPECT_EQ(clamped->TextureRect(), engine::Rect(500, 0, 12, 90));
    EXPECT_FALSE(Sprite::Create(nullptr, {0, 0, 1, 1}));
}

TEST_F(SpriteResourceTest, TexturePixelsUseBottomLeftOriginAndTrackChanges) {
    auto t = Texture::Create(4, 2, engine::FilterMode::Point, engine::WrapMode::Repeat);
    t->SetPixel(0, 0, {1, 0, 0, 1});
    EXPECT_EQ(t->Pixels().At(0, 0), (engine::Image::Pixel{255, 0, 0, 255}));
    // Stored rows run from the top, as PNG files and SDL keep them.
    EXPECT_EQ(t->Pixels().Rgba()[4 * 4], 255);
    t->SetPixel(9, 9, {1, 1, 1, 1});  // ignored
    uint64_t before = t->Version();
    t->Apply();
    EXPECT_GT(t->Version(), before);
    EXPECT_EQ(t->DirtyRegion(), (engine::RectInt{0, 1, 1, 1}));

    // Glyph coverage, rows given top first: the first row lands at the top of the region.
    const uint8_t coverage[] = {10, 20, 30, 40};
    t->SetCoverage({1, 0, 2, 2}, coverage);
    EXPECT_EQ(t->Pixels().At(1, 1), (engine::Image::Pixel{255, 255, 255, 10}));
    EXPECT_EQ(t->Pixels().At(2, 0), (engine::Image::Pixel{255, 255, 255, 40}));
    // A block shorter than its region fills only the rows it has.
    const uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};
    t->SetPixelsRgba({0, 0, 2, 2}, rgba);
    EXPECT_EQ(t->Pixels().At(1, 0), (engine::Image::Pixel{5, 6, 7, 8}));
    EXPECT_EQ(t->Pixels().At(0, 1), (engine::Image::Pixel{0, 0, 0, 0}));
}

}  // namespace
}  // namespace plimo::test
