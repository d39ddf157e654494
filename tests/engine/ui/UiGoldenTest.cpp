/*
 * Draws a small fixed canvas in a real engine window, captures the screen and compares it with a
 * stored PNG. The fixture starts the engine at the capture size, Build fills the scene, and the
 * test runs two frames before it takes the picture. Compare then reduces both images to two
 * numbers, each checked against its own limit. The layout, the screen size and the reference
 * picture belong together, so a change to what is drawn calls for a new reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "RoundedPanel.h"
#include "UiFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace plimo::test {
namespace {

using engine::Color;
using engine::Vec2;

// 12 x 12 pixels: a 4-pixel light frame around a dark centre, borders 4 on every side.
std::shared_ptr<engine::Sprite> FrameSprite() {
    // The sprite's borders of 4 match the frame drawn here: pixels 0 to 3 and 8 to 11 are light on
    // each axis, which leaves a 4 x 4 dark centre to stretch when the image is sliced.
    auto texture = engine::Texture::Create(12, 12, engine::FilterMode::Point);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool frame = x < 4 || y < 4 || x >= 8 || y >= 8;
            texture->SetPixel(x, y, frame ? Color(1, 0.85f, 0.3f) : Color(0.35f, 0.2f, 0.1f));
        }
    }
    texture->Apply();
    return engine::Sprite::Create(texture, {0, 0, 12, 12}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
}

struct Difference {
    double mean = 0;      // mean channel difference, pixel by pixel
    double badShare = 0;  // pixels with no close match within one pixel around them
};

// Tolerant comparison: glyph edges may move by a pixel or blur a little when the renderer's
// sampling changes, so a pixel only counts as wrong when nothing within one pixel of it in the
// other image is close.
Difference Compare(const engine::Image& a, const engine::Image& b) {
    constexpr int kBadChannel = 48;
    auto channelDiff = [](engine::Image::Pixel p, engine::Image::Pixel q) {
        return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    };
    // Both images are walked by the size of `a`, so the caller checks sizes first.
    Difference d;
    size_t bad = 0, total = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            auto p = a.At(x, y), q = b.At(x, y);
            // The mean compares only pixels at the same position, so a glyph shifted by one pixel
            // still raises it, though it may add nothing to the bad count.
            d.mean += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    best = std::min(best, channelDiff(p, b.At(x + dx, y + dy)));
            }
            // The nearest match is judged by its worst channel: differences of 10, 50 and 0 give
            // 50, which is over 48 and counts as bad, while exactly 48 passes.
            bad += best > kBadChannel;
            ++total;
        }
    }
    d.mean /= static_cast<double>(total * 3);
    d.badShare = static_cast<double>(bad) / static_cast<double>(total);
    return d;
}

class UiGoldenTest : public UiTest {
  protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 200;

    // Replaces the base SetUp without calling it, so the screen is 240 x 200 from the start and
    // never takes the phone size.
    void SetUp() override {
        engine::EngineOptions o = DefaultOptions();
        o.withWindow = true;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        StartEngine(o);
    }

    // `bold` picks another font asset, not a style of the same font.
    static engine::UiText* Label(engine::GameObject* parent, const std::string& text, float x,
                                 float y, float w, float h, int size, bool bold = false) {
        auto* rt = Node("Label", parent, x, y, w, h);
        auto* t = rt->gameObject().AddComponent<engine::UiText>();
        t->SetFont(engine::Resources::Load<engine::Font>(bold ? "PlimoLeap/Figma/Bold"
                                                              : "PlimoLeap/Korean"));
        t->SetText(text);
        t->SetFontSize(size);
        t->SetAlignment(engine::TextAnchor::MiddleLeft);
        t->SetRaycastTarget(false);
        return t;
    }

    // A 240 x 200 screen at scale 2 (120 x 100 canvas units): Korean and English text, a
    // rounded panel masking an oversized child, a sliced frame, and a list scrolled by 15.
    static void Build() {
        engine::Canvas* canvas = MakeCanvas("Canvas", 0, 2);
        engine::GameObject* root = &canvas->gameObject();
        auto* bg = Node("Background", root, 0, 0, 120, 100);
        bg->gameObject().AddComponent<engine::UiImage>()->SetColor({0.12f, 0.14f, 0.3f});

        Label(root, "안녕하세요 플리모", 4, 2, 112, 16, 11);
        auto* english = Label(root, "Hello Leap!", 4, 17, 70, 14, 10, true);
        english->SetColor({1, 0.9f, 0.5f});
        english->gameObject().AddComponent<engine::Outline>()->SetEffectColor({0.4f, 0.1f, 0.2f});

        auto* panel = Node("Panel", root, 4, 34, 52, 36);
        auto* surface = panel->gameObject().AddComponent<RoundedPanel>();
        surface->SetColor({0.9f, 0.95f, 1});
        panel->gameObject().AddComponent<engine::Mask>();
        // Sticks out of the 52 x 36 panel by 10 on the left, 18 on the right and 12 below, so a
        // mask that stops clipping shows up in the picture.
        auto* inside = Node("Inside", &panel->gameObject(), -10, 18, 80, 30);
        inside->gameObject().AddComponent<engine::UiImage>()->SetColor({0.9f, 0.3f, 0.35f});

        auto* frame = Node("Frame", root, 4, 74, 52, 22);
        auto* sliced = frame->gameObject().AddComponent<engine::UiImage>();
        sliced->SetSprite(FrameSprite());
        sliced->SetType(engine::UiImage::Type::Sliced);

        auto* view = Node("List", root, 62, 34, 54, 62);
        view->gameObject().AddComponent<engine::UiImage>()->SetColor({0.2f, 0.22f, 0.4f});
        view->gameObject().AddComponent<engine::RectMask>();
        auto* content = Node("Rows", &view->gameObject(), 0, 0, 54, 100);
        for (int i = 0; i < 5; ++i) {
            auto* row = Node("Row", &content->gameObject(), 2, 2 + i * 20.f, 50, 18);
            row->gameObject().AddComponent<engine::UiImage>()->SetColor(
                i % 2 ? Color(0.3f, 0.6f, 0.4f) : Color(0.5f, 0.4f, 0.7f));
            Label(&row->gameObject(), "줄 " + std::to_string(i + 1), 4, 0, 46, 18, 9);
        }
        // Positive y moves the rows up, since Node negates its y. The first row then spans -13 to
        // 5 and is cut at the top, the fourth spans 47 to 65 and is cut at 62, and the fifth
        // starts at 67, out of view.
        content->SetAnchoredPosition({0, 15});
    }
};

TEST_F(UiGoldenTest, SmallCanvasMatchesTheReferenceScreenshot) {
    LoadScene([] { Build(); });
    RunFrames(2);
    engine::Image shot = engine::Renderer::CaptureScreen();
    ASSERT_EQ(shot.Width(), kWidth);
    ASSERT_EQ(shot.Height(), kHeight);

    std::filesystem::path reference =
        std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/engine/ui/golden/ui_canvas.png";
    std::filesystem::path actual =
        std::filesystem::temp_directory_path() / "plimo_ui_canvas_actual.png";
    // Saved before the comparison, so the path named in the failure messages already holds the
    // picture.
    shot.SavePng(actual);
    // With this variable set, the shot replaces the reference before it is loaded, so the run
    // compares the shot with its own saved copy.
    if (std::getenv("PLIMO_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(shot.SavePng(reference));
    }
    auto expected = engine::Image::Load(reference);
    ASSERT_TRUE(expected) << "no reference at " << reference << "; actual frame in " << actual;
    ASSERT_EQ(expected->Width(), kWidth);
    Difference d = Compare(shot, *expected);
    EXPECT_LT(d.mean, 6.0) << "actual frame in " << actual;
    // Of the 48,000 pixels, 479 may be bad; 480 is exactly 0.01 and fails.
    EXPECT_LT(d.badShare, 0.01) << "actual frame in " << actual;
}

}  // namespace
}  // namespace plimo::test
