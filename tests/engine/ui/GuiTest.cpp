#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "UiFixture.h"
#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMesh.h"

namespace plimo::test {
namespace {

// Draws a dark pad with a label, like the fallback HUD's pause button.
class PadHud final : public engine::GuiBehaviour {
  public:
    std::string label = "II";
    void OnGui() override {
        engine::Gui::Fill({10, 10, 80, 40}, {0.1f, 0.1f, 0.1f, 1});
        engine::Gui::Label({10, 10, 80, 40}, label, 24, {1, 1, 1, 1}, engine::FontStyle::Bold);
    }
};

class GuiTest : public UiTest {
  protected:
    void SetUp() override {
        engine::EngineOptions o = DefaultOptions();
        o.withWindow = true;
        o.screenWidth = 100;
        o.screenHeight = 100;
        StartEngine(o);
    }
    // Bright pixels inside the pad (GUI rect 10,10 80x40 = screen rows 50..90).
    static int BrightPixelsInPad() {
        engine::Image shot = engine::Renderer::CaptureScreen();
        int bright = 0;
        for (int y = 50; y < 90; ++y) {
            for (int x = 10; x < 90; ++x)
                bright += shot.At(x, y).r > 160;
        }
        return bright;
    }
};

TEST_F(GuiTest, PassDrawsFillsAndLabelsWithHangulAndSymbolsAboveTheCanvases) {
    PadHud* hud = nullptr;
    LoadScene([&] {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        // A white canvas image under the pad: the GUI must draw on top of it.
        Node("Under", canvas, 0, 0, 100, 100)->gameObject().AddComponent<engine::UiImage>();
        hud = engine::GameObject::Create("Hud")->AddComponent<PadHud>();
    });
    RunFrames(1);
    engine::Image shot = engine::Renderer::CaptureScreen();
    EXPECT_GT(shot.At(5, 5).r, 240) << "canvas visible outside the pad";
    EXPECT_LT(shot.At(12, 88).r, 40) << "pad filled at the GUI's top left (y down)";
    for (const char* text : {"II", "▶", "↑", "손 3"}) {
        hud->label = text;
        RunFrames(1);
        EXPECT_GT(BrightPixelsInPad(), 20) << text;
    }
    hud->label = "";
    RunFrames(1);
    EXPECT_EQ(BrightPixelsInPad(), 0);
}

// One label whose every argument a test can change between passes.
class OneLabel final : public engine::GuiBehaviour {
  public:
    engine::Rect rect{10, 20, 80, 30};
    std::string text = "높이 12";
    int size = 16;
    engine::Color color{1, 0.8f, 0.2f, 1};
    engine::FontStyle style = engine::FontStyle::Normal;
    void OnGui() override { engine::Gui::Label(rect, text, size, color, style); }
};

// The quads a label is drawn with when laid out afresh: middle centre in its rectangle,
// wrapped, moved to the screen (origin bottom left) and in its colour.
std::vector<engine::Vertex> FreshLayout(const OneLabel& l) {
    engine::TextSettings s;
    s.fontSize = l.size;
    s.fontStyle = l.style;
    s.color = l.color;
    s.alignment = engine::TextAnchor::MiddleCenter;
    s.verticalOverflow = engine::VerticalWrapMode::Overflow;
    s.richText = false;
    s.extents = l.rect.Size();
    s.pivot = {0, 0};
    engine::TextGenerator generator;
    generator.Populate(l.text, s);
    engine::UiMesh mesh;
    float bottom = static_cast<float>(engine::Screen::Height()) - l.rect.yMax();
    generator.AddQuadsTo(mesh, 1, {l.rect.x, bottom});
    return mesh.Vertices();
}

bool SameVertices(const std::vector<engine::Vertex>& a, const std::vector<engine::Vertex>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const engine::Vertex& p, const engine::Vertex& q) {
                          return p.position == q.position && p.uv == q.uv && p.r == q.r &&
                                 p.g == q.g && p.b == q.b && p.a == q.a;
                      });
}

// Labels are laid out once and drawn again from that layout: the quads are those of a fresh
// layout; moving or recolouring a label reuses its layout, while a new string, size, style or
// rectangle size lays it out again.
TEST_F(GuiTest, LabelsReuseTheirLayoutAndMatchAFreshOne) {
    OneLabel* label = nullptr;
    LoadScene([&] { label = engine::GameObject::Create("Hud")->AddComponent<OneLabel>(); });
    engine::DrawList list;
    auto pass = [&] {
        list.Clear();
        engine::Gui::RunPass(list);
        return list.Vertices();
    };
    pass();
    ASSERT_TRUE(SameVertices(pass(), FreshLayout(*label)));

    struct Change {
        const char* what;
        std::function<void(OneLabel&)> apply;
        bool laysOut;
    };
    const Change changes[] = {
        {"nothing", [](OneLabel&) {}, false},
        {"moved",
         [](OneLabel& l) {
             l.rect.x += 7;
             l.rect.y += 3;
         },
         false},
        {"recoloured",
         [](OneLabel& l) {
             l.color = {0.2f, 1, 0.4f, 0.5f};
         },
         false},
        {"new string", [](OneLabel& l) { l.text = "높이 13"; }, true},
        {"new size", [](OneLabel& l) { l.size = 22; }, true},
        {"bold", [](OneLabel& l) { l.style = engine::FontStyle::Bold; }, true},
        {"narrower", [](OneLabel& l) { l.rect.width = 30; }, true},
    };
    for (const Change& c : changes) {
        c.apply(*label);
        long long before = engine::Gui::LabelLayoutCount();
        std::vector<engine::Vertex> drawn = pass();
        EXPECT_EQ(engine::Gui::LabelLayoutCount() - before, c.laysOut ? 1 : 0) << c.what;
        EXPECT_TRUE(SameVertices(drawn, FreshLayout(*label))) << c.what;
    }
}

// A number that changes every frame keeps one layout, not one per value it has shown.
TEST_F(GuiTest, ChangingLabelsDoNotPileUpLayouts) {
    OneLabel* label = nullptr;
    LoadScene([&] { label = engine::GameObject::Create("Hud")->AddComponent<OneLabel>(); });
    engine::DrawList list;
    for (int frame = 0; frame < 200; ++frame) {
        label->text = "높이 " + std::to_string(frame);
        list.Clear();
        engine::Gui::RunPass(list);
    }
    EXPECT_EQ(engine::Gui::CachedLabelCount(), 1u);
}

}  // namespace
}  // namespace plimo::test
