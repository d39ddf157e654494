#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/SoftwareStretch.h"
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
//
// Drawing a frame happens in two halves: DrawFrame() culls, sorts and batches into a list of
// SDL calls (the submission), Rasterise() makes those calls. A window rasterises every frame; a
// headless run only the frames whose picture is asked for, which come out byte for byte the
// same, since every frame paints the whole picture afresh.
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
    void Rasterise() override;

  protected:
    Image Capture() override;

  private:
    struct Item {
        uint64_t key;
        unsigned long long sequence;
        uint32_t index;  // into Renderable::Live() and Records()
    };

    // One recorded SDL call.
    struct Op {
        enum class Kind : uint8_t { Clip, NoClip, Clear, Fill, Blend, Geometry };
        Kind kind;
        uint8_t r = 0, g = 0, b = 0, a = 0;
        RectInt rect{};  // SDL's coordinates (top left)
        const Texture* texture = nullptr;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // A camera batch as emitted, in world units: mapped to SDL pixels by `toPixels` and
        // fitted for SDL (PrepareBatch) only when rasterised, so a frame that is never drawn
        // into pixels does not pay for either.
        bool unprepared = false;
        Affine2D toPixels{};
    };

    void DrawCamera(Camera& camera);
    void Record(Op op) { ops_.push_back(op); }
    void RecordColor(Op::Kind kind, const Color& c, RectInt rect = {});
    // Records one SDL_RenderGeometry call over a copy of the given indices.
    void RecordGeometry(const Texture* texture, uint32_t firstVertex, uint32_t vertexCount,
                        const int* indices, size_t indexCount);
    // Records one call over lists already in the frame's (a camera batch when the map is given).
    void RecordBatch(const Texture* texture, uint32_t firstVertex, uint32_t vertexCount,
                     uint32_t firstIndex, uint32_t indexCount, const Affine2D* unpreparedToPixels);
    void RasteriseGeometry(const Op& op);
    uint32_t CopyVertices(const std::vector<Vertex>& vertices);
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
    // The camera batch being gathered: emitted straight into the frame's lists from these on.
    size_t batchFirstVertex_ = 0;
    size_t batchFirstIndex_ = 0;
    const Texture* batchTexture_ = nullptr;
    Affine2D batchToPixels_{};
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
    std::vector<Vertex> rasterVertices_;
    std::vector<int> rasterIndices_;

    // The submitted frame: its calls, their vertex and index lists, and the textures it draws
    // with, held until the frame is rasterised or the next one is submitted.
    std::vector<Op> ops_;
    std::vector<Vertex> frameVertices_;
    std::vector<int> frameIndices_;
    std::vector<std::shared_ptr<const Texture>> frameTextures_;
    bool rasterised_ = true;
    SoftwareGeometry softwareGeometry_;
    // Declared after the texture cache: its band texture goes before the renderer does.
    SoftwareStretch stretch_;
};

}  // namespace engine
