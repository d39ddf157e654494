#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/Objects.h"
#include "engine/render/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/SortingLayers.h"

namespace plimo::test {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// World point -> pixel with the fixture's camera at the origin (10 pixels per unit).
int Px(float x) {
    return static_cast<int>(x * 10 + 50);
}
int Py(float y) {
    return static_cast<int>(y * 10 + 100);
}

// 8 x 4 pixels, point-filtered: the left half red, the right half green.
std::shared_ptr<engine::Texture> RedGreenHalves() {
    auto texture = engine::Texture::Create(8, 4, engine::FilterMode::Point);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 4; ++y)
            texture->SetPixel(x, y, x < 4 ? kRed : kGreen);
    }
    texture->Apply();
    return texture;
}

class RenderPipelineTest : public RenderTest {
  protected:
    void SetUp() override { StartRenderer(); }
};

struct SortCase {
    const char* name;
    int layerA, orderA;
    float zA;
    int layerB, orderB;
    float zB;
    bool bOnTop;
};

TEST_F(RenderPipelineTest, SortsByLayerThenOrderThenDepthThenCreation) {
    engine::SortingLayers::Define("Front", 5);
    const SortCase cases[] = {
        {"higher order on top", 0, 1, 0, 0, 2, 0, true},
        {"lower order below", 0, 3, 0, 0, 2, 0, false},
        {"sorting layer beats order", 5, -10, 0, 0, 50, 0, false},
        {"nearer (smaller z) on top at equal order", 0, 0, 1, 0, 0, -1, true},
        {"farther below at equal order", 0, 0, -1, 0, 0, 1, false},
        {"order beats depth", 0, 1, -5, 0, 0, 5, false},
        {"full tie: created later on top", 0, 0, 0, 0, 0, 0, true},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene([&] {
            MakeCamera();
            auto* a = Square(kRed, {0, 0, c.zA}, {2, 2}, c.orderA);
            a->SetSortingLayer(c.layerA);
            auto* b = Square(kGreen, {0, 0, c.zB}, {2, 2}, c.orderB);
            b->SetSortingLayer(c.layerB);
        });
        RunFrames(1);
        EXPECT_EQ(PixelAt(Px(0), Py(0)), c.bOnTop ? Rgb(0, 255, 0) : Rgb(255, 0, 0));
    }
}

TEST_F(RenderPipelineTest, CullingMaskDrawsOnlyItsLayersAndDisabledRenderersVanish) {
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* backdrop = nullptr;
    engine::SpriteRenderer* front = nullptr;
    LoadScene([&] {
        camera = MakeCamera();
        backdrop = Square(kBlue, {-2, 0, 0});
        backdrop->gameObject().SetLayer(engine::Layers::NameToLayer("Backdrop"));
        front = Square(kRed, {2, 0, 0});
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(-2), Py(0)), Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(Px(2), Py(0)), Rgb(255, 0, 0));

    camera->SetCullingMask(engine::Layers::GetMask({"Backdrop"}));
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(-2), Py(0)), Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(Px(2), Py(0)), Rgb(0, 0, 0));

    camera->SetCullingMask(engine::Layers::kEverything);
    backdrop->SetEnabled(false);
    front->gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(-2), Py(0)), Rgb(0, 0, 0));
    EXPECT_EQ(PixelAt(Px(2), Py(0)), Rgb(0, 0, 0));

    front->gameObject().SetActive(true);
    engine::Objects::DestroyImmediate(&backdrop->gameObject());
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(2), Py(0)), Rgb(255, 0, 0));
}

TEST_F(RenderPipelineTest, CamerasDrawInDepthOrderInsideTheirViewports) {
    LoadScene([&] {
        engine::Camera* left = MakeCamera(kRed);
        left->SetViewportRect({0, 0, 0.5f, 1});
        left->SetDepth(1);
        engine::Camera* right = MakeCamera(kBlue, "Untagged");
        right->SetViewportRect({0.5f, 0, 0.5f, 1});
        // Drawn first: the letterbox-style full clear the others paint over.
        engine::Camera* under = MakeCamera(kGreen, "Untagged");
        under->SetDepth(-10);
        under->SetCullingMask(engine::Layers::kNothing);
        // Keeps what is below and adds only its square.
        engine::Camera* overlay = MakeCamera(Color::White(), "Untagged");
        overlay->SetDepth(5);
        overlay->SetClearFlags(engine::CameraClear::Nothing);
        overlay->SetViewportRect({0, 0.9f, 1, 0.1f});
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(10, 50), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(90, 50), Rgb(0, 0, 255));
    // The top strip camera cleared nothing.
    EXPECT_EQ(PixelAt(10, 195), Rgb(255, 0, 0));
}

TEST_F(RenderPipelineTest, TransformsRotateScaleSkewAndFlip) {
    engine::SpriteRenderer* diamond = nullptr;
    LoadScene([&] {
        MakeCamera();
        // A 4-unit square turned 45 degrees: a diamond reaching 2.83 units along the axes.
        diamond = Square(kRed, {0, 0, 0}, {4, 4});
        diamond->transform().SetLocalRotation(45);
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(2.5f), Py(0)), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(Px(1.8f), Py(1.8f)), Rgb(0, 0, 0));

    // A non-uniformly scaled parent over a turned child: a tall rhombus (a skewed square).
    LoadScene([&] {
        MakeCamera();
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        parent->transform().SetLocalScale({1, 6});
        engine::SpriteRenderer* child = Square(kGreen, {0, 0, 0});
        child->transform().SetParent(&parent->transform(), false);
        child->transform().SetLocalRotation(45);
    });
    RunFrames(1);
    // Corners at (+-0.71, 0) and (0, +-4.24).
    EXPECT_EQ(PixelAt(Px(0), Py(3.8f)), Rgb(0, 255, 0));
    EXPECT_EQ(PixelAt(Px(0.5f), Py(0)), Rgb(0, 255, 0));
    EXPECT_EQ(PixelAt(Px(0.5f), Py(2.5f)), Rgb(0, 0, 0));
    EXPECT_EQ(PixelAt(Px(0), Py(4.6f)), Rgb(0, 0, 0));

    // Flipping mirrors the halves about the pivot.
    auto texture = RedGreenHalves();
    for (bool flip : {false, true}) {
        LoadScene([&] {
            MakeCamera();
            engine::SpriteRenderer* r = Square(Color::White(), {0, 0, 0});
            r->SetSprite(engine::Sprite::Create(texture, {0, 0, 8, 4}, {0.5f, 0.5f}, 2));
            r->SetFlipX(flip);
        });
        RunFrames(1);
        EXPECT_EQ(PixelAt(Px(-1), Py(0)), flip ? Rgb(0, 255, 0) : Rgb(255, 0, 0));
        EXPECT_EQ(PixelAt(Px(1), Py(0)), flip ? Rgb(255, 0, 0) : Rgb(0, 255, 0));
    }
}

// A sprite keeps its world box and corners between frames only while nothing changes them: a
// parent's move (culled off screen and back), another sprite and a flip each show at once.
TEST_F(RenderPipelineTest, ADrawnSpriteFollowsItsParentItsSpriteAndItsFlip) {
    engine::GameObject* parent = nullptr;
    engine::SpriteRenderer* r = nullptr;
    LoadScene([&] {
        MakeCamera();
        parent = engine::GameObject::Create("Parent");
        r = Square(kRed, {0, 0, 0});
        r->transform().SetParent(&parent->transform(), false);
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(255, 0, 0));
    parent->transform().SetPosition({30, 0, 0});
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(0, 0, 0));
    parent->transform().SetPosition({2, 0, 0});
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(2), Py(0)), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(0, 0, 0));

    // Four units wide now, from 0 to 4: red on the left, green on the right, then mirrored.
    r->SetColor(Color::White());
    r->SetSprite(engine::Sprite::Create(RedGreenHalves(), {0, 0, 8, 4}, {0.5f, 0.5f}, 2));
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0.5f), Py(0)), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(Px(3.5f), Py(0)), Rgb(0, 255, 0));
    r->SetFlipX(true);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0.5f), Py(0)), Rgb(0, 255, 0));
    EXPECT_EQ(PixelAt(Px(3.5f), Py(0)), Rgb(255, 0, 0));
}

// What a drawn sprite is sorted and culled by is kept between frames too: a new order, a new
// object layer and a new colour each show in the next frame.
TEST_F(RenderPipelineTest, ADrawnSpritesOrderLayerAndColourShowAtOnce) {
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* below = nullptr;
    LoadScene([&] {
        camera = MakeCamera();
        below = Square(kRed, {0, 0, 0}, {2, 2}, 0);
        Square(kGreen, {0, 0, 0}, {2, 2}, 1);
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(0, 255, 0));
    below->SetSortingOrder(2);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(255, 0, 0));
    below->SetColor(kBlue);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(0, 0, 255));
    camera->SetCullingMask(engine::Layers::Mask(engine::Layers::kDefault));
    below->gameObject().SetLayer(engine::Layers::kBackdrop);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(0, 255, 0));
}

TEST_F(RenderPipelineTest, ColourAlphaBlendsAndMeshTintMultiplies) {
    LoadScene([&] {
        MakeCamera();
        Square({1, 0, 0, 0.5f}, {-2, 0, 0});
        engine::GameObject* o = engine::GameObject::Create("Mesh");
        o->transform().SetPosition({2, 0, 0});
        auto* mesh = o->AddComponent<engine::MeshRenderer>();
        mesh->SetMesh(engine::Mesh::Quad({-1, -1, 2, 2}, {1, 1, 0, 1}));
        mesh->SetTint({1, 0.5f, 1, 1});
    });
    RunFrames(1);
    engine::Image::Pixel half = PixelAt(Px(-2), Py(0));
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    engine::Image::Pixel tinted = PixelAt(Px(2), Py(0));
    EXPECT_EQ(tinted.r, 255);
    EXPECT_NEAR(tinted.g, 128, 2);
    EXPECT_EQ(tinted.b, 0);
}

TEST_F(RenderPipelineTest, LinesHaveWidthRoundCapsAndClosedLoops) {
    engine::LineRenderer* line = nullptr;
    LoadScene([&] {
        MakeCamera();
        line = engine::GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
        const Vec2 points[] = {{-2, 0}, {2, 0}};
        line->SetPositions(points);
        line->SetWidth(1);
        line->SetColor(kRed);
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0.4f)), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(Px(0), Py(0.7f)), Rgb(0, 0, 0));
    EXPECT_EQ(PixelAt(Px(2.3f), Py(0)), Rgb(0, 0, 0));
    line->SetRoundCaps(true);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(2.3f), Py(0)), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(Px(-2.3f), Py(0)), Rgb(255, 0, 0));
    // The cap is round: the corner of its bounding square stays empty.
    EXPECT_EQ(PixelAt(Px(2.45f), Py(0.45f)), Rgb(0, 0, 0));

    // A local-space square loop on a moved object: the closing edge is drawn too.
    const Vec2 square[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    line->SetPositions(square);
    line->SetUseWorldSpace(false);
    line->SetLoop(true);
    line->SetWidth(0.4f);
    line->transform().SetPosition({1, 2, 0});
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(1), Py(3)), Rgb(255, 0, 0));  // top edge
    EXPECT_EQ(PixelAt(Px(1), Py(2)), Rgb(0, 0, 0));    // inside
    EXPECT_EQ(PixelAt(Px(1), Py(1)), Rgb(255, 0, 0));  // bottom edge
    EXPECT_EQ(PixelAt(Px(2), Py(2)), Rgb(255, 0, 0));  // right edge
    EXPECT_EQ(PixelAt(Px(0), Py(2)), Rgb(255, 0, 0));  // left edge: the closing one
}

TEST_F(RenderPipelineTest, EffectsRecolourTrianglesFromRendererProperties) {
    engine::SpriteRenderer* square = nullptr;
    LoadScene([&] {
        MakeCamera();
        square = Square(Color::White(), {0, 0, 0}, {4, 4});
        square->SetFloat("_SurfaceY", 0);
        // Corners below the surface line turn blue, the others red.
        square->SetEffect(
            [](const engine::Renderable& r, const engine::Camera&, engine::RenderGeometry& g) {
                float surface = r.GetFloat("_SurfaceY");
                for (engine::Vertex& v : g.Vertices())
                    v.SetColor(v.position.y < surface ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1});
            });
    });
    RunFrames(1);
    // Corner colours blend across the square.
    EXPECT_GT(PixelAt(Px(0), Py(1.9f)).r, 240);
    EXPECT_GT(PixelAt(Px(0), Py(-1.9f)).b, 240);
    square->SetFloat("_SurfaceY", 5);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(1.9f)), Rgb(0, 0, 255));

    // An effect that throws loses only that renderer's triangles for the frame.
    engine::LogCapture log;
    square->SetEffect([](const engine::Renderable&, const engine::Camera&,
                         engine::RenderGeometry&) { throw std::runtime_error("broken"); });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(0, 0, 0));
    EXPECT_GE(log.Count("broken"), 1);
}

TEST_F(RenderPipelineTest, TexturePixelsShowAfterApplyOnly) {
    auto texture = engine::Texture::Create(1, 1, engine::FilterMode::Point);
    texture->SetPixel(0, 0, kRed);
    texture->Apply();
    LoadScene([&] {
        MakeCamera();
        Square(Color::White(), {0, 0, 0})
            ->SetSprite(engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1));
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(255, 0, 0));
    texture->SetPixel(0, 0, kGreen);
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(255, 0, 0));
    texture->Apply();
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(0, 255, 0));
}

// A coverage texture keeps one byte a pixel and reaches the renderer as white with that alpha;
// a later write goes over alone, into its own place.
TEST_F(RenderPipelineTest, CoverageTexturesDrawWhiteWithTheirAlphaAndUploadWhatChanged) {
    auto texture = engine::Texture::CreateCoverage(2, 2, engine::FilterMode::Point);
    const uint8_t left[] = {255, 255};
    texture->SetCoverage({0, 0, 1, 2}, left);
    texture->Apply();
    LoadScene([&] {
        MakeCamera(kBlue);
        Square(Color::White(), {0, 0, 0}, {2, 2})
            ->SetSprite(engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 1));
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(-1.5f), Py(1.5f)), Rgb(255, 255, 255));
    EXPECT_EQ(PixelAt(Px(1.5f), Py(-1.5f)), Rgb(0, 0, 255));
    // The bottom right pixel only, half covered.
    const uint8_t half[] = {128};
    texture->SetCoverage({1, 0, 1, 1}, half);
    texture->Apply();
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(-1.5f), Py(-1.5f)), Rgb(255, 255, 255));
    EXPECT_EQ(PixelAt(Px(1.5f), Py(1.5f)), Rgb(0, 0, 255));
    const engine::Image::Pixel mixed = PixelAt(Px(1.5f), Py(-1.5f));
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 255, 2);
    EXPECT_TRUE(texture->HoldsCoverage());
    // Read back, it is an ordinary texture holding the same pixels.
    EXPECT_EQ(texture->Pixels().At(1, 0), (engine::Image::Pixel{255, 255, 255, 128}));
    EXPECT_FALSE(texture->HoldsCoverage());
}

// A file's texture lets its pixels go and takes them back: read again when drawn, or ahead of
// that in the background; let go while a scene loads, the load leaves it unread.
TEST_F(RenderPipelineTest, FileTexturesLetTheirPixelsGoAndReadThemAgain) {
    TempDir dir;
    engine::Image red(2, 2);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y)
            red.Set(x, y, {255, 0, 0, 255});
    }
    ASSERT_TRUE(red.SavePng(dir.Path() / "red.png"));
    std::shared_ptr<engine::Texture> texture;
    {
        engine::PictureDecoder::Batch batch;
        texture = engine::ResourceLoader<engine::Texture>::Load(dir.Path() / "red.png", "red");
        ASSERT_NE(texture, nullptr);
        texture->Unload();
    }
    EXPECT_FALSE(texture->Loaded());
    LoadScene([&] {
        MakeCamera(kBlue);
        Square(Color::White(), {0, 0, 0})
            ->SetSprite(engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 2));
    });
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(255, 0, 0));
    EXPECT_TRUE(texture->Loaded());

    texture->Unload();
    EXPECT_FALSE(texture->Loaded());
    texture->LoadAhead();
    for (int i = 0; i < 500 && !texture->Loaded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(texture->Loaded());
    RunFrames(1);
    EXPECT_EQ(PixelAt(Px(0), Py(0)), Rgb(255, 0, 0));
}

TEST_F(RenderPipelineTest, RepeatingTexturesTileAndClampedOnesStretchTheirEdge) {
    // The mesh shows the texture twice across.
    auto texture = RedGreenHalves();
    engine::MeshRenderer* mesh = nullptr;
    LoadScene([&] {
        MakeCamera();
        mesh = engine::GameObject::Create("Tiles")->AddComponent<engine::MeshRenderer>();
        auto quad = engine::Mesh::Quad({-2, -1, 4, 2});
        for (auto& corner : quad->Corners())
            corner.uv.x *= 2;
        mesh->SetMesh(quad);
        mesh->SetTexture(texture);
    });
    const float centres[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (engine::WrapMode wrap : {engine::WrapMode::Repeat, engine::WrapMode::Clamp}) {
        texture->SetWrap(wrap);
        RunFrames(1);
        for (int i = 0; i < 4; ++i) {
            bool red = wrap == engine::WrapMode::Repeat ? i % 2 == 0 : i == 0;
            EXPECT_EQ(PixelAt(Px(centres[i]), Py(0)), red ? Rgb(255, 0, 0) : Rgb(0, 255, 0))
                << (wrap == engine::WrapMode::Repeat ? "repeat " : "clamp ") << i;
        }
    }
}

TEST_F(RenderPipelineTest, BeforeRenderRunsPerCameraInDepthOrderAndSeesThisFrame) {
    std::vector<float> depths;
    engine::SpriteRenderer* square = nullptr;
    LoadScene([&] {
        MakeCamera()->SetDepth(3);
        MakeCamera(Color::Black(), "Untagged")->SetDepth(-1);
        square = Square(kRed, {-3, 0, 0});
    });
    auto handle = engine::Camera::BeforeRender().Add([&](engine::Camera& camera) {
        depths.push_back(camera.Depth());
        square->transform().SetPosition({3, 0, 0});
    });
    RunFrames(1);
    engine::Camera::BeforeRender().Remove(handle);
    EXPECT_EQ(depths, (std::vector<float>{-1, 3}));
    EXPECT_EQ(PixelAt(Px(3), Py(0)), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(Px(-3), Py(0)), Rgb(0, 0, 0));
}

TEST_F(RenderPipelineTest, OverlaysDrawAfterCamerasInOrderAndClip) {
    LoadScene([&] {
        MakeCamera(kBlue);
        Square(kRed, {0, 0, 0}, {100, 100});
    });
    int second = engine::Renderer::AddOverlay(2, [](engine::DrawList& list) {
        list.AddRect({0, 0, 100, 100}, kGreen, engine::RectInt{0, 0, 50, 200});
    });
    int first = engine::Renderer::AddOverlay(1, [](engine::DrawList& list) {
        list.AddRect({0, 0, 100, 100}, Color::White());
    });
    RunFrames(1);
    engine::Renderer::RemoveOverlay(first);
    engine::Renderer::RemoveOverlay(second);
    EXPECT_EQ(PixelAt(20, 20), Rgb(0, 255, 0));      // inside the clip: the later overlay
    EXPECT_EQ(PixelAt(70, 20), Rgb(255, 255, 255));  // clipped away: the earlier one
    EXPECT_EQ(PixelAt(70, 150), Rgb(255, 0, 0));     // no overlay: the world
    RunFrames(1);
    EXPECT_EQ(PixelAt(20, 20), Rgb(255, 0, 0));
}

}  // namespace
}  // namespace plimo::test
