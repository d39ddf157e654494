#pragma once

#include <memory>

#include "engine/EngineModule.h"
#include "engine/EngineOptions.h"
#include "engine/Vec2.h"

union SDL_Event;

namespace engine {

class SdlRenderer;

// The platform window (or, headless, an offscreen surface of the emulated screen size) and its
// renderer. Polls SDL's events once per frame, hands each to SdlEvents, and handles quitting,
// focus and app background/foreground itself. Keeps Screen's size and safe area up to date,
// draws every frame and writes the screenshots the options ask for.
//
// When a device size is emulated (--screen), the picture is drawn at that size and shown
// letterboxed in the window; mouse events then arrive in screen pixels (top-left origin, as SDL
// gives them), so flip y with Screen::Height(). Touch positions arrive normalised to the window:
// map them with WindowToScreen.
class Window : public EngineModule {
  public:
    explicit Window(const EngineOptions& options);
    ~Window() override;

    void BeginFrame() override;
    void Render() override;
    void Stopping() override;

    // A point normalised to the window (0..1, origin top left, as SDL's touch events give it)
    // in screen pixels (origin bottom left), allowing for the letterbox.
    static Vec2 WindowToScreen(Vec2 normalised);

  private:
    struct Native;
    void OpenWindow();
    void OpenOffscreen();
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenFromWindow();
    void WriteScreenshot(const std::filesystem::path& file);

    EngineOptions options_;
    std::unique_ptr<Native> native_;
    std::unique_ptr<SdlRenderer> renderer_;
    long long frame_ = 0;
};

}  // namespace engine
