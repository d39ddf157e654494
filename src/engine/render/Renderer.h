#pragma once

#include <functional>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

// Draws a frame: every enabled camera in depth order (clear, culling, sorting, batching by
// texture), then the screen-space overlays. Owned by the Window module; the static calls act on
// the running one and do nothing (or return empty) when there is none.
class Renderer {
  public:
    // Fills a draw list for this frame (screen pixels, origin bottom left).
    using OverlayFill = std::function<void(DrawList&)>;

    // Overlays run after all cameras, lower sort order first (ties: the order added). They stay
    // registered across engine restarts until removed. Returns a handle for RemoveOverlay.
    static int AddOverlay(int sortOrder, OverlayFill fill);
    static void RemoveOverlay(int handle);

    // The last drawn frame, rows from the top (empty without a renderer or before any frame).
    static Image CaptureScreen();
    // Turns the last submitted frame into pixels now, if that has not happened yet (a headless
    // frame is only rasterised when its picture is asked for).
    static void RasteriseFrame();
    static Renderer* Current();

    // Frames drawn so far by the running renderer.
    long long FramesDrawn() const { return framesDrawn_; }

    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

  protected:
    Renderer();
    virtual Image Capture() = 0;
    virtual void Rasterise() = 0;
    long long framesDrawn_ = 0;
};

}  // namespace engine
