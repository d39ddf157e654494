#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Vertex.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// SDL 2.26's software renderer (headless runs, windows without a GPU) draws two triangles that
// make an upright rectangle as a copy of a texture rectangle, and a copy drawn larger or smaller
// than its texels that reaches past the edge of the target is first scaled whole into a
// temporary picture of its full size (a backdrop stretched past the sides of a tall phone's
// screen: 14.5 MB), which is then blended onto the target. Such copies of bilinear textures are
// drawn here a band of rows at a time instead, only over the part of the target they cover: each
// band's pixels are worked out as SDL's bilinear scaler works out the same pixels of the whole
// picture, and the band goes to SDL as an unscaled copy with the same colour, alpha and blend, so
// the target gets the same bytes while only a band is held. Every other triangle goes to
// SDL_RenderGeometry as before, in order.
//
// Reads the pixels of the textures it stretches through a lock, so those must be streaming ones
// (on the software renderer a streaming texture's lock is its own picture).
class SoftwareStretch {
  public:
    struct Limits {
        // Copies whose temporary would hold fewer pixels than this are left to SDL.
        int64_t minTemporaryPixels = 256 * 1024;
        // The pixels of one band.
        int bandPixels = 64 * 1024;
    };

    explicit SoftwareStretch(SDL_Renderer* renderer) : SoftwareStretch(renderer, Limits{}) {}
    SoftwareStretch(SDL_Renderer* renderer, Limits limits);
    ~SoftwareStretch();
    SoftwareStretch(const SoftwareStretch&) = delete;
    SoftwareStretch& operator=(const SoftwareStretch&) = delete;

    // Draws as SDL_RenderGeometry(renderer, texture, vertices, ...) would.
    void Draw(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
              int indexCount);

    // Copies drawn in bands so far.
    int BandedCopies() const { return bandedCopies_; }

  private:
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // One copy as SDL's scaler sees it: texture rectangle `source` scaled onto `scaled` (target
    // pixels), of which `shown` (inside `scaled`) can reach the target.
    struct Plan {
        Area source;
        Area scaled;
        Area shown;
    };

    // Whether SDL scales textures of this kind through its bilinear scaler into a picture of
    // their own format.
    bool Stretchable(SDL_Texture* texture) const;
    // The plan for triangles t[0..5] when SDL copies them through a large temporary.
    bool PlanCopy(SDL_Texture* texture, const Vertex* vertices, const int* t, const int* before,
                  Plan& plan) const;
    // False when the pixels could not be reached (nothing drawn then).
    bool DrawBanded(SDL_Texture* texture, const Plan& plan, const Vertex& colour);
    bool EnsureBand(int width, int rows);

    SDL_Renderer* renderer_;
    Limits limits_;
    SDL_Texture* band_ = nullptr;
    int bandWidth_ = 0;
    int bandRows_ = 0;
    int bandedCopies_ = 0;
    // Per copy: each shown column's first source column and weight of the next one (0..128),
    // and one source row's texels weighed vertically (four channels each).
    std::vector<int> columnIndex_;
    std::vector<int> columnWeight_;
    std::vector<uint16_t> weighedRow_;
};

}  // namespace engine
