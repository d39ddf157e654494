/*
 * Holds RGBA pixels in memory, reads them from picture files through SDL_image and writes them as
 * PNG. Load brings each decoded surface into one layout, four bytes per pixel without row padding,
 * which At, Set and SavePng rely on. To get there it either takes over the surface's buffer or
 * copies it row by row.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

// The buffer size is computed from the corrected width_ and height_, which works because both are
// declared before rgba_.
Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {}

Image::Pixel Image::At(int x, int y) const {
    if (!Contains(x, y)) return {};
    const uint8_t* p = rgba_.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Pixel px) {
    if (!Contains(x, y)) return;
    uint8_t* p = rgba_.data() + Offset(x, y);
    p[0] = px.r;
    p[1] = px.g;
    p[2] = px.b;
    p[3] = px.a;
}

std::optional<Image> Image::Load(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // Most pictures load as RGBA already; others are converted.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        // Conversion makes a new surface, so the loaded one is freed whether or not it succeeds;
        // the null check below catches a failure.
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width_ = rgba->w;
    image.height_ = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    const size_t size = row * static_cast<size_t>(rgba->h);
    // Taking over needs a surface that owns its pixels, requires no locking and has unpadded rows:
    // a width of 3 needs a pitch of exactly 12.
    if (!(rgba->flags & SDL_PREALLOC) && !SDL_MUSTLOCK(rgba) &&
        static_cast<size_t>(rgba->pitch) == row) {
        // The decoder's buffer is the picture, rows without padding: it is taken over, so the
        // picture is never held twice. The surface then leaves it alone when freed.
        PixelBytes::Release release = [](void* p) { SDL_free(p); };
        // Pixels from SDL's aligned allocator have to go back through its matching free function.
        if (rgba->flags & SDL_SIMD_ALIGNED) release = [](void* p) { SDL_SIMDFree(p); };
        image.rgba_ = PixelBytes(static_cast<uint8_t*>(rgba->pixels), size, release);
        // Without this flag SDL_FreeSurface would free pixels that the image now owns.
        rgba->flags |= SDL_PREALLOC;
    } else {
        image.rgba_ = PixelBytes(size);
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(image.rgba_.data() + static_cast<size_t>(y) * row,
                        src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    if (Empty()) {
        Log::Warning("no picture to write to " + file.string());
        return false;
    }
    // The surface borrows the image's pixels, so freeing it later leaves them alone. The cast is
    // there because SDL takes a non-const pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Warning("cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
