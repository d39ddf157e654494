/*
 * Runs the engine through the render fixture and checks the pictures it yields, either as PNG
 * files read back with Image::Load or as an Image from Renderer::CaptureScreen. The first three
 * tests drive frames in this process, while the last one launches the game binary through the
 * shell and looks only at its exit status and the file it leaves. Files are read after StopEngine
 * or after the child process has ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/SceneManager.h"
#include "engine/render/Screen.h"
#include "run/GameLoop.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public RenderTest {};

TEST_F(ScreenshotTest, OptionsWriteTheLastFrameAndEveryNthFrame) {
    TempDir out;
    engine::EngineOptions o = DefaultOptions();
    o.withWindow = true;
    o.screenWidth = 60;
    o.screenHeight = 120;
    // The test creates neither "nested" nor "frames", so the engine has to make missing
    // directories before it writes.
    o.screenshot = out.Path() / "nested" / "last.png";
    o.screenshotEvery = 2;
    o.screenshotDir = out.Path() / "frames";
    StartEngine(o);
    engine::Camera* camera = nullptr;
    LoadScene([&] { camera = MakeCamera({0, 0, 1, 1}); });
    RunFrames(4);
    // Four frames are blue and the fifth is red, so the colour tells which frame a file holds:
    // last.png must be red, frame_000002.png must still be blue.
    camera->SetBackgroundColor({1, 0, 0, 1});
    RunFrames(1);
    StopEngine();

    EXPECT_TRUE(fs::exists(out.Path() / "frames" / "frame_000002.png"));
    EXPECT_TRUE(fs::exists(out.Path() / "frames" / "frame_000004.png"));
    EXPECT_FALSE(fs::exists(out.Path() / "frames" / "frame_000003.png"));
    std::optional<engine::Image> last = engine::Image::Load(o.screenshot);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Width(), 60);
    EXPECT_EQ(last->Height(), 120);
    EXPECT_EQ(last->At(30, 60), Rgb(255, 0, 0));
    std::optional<engine::Image> second =
        engine::Image::Load(out.Path() / "frames" / "frame_000002.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->At(30, 60), Rgb(0, 0, 255));
}

// A headless frame is only rasterised when its picture is asked for. The run scene (sprites of
// many textures, lines, the HUD's text) captured after some frames gives the same pixels as
// when every frame before it was rasterised too.
TEST_F(ScreenshotTest, AFrameRasterisedOnlyForItsPictureMatchesOneRasterisedEveryFrame) {
    constexpr int Frames = 150;
    // Both runs share the seed, the screen size and the frame at which play starts, so the extra
    // RasteriseFrame calls are the one difference between them.
    const auto Picture = [&](bool everyFrame) {
        engine::EngineOptions o = DefaultOptions();
        o.withWindow = o.withPhysics = true;
        o.screenWidth = 390;
        o.screenHeight = 844;
        o.seed = 5;
        StartEngine(o);
        engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
        engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
        engine::SceneManager::LoadNow(GameScenes::PlimoRun);
        for (int i = 0; i < Frames; ++i) {
            // Frames 0 to 39 show the scene before play starts; the remaining 110 run after
            // StartFromUi.
            if (i == 40) GameLoop::Current()->StartFromUi();
            RunFrames(1);
            if (everyFrame) engine::Renderer::RasteriseFrame();
        }
        engine::Image shot = engine::Renderer::CaptureScreen();
        StopEngine();
        return shot;
    };
    const engine::Image every = Picture(true);
    const engine::Image once = Picture(false);
    // Two empty pictures would compare equal, so this keeps the comparison below from passing on
    // nothing.
    ASSERT_FALSE(every.Empty());
    EXPECT_TRUE(every.Rgba() == once.Rgba());
}

TEST_F(ScreenshotTest, NoRendererMeansNoCaptureAndTheDefaultPhoneScreen) {
    StartEngine(DefaultOptions());
    EXPECT_TRUE(engine::Renderer::CaptureScreen().Empty());
    EXPECT_EQ(engine::Screen::Width(), 1170);
    EXPECT_EQ(engine::Screen::Height(), 2532);
    // No assertion follows: the frame just has to run through without a renderer.
    RunFrames(1);
}

// The shipped binary on a machine without a display: the first scene's picture.
TEST_F(ScreenshotTest, HeadlessGameWritesAPictureOfTheFirstScene) {
    TempDir out;
    fs::path png = out.Path() / "out.png";
    std::string command = std::string(PLIMO_GAME_BINARY) + " --headless --frames 3 --data-dir " +
                          out.Path().string() + " --screen 390x844 --screenshot " + png.string() +
                          " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::optional<engine::Image> picture = engine::Image::Load(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 390);
    EXPECT_EQ(picture->Height(), 844);
    // Something drawn, not the black of an empty frame.
    bool drawn = false;
    // A grid 20 pixels apart, at most 20 by 43 samples for 390x844, ends at the first pixel that
    // isn't black. Alpha is left out of the sum, so opaque black still counts as empty.
    for (int y = 0; y < picture->Height() && !drawn; y += 20) {
        for (int x = 0; x < picture->Width() && !drawn; x += 20) {
            engine::Image::Pixel p = picture->At(x, y);
            drawn = p.r + p.g + p.b > 0;
        }
    }
    EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace plimo::test
