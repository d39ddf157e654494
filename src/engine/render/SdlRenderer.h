#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Vertex.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderable;
class Texture;

// The renderer over SDL_Renderer: draws the frame into the screen-sized picture (the offscreen
// surface, or a target texture that the window shows letterboxed), batching consecutive
// triangles that share a texture and a clip into one SDL_RenderGeometry call.
class SdlRenderer final : public Renderer {
  public:
    // With a window, the frame goes to a target texture of the screen size; without (a software
    // renderer on a surface), straight to the surface.
    SdlRenderer(SDL_Renderer* renderer, bool toTargetTexture);
    ~SdlRenderer() override;

    // Follows Screen's size (remakes the target texture when it changed).
    void SyncSize();
    void DrawFrame();
    // Shows the frame in the window (nothing offscreen).
    void Present();

  protected:
    Image Capture() override;

  private:
    struct Item {
        uint64_t key;
        unsigned long long sequence;
        Renderable* renderer;
    };

    void DrawCamera(Camera& camera);
    void DrawOverlays();
    void Flush();
    void SetClip(const RectInt* clip);
    void SelectTarget();
    // Rewrites a batch into what SDL draws right: texture coordinates fitted into 0..1 and, on
    // the software rasteriser, triangles split small enough. True when coordinates were fitted;
    // the vertex list is then pinned once all of its batches are done.
    bool PrepareBatch(std::vector<Vertex>& vertices, std::vector<int>& indices,
                      const Texture* texture);

    SDL_Renderer* renderer_;
    bool toTarget_;
    bool software_ = false;
    SDL_Texture* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    TextureCache textures_;

    // Per-frame scratch, kept between frames so drawing does not allocate once warmed up.
    std::vector<Camera*> cameraScratch_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    const Texture* batchTexture_ = nullptr;
    DrawList overlay_;
    std::vector<Vertex> overlayVertices_;
    std::vector<int> overlayIndices_;
    struct Run {
        uint32_t first;
        uint32_t count;
    };
    std::vector<Run> overlayRuns_;  // per command, into overlayDrawIndices_
    std::vector<int> overlayDrawIndices_;
    std::vector<int> commandIndices_;
    std::vector<int> splitScratch_;
};

}  // namespace engine
