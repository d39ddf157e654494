#pragma once

#include <cstdint>

#include "engine/render/RectInt.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// The renderer's copies of textures: made on first use, refreshed when the texture's applied
// version moves on. The copy belongs to the SDL renderer; once that is gone, stale copies are
// never touched again (each cache has its own owner id).
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture to draw with, up to date; null when it cannot be made.
    SDL_Texture* Prepare(const Texture& texture);

    // Called when a Texture dies.
    static void Release(void* native, uint64_t owner);

  private:
    static void UploadCoverage(const Texture& texture, SDL_Texture* native, const RectInt& region);
    // False when the texture's pixels are not there to upload.
    bool UploadPixels(const Texture& texture, SDL_Texture* native, const RectInt& region,
                      bool fresh);

    SDL_Renderer* renderer_;
    uint64_t id_;
    bool software_ = false;
};

}  // namespace engine
