/*
 * Opens the game's window with an SDL renderer, or an offscreen surface when running headless or
 * when the window cannot be had, and drives each frame through it. BeginFrame passes on SDL
 * events, Render draws, counts and presents a frame and may save it as a picture, and Stopping
 * writes the final screenshot. A null native_->window is what marks offscreen drawing for the rest
 * of the code.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// The window constructed last; WindowToScreen reads its size through this.
Window* gWindow = nullptr;

// Share of the display's usable area a fitted window may take.
constexpr float kFitWidth = 0.95f;
constexpr float kFitHeight = 0.9f;

}  // namespace

// Owns the SDL handles. The destructor lets the renderer go before the surface or window it draws
// into, and shuts video down last, only if it was started here.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless
    bool videoStarted = false;

    ~Native() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(const EngineOptions& options)
    : options_(options), native_(std::make_unique<Native>()) {
    gWindow = this;
    // The input layer keeps mouse and touch apart: no synthetic events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads the batching hint while creating a renderer, so it has to be set before the window
    // is opened.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!options_.headless) OpenWindow();
    // Each failure in OpenWindow leaves the renderer null, so this one test covers both headless
    // runs and a window that could not be opened.
    if (!native_->renderer) OpenOffscreen();
}

Window::~Window() {
    // renderer_ works on the SDL renderer held by native_, so it must be destroyed first.
    renderer_.reset();
    native_.reset();
    if (gWindow == this) gWindow = nullptr;
}

void Window::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display (") + SDL_GetError() + "); drawing offscreen instead");
        return;
    }
    native_->videoStarted = true;
    // The window is shaped after the emulated device or the portrait design frame.
    int baseW = options_.EmulatesScreen() ? options_.screenWidth : Screen::kDesignWidth;
    int baseH = options_.EmulatesScreen() ? options_.screenHeight : Screen::kDesignHeight;
    float scale = options_.windowScale;
    // A scale of zero or less means fit to the display. A 1000x2000 device on a usable area of
    // 1920x1000 gets min(1.824, 0.45) = 0.45, a window of 450x900.
    if (scale <= 0) {
        SDL_Rect usable{0, 0, baseW, baseH};
        // If the display's bounds cannot be read, the base size stands in for them and the scale
        // comes out as 0.9.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, baseW, baseH};
        scale = std::min(usable.w * kFitWidth / baseW, usable.h * kFitHeight / baseH);
    }
    int w = std::max(1, static_cast<int>(std::lround(baseW * scale)));
    int h = std::max(1, static_cast<int>(std::lround(baseH * scale)));
    native_->window = SDL_CreateWindow("Plimo Leap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!native_->window) {
        Log::Error(std::string("cannot open a window (") + SDL_GetError() +
                   "); drawing offscreen instead");
        return;
    }
    native_->renderer = SDL_CreateRenderer(
        native_->window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    // The second try settles for software drawing and does not ask for vsync.
    if (!native_->renderer) {
        native_->renderer = SDL_CreateRenderer(native_->window, -1,
                                               SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!native_->renderer) {
        Log::Error(std::string("cannot draw in the window (") + SDL_GetError() +
                   "); drawing offscreen instead");
        // The window must be cleared as well as destroyed: BeginFrame and Render would otherwise
        // take the offscreen fallback for a windowed run.
        SDL_DestroyWindow(native_->window);
        native_->window = nullptr;
        return;
    }
    // Needs the SDL renderer, and comes before the log line so that the screen size reported there
    // is the real one.
    UpdateScreenFromWindow();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(native_->renderer, &info) == 0) {
        Log::Info("window " + std::to_string(w) + "x" + std::to_string(h) + ", " + info.name +
                  " renderer, screen " + std::to_string(Screen::Width()) + "x" +
                  std::to_string(Screen::Height()));
    }
    renderer_ = std::make_unique<SdlRenderer>(native_->renderer, true);
}

void Window::OpenOffscreen() {
    int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    native_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (native_->surface) native_->renderer = SDL_CreateSoftwareRenderer(native_->surface);
    // Also reached when the surface could not be made. renderer_ then stays null, which makes
    // Render return at once while the application quits with a failure code.
    if (!native_->renderer) {
        Log::Error(std::string("cannot make the offscreen surface: ") + SDL_GetError());
        Application::Quit(kOutputFailedExitCode);
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(native_->renderer, false);
}

void Window::UpdateScreenFromWindow() {
    // An emulated device keeps its size; the picture is scaled into the window.
    if (options_.EmulatesScreen() || !native_->renderer) return;
    int w = 0, h = 0;
    // The output size is in pixels, which on a high-DPI display can exceed the window's own size:
    // a 450x900 window may give a 900x1800 screen.
    if (SDL_GetRendererOutputSize(native_->renderer, &w, &h) != 0) return;
    Screen::SetSize(w, h);
}

void Window::BeginFrame() {
    // Offscreen, no events are polled here.
    if (!native_->window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        SdlEvents::Dispatch(event);
        HandleEvent(event);
    }
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::NotifyFocus(false);
                    break;
                // SDL sends this for any change of size, whether made by the user or by a call.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenFromWindow();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void Window::Render() {
    if (!renderer_) return;
    renderer_->DrawFrame();
    ++frame_;
    // frame_ was just incremented, so counting starts at 1: with screenshotEvery at 30, frames 30,
    // 60 and so on are written.
    const bool everyNth = options_.screenshotEvery > 0 && !options_.screenshotDir.empty() &&
                          frame_ % options_.screenshotEvery == 0;
    // Offscreen, only a frame whose picture is written needs its pixels; the last one is drawn
    // at once while all it shows is still alive (a capture later draws it too).
    const bool last =
        !options_.screenshot.empty() &&
        (Application::QuitRequested() || (options_.frames >= 0 && frame_ >= options_.frames));
    if (native_->window || everyNth || last) renderer_->Rasterise();
    if (everyNth) {
        // Large enough for a 19-digit count together with the prefix, the extension and the
        // terminating zero.
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", frame_);
        WriteScreenshot(options_.screenshotDir / name);
    }
    renderer_->Present();
}

void Window::Stopping() {
    if (!options_.screenshot.empty()) WriteScreenshot(options_.screenshot);
}

// An empty capture only logs a warning, but a picture that cannot be saved ends the application
// with a failure code.
void Window::WriteScreenshot(const std::filesystem::path& file) {
    Image frame = Renderer::CaptureScreen();
    if (frame.Empty()) {
        Log::Warning("no frame drawn yet; " + file.string() + " not written");
        return;
    }
    std::error_code ec;
    // A bare file name has no folder to create. An error here is not reported, since SavePng's
    // result decides the outcome.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (frame.SavePng(file)) {
        Log::Info("wrote " + file.string());
    } else {
        Application::Quit(kOutputFailedExitCode);
    }
}

// Takes fractions of the window measured from its top left, and returns screen pixels from the
// bottom left.
Vec2 Window::WindowToScreen(Vec2 n) {
    float sw = static_cast<float>(Screen::Width()), sh = static_cast<float>(Screen::Height());
    int ww = 0, wh = 0;
    if (gWindow && gWindow->native_->window) SDL_GetWindowSize(gWindow->native_->window, &ww, &wh);
    // Offscreen, the screen is the whole picture.
    if (ww <= 0 || wh <= 0 || sw <= 0 || sh <= 0) return {n.x * sw, (1 - n.y) * sh};
    // The frame is shown as large as fits, centred.
    float scale = std::min(ww / sw, wh / sh);
    float ox = (ww - sw * scale) * 0.5f, oy = (wh - sh * scale) * 0.5f;
    // For a 1000x2000 screen in a 1000x1000 window, scale is 0.5, ox 250 and oy 0. The point (0.5,
    // 0.25) gives px = 500 and py = 500, returned as (500, 1500). Points in the side bars fall
    // outside the screen: n.x = 0 gives -500.
    float px = (n.x * ww - ox) / scale, py = (n.y * wh - oy) / scale;
    return {px, sh - py};
}

}  // namespace engine
