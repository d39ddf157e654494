#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The pixels of one band when a coverage texture goes over as RGBA.
constexpr int kBandPixels = 64 * 1024;

uint64_t gLiveOwner = 0;
uint64_t gNextOwner = 1;

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer), id_(gNextOwner++) {
    gLiveOwner = id_;
    // The software renderer's streaming textures are its plain pictures, which the stretcher
    // reads back; elsewhere streaming would cost a second copy of every picture.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Its new textures start as zero bytes, so pictures may wait cut down to what is not.
    PictureDecoder::KeepCutDown(software_);
}

TextureCache::~TextureCache() {
    // The SDL renderer frees its textures itself.
    if (gLiveOwner == id_) gLiveOwner = 0;
}

void TextureCache::Release(void* native, uint64_t owner) {
    if (native && owner != 0 && owner == gLiveOwner) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(native));
    }
}

SDL_Texture* TextureCache::Prepare(const Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return nullptr;
    auto* native =
        static_cast<SDL_Texture*>(texture.nativeOwner_ == id_ ? texture.native_ : nullptr);
    std::optional<RectInt> region = texture.applied_;
    bool fresh = false;
    if (!native) {
        fresh = true;
        native = SDL_CreateTexture(
            renderer_, SDL_PIXELFORMAT_RGBA32,
            software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!native) {
            Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        texture.native_ = native;
        texture.nativeOwner_ = id_;
        texture.uploadedVersion_ = 0;
        texture.uploadedLinear_ = texture.Filter() != FilterMode::Bilinear;  // forces the set below
        region = RectInt{0, 0, w, h};
    }
    bool linear = texture.Filter() == FilterMode::Bilinear;
    if (texture.uploadedLinear_ != linear) {
        SDL_SetTextureScaleMode(native, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        texture.uploadedLinear_ = linear;
    }
    if (texture.uploadedVersion_ != texture.Version() && region && !region->Empty()) {
        if (texture.HoldsCoverage()) {
            UploadCoverage(texture, native, *region);
        } else if (!UploadPixels(texture, native, *region, fresh)) {
            return nullptr;
        }
        // A file's picture is the renderer's to keep from now on.
        if (texture.FromFile() && *region == RectInt{0, 0, w, h}) texture.GiveBackPixels();
    }
    texture.uploadedVersion_ = texture.Version();
    texture.applied_.reset();
    return native;
}

void TextureCache::UploadCoverage(const Texture& texture, SDL_Texture* native,
                                  const RectInt& region) {
    // One byte a pixel on our side: the changed rows go over as RGBA, a band of them at a time
    // (a new atlas would otherwise be held twice over, once as RGBA).
    std::vector<uint8_t> rows;
    const int bandRows = std::max(1, kBandPixels / region.width);
    for (int y = region.y; y < region.yMax(); y += bandRows) {
        const RectInt band{region.x, y, region.width, std::min(bandRows, region.yMax() - y)};
        texture.CopyRgba(band, rows);
        const SDL_Rect rect{band.x, band.y, band.width, band.height};
        SDL_UpdateTexture(native, &rect, rows.data(), band.width * 4);
    }
}

bool TextureCache::UploadPixels(const Texture& texture, SDL_Texture* native, const RectInt& region,
                                bool fresh) {
    const int w = texture.Width(), h = texture.Height();
    if (texture.FromFile()) texture.RestorePixels();
    // A file's picture kept cut down is all zero bytes outside its part, and a new texture on
    // the software renderer starts as zero bytes: only the part goes over then.
    if (!(fresh && software_ && region == RectInt{0, 0, w, h})) texture.HoldWhole();
    if (const std::optional<RectInt> part = texture.heldPart_) {
        if (!part->Empty()) {
            const SDL_Rect rect{part->x, part->y, part->width, part->height};
            SDL_UpdateTexture(native, &rect, texture.image_.Rgba().data(), part->width * 4);
        }
        return true;
    }
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    const auto& rgba = texture.Pixels().Rgba();
    if (rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return false;
    const uint8_t* first = rgba.data() + (static_cast<size_t>(region.y) * static_cast<size_t>(w) +
                                          static_cast<size_t>(region.x)) *
                                             4;
    SDL_UpdateTexture(native, &rect, first, w * 4);
    return true;
}

}  // namespace engine
