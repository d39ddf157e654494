#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "UiFixture.h"
#include "engine/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/ui/UiImage.h"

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

}  // namespace
}  // namespace plimo::test
