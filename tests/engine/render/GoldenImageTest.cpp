/*
 * Renders one fixed scene offscreen and compares the captured picture with a stored PNG, allowing
 * small differences. The scene is built from small helpers that create an object, set its
 * transform and attach a renderer. The test then moves one sprite and expects the same comparison
 * to fail, which shows that the limits are not too loose. With PLIMO_UPDATE_GOLDEN set to 1 it
 * writes the stored picture instead and skips both comparisons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Mathf.h"
#include "engine/Resources.h"
#include "engine/render/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace plimo::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kGoldenWidth = 360;
constexpr int kGoldenHeight = 640;
// Tolerance for rasteriser differences: a pixel counts as different past this channel
// distance, and the picture matches while few pixels differ and the average stays small.
constexpr int kPixelTolerance = 24;
// At 360 x 640 there are 230400 pixels, so up to 1152 of them may differ.
constexpr double kMaxDifferentShare = 0.005;
// Catches a faint shift over the whole picture that no single pixel reveals: every channel off by
// 2 gives a share of 0 but a mean of 2, which fails.
constexpr double kMaxMeanDifference = 1.0;
constexpr int kHiddenLayer = 12;

const std::filesystem::path kGolden =
    std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/engine/render/golden/world_scene.png";

// Position, rotation and scale are local to `parent`; without a parent they are world values.
engine::SpriteRenderer* Art(const char* path, Vec3 position, float degrees, Vec2 scale, int order,
                            GameObject* parent = nullptr) {
    // The object takes the art path as its name, so both saws would share one. The scene renames
    // the saw that the test later looks up with Find.
    GameObject* o = GameObject::Create(path, parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(degrees);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Resources::Load<engine::Sprite>(path));
    r->SetSortingOrder(order);
    return r;
}

engine::LineRenderer* Line(std::vector<Vec2> points, float width, Color start, Color end,
                           int order) {
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions(points);
    line->SetWidth(width);
    line->SetStartColor(start);
    line->SetEndColor(end);
    line->SetSortingOrder(order);
    return line;
}

// A soft disc painted pixel by pixel, as the aim dots are.
std::shared_ptr<engine::Sprite> PaintedDot() {
    constexpr int kSize = 48;
    auto texture = engine::Texture::Create(kSize, kSize, engine::FilterMode::Bilinear);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance from the disc's centre, measured at the pixel's middle: 0 at the centre, 1
            // where the disc touches the texture's sides, and more than 1 in the corners.
            float d = std::hypot(x + 0.5f - kSize / 2.f, y + 0.5f - kSize / 2.f) / (kSize / 2.f);
            // Opaque up to d = 5/6, then fading to clear at d = 1. The clamp keeps the corners,
            // where 1 - d is negative, at 0.
            float alpha = std::clamp((1 - d) * 6, 0.f, 1.f);
            Color c = d > 0.7f ? Color{1, 0.95f, 0.85f, alpha} : Color{1, 0.45f, 0.6f, alpha};
            texture->SetPixel(x, y, c);
        }
    }
    // Pixels written with SetPixel are not drawn until Apply is called.
    texture->Apply();
    // 48 pixels at 96 per unit make a dot half a world unit wide.
    return engine::Sprite::Create(texture, {0, 0, kSize, kSize}, {0.5f, 0.5f}, 96);
}

// The test scene: a letterboxed main view (sky colour, art turned, stretched, mirrored and
// stacked by order and depth, lines with round caps, a loop, a tinted mesh, painted dots) and a
// picture-in-picture camera that alone shows the hidden layer.
void BuildScene() {
    engine::Layers::Define(kHiddenLayer, "GoldenHidden");

    GameObject* letterbox = GameObject::Create("Letterbox");
    auto* black = letterbox->AddComponent<engine::Camera>();
    black->SetDepth(-10);
    // This camera draws no objects. Its lowest depth makes it clear the whole screen first, which
    // leaves black bars where the main view does not reach.
    black->SetCullingMask(engine::Layers::kNothing);
    black->SetBackgroundColor(Color::Black());

    GameObject* main = GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
    main->transform().SetPosition({0, 0, -10});
    auto* camera = main->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    // Covers x from 36 to 324 of the 360 pixels. The 10 world units of height fill 640 pixels, so
    // a unit is 64 pixels and the view shows x from -2.25 to 2.25.
    camera->SetViewportRect({0.1f, 0, 0.8f, 1});
    camera->SetBackgroundColor(Color::ParseHtml("#8CCCFF").value());
    camera->SetCullingMask(engine::Layers::kEverything & ~engine::Layers::Mask(kHiddenLayer));

    GameObject* inset = GameObject::Create("Inset Camera");
    inset->transform().SetPosition({0, 2, -10});
    auto* small = inset->AddComponent<engine::Camera>();
    small->SetDepth(1);
    small->SetOrthographicSize(1.5f);
    // Spans x from 216 to 342, so it crosses the main view's right edge at 324 and also covers
    // part of the black bar.
    small->SetViewportRect({0.6f, 0.78f, 0.35f, 0.2f});
    small->SetBackgroundColor({0.2f, 0.15f, 0.3f, 1});
    small->SetCullingMask(engine::Layers::Mask(kHiddenLayer));

    Art("PlimoLeap/Climb/ground", {0, -2.5f, 2}, 0, {0.5f, 0.5f}, 0);
    // A cup turned 20 degrees and squashed, the plimo sitting behind its front layer.
    GameObject* cupRoot = GameObject::Create("Cup");
    cupRoot->transform().SetPosition({-0.6f, 0.4f, 0});
    cupRoot->transform().SetLocalRotation(20);
    Art("PlimoLeap/Climb/cup", {0, 0, 0}, 0, {0.7f, 0.5f}, 4, cupRoot);
    // Turned by -20 to cancel the cup's 20, so the plimo stands upright. Its order 6 lies between
    // the cup's 4 and the front layer's 11.
    Art("PlimoLeap/Climb/plimo_goggle", {0, 0.1f, 0}, -20, {1, 1}, 6, cupRoot);
    Art("PlimoLeap/Climb/cup_front", {0, 0, 0}, 0, {0.7f, 0.5f}, 11, cupRoot);
    // Same order: the nearer saw covers the farther one.
    Art("PlimoLeap/Climb/saw", {0.9f, -1.1f, 1}, 30, {1.4f, 1.4f}, 8)
        ->gameObject()
        .SetName("Big saw");
    Art("PlimoLeap/Climb/saw", {1.45f, -1.45f, -1}, 0, {1, 1}, 8)->SetColor({1, 0.6f, 0.6f, 0.8f});
    // Mirrored and turned under a stretched parent: a skewed macaron.
    GameObject* tilted = GameObject::Create("Tilted");
    tilted->transform().SetPosition({1.0f, 2.4f, 0});
    tilted->transform().SetLocalScale({1.8f, 0.8f});
    auto* rock = Art("PlimoLeap/Climb/rock", {0, 0, 0}, 35, {1, 1}, 6, tilted);
    rock->SetFlipX(true);
    // Placed at the inset camera's own x and y, so it shows in the middle of the small picture.
    auto* hidden = Art("PlimoLeap/Climb/ring", {0, 2, 0}, 0, {1, 1}, 1);
    hidden->gameObject().SetLayer(kHiddenLayer);

    Line({{-1.9f, 3.9f}, {-0.3f, 3.1f}}, 0.17f, {0.95f, 0.55f, 0.2f, 1}, {0.95f, 0.55f, 0.2f, 1}, 2)
        ->SetRoundCaps(true);
    // The same path again, thinner and one order higher: a white streak about 2 pixels wide on a
    // line of about 11.
    Line({{-1.9f, 3.9f}, {-0.3f, 3.1f}}, 0.03f, {1, 1, 1, 0.84f}, {1, 1, 1, 0.84f}, 3)
        ->SetRoundCaps(true);
    std::vector<Vec2> circle;
    // The last point stops one step short of the first, as SetLoop draws the closing edge.
    for (int i = 0; i < 28; ++i) {
        float a = 2 * engine::Mathf::PI * static_cast<float>(i) / 28;
        circle.push_back({0.8f * std::cos(a), 0.8f * std::sin(a)});
    }
    auto* loop = Line(circle, 0.16f, {0.93f, 0.91f, 0.84f, 1}, {0.93f, 0.91f, 0.84f, 1}, 4);
    loop->SetLoop(true);
    // Needed for the transform below to apply: the circle of radius 0.8 becomes an ellipse
    // reaching 1.04 across and 0.64 up.
    loop->SetUseWorldSpace(false);
    loop->transform().SetPosition({-1.05f, -1.3f, 0});
    loop->transform().SetLocalScale({1.3f, 0.8f});
    Line({{-1.9f, -3.6f}, {-0.8f, -3}, {0.5f, -3.8f}, {1.9f, -3.2f}}, 0.25f, {1, 0.3f, 0.4f, 1},
         {0.3f, 0.4f, 1, 0.6f}, 5);

    GameObject* meshObject = GameObject::Create("Mesh");
    meshObject->transform().SetPosition({1.45f, 0.7f, 0});
    meshObject->transform().SetLocalRotation(-15);
    auto* mesh = meshObject->AddComponent<engine::MeshRenderer>();
    auto quad = engine::Mesh::Quad({-0.5f, -0.3f, 1, 0.6f});
    quad->Corners()[0].color = {1, 0, 0, 1};
    quad->Corners()[2].color = {0, 0, 1, 1};
    mesh->SetMesh(quad);
    // The tint multiplies the corner colours, so the red corner ends as 0.84 red and the blue one
    // as 0.33 blue.
    mesh->SetTint({0.84f, 0.59f, 0.33f, 1});

    auto dot = PaintedDot();
    for (int i = 0; i < 6; ++i) {
        GameObject* o = GameObject::Create("PathDot");
        // i * (5 - i) runs 0, 4, 6, 6, 4, 0, so the dots form an arch from y = 1.2 up to 2.1 and
        // back, while their alpha falls from 1 to 0.4.
        o->transform().SetPosition({-1.9f + 0.4f * static_cast<float>(i),
                                    1.2f + 0.15f * static_cast<float>(i * (5 - i)), -1});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(dot);
        r->SetSortingOrder(30);
        r->SetColor({1, 1, 1, 1 - 0.12f * static_cast<float>(i)});
    }
}

// The defaults are the worst possible result, so a comparison that could not be made fails both
// limits.
struct Comparison {
    double differentShare = 1;
    double meanDifference = 255;
};

Comparison Compare(const engine::Image& a, const engine::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return {};
    long long different = 0;
    double sum = 0;
    const auto& pa = a.Rgba();
    const auto& pb = b.Rgba();
    for (size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        // Only red, green and blue are compared; alpha is passed over.
        for (size_t c = 0; c < 3; ++c) {
            int d = std::abs(int(pa[i + c]) - int(pb[i + c]));
            worst = std::max(worst, d);
            sum += d;
        }
        // A pixel counts once, by its worst channel, and a distance of exactly 24 still passes.
        different += worst > kPixelTolerance;
    }
    double pixels = static_cast<double>(pa.size() / 4);
    return {static_cast<double>(different) / pixels, sum / (pixels * 3)};
}

class GoldenImageTest : public RenderTest {};

TEST_F(GoldenImageTest, WorldSceneMatchesTheReferencePicture) {
    StartRenderer(kGoldenWidth, kGoldenHeight);
    LoadScene(BuildScene);
    RunFrames(2);
    engine::Image frame = engine::Renderer::CaptureScreen();
    ASSERT_EQ(frame.Width(), kGoldenWidth);

    const char* update = std::getenv("PLIMO_UPDATE_GOLDEN");
    if (update && *update == '1') {
        ASSERT_TRUE(frame.SavePng(kGolden));
        // The skip also ends the test here, so a run that writes the picture never compares
        // against it.
        GTEST_SKIP() << "wrote " << kGolden;
    }
    std::optional<engine::Image> golden = engine::Image::Load(kGolden);
    ASSERT_TRUE(golden) << "no reference picture at " << kGolden
                        << " (write it with PLIMO_UPDATE_GOLDEN=1)";
    Comparison c = Compare(frame, *golden);
    // ADD_FAILURE does not return, so the check of the moved sprite below still runs after a
    // mismatch. The picture goes to the temp directory, leaving the reference untouched.
    if (c.differentShare > kMaxDifferentShare || c.meanDifference > kMaxMeanDifference) {
        auto actual = std::filesystem::temp_directory_path() / "world_scene.actual.png";
        frame.SavePng(actual);
        ADD_FAILURE() << "picture differs: " << c.differentShare * 100 << "% of pixels, mean "
                      << c.meanDifference << "; this run's picture is " << actual;
    }

    // The comparison itself notices a small change: one sprite moved by a few pixels.
    engine::GameObject::Find("Big saw")->transform().SetPosition({0.6f, -0.8f, 1});
    // The new position is only drawn by another frame. The saw has moved 0.3 units each way, about
    // 19 pixels, which must change more than 1152 pixels.
    RunFrames(1);
    Comparison moved = Compare(engine::Renderer::CaptureScreen(), *golden);
    EXPECT_GT(moved.differentShare, kMaxDifferentShare);
}

}  // namespace
}  // namespace plimo::test
