#include "engine/render/SoftwareStretch.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/TriangleChecks.h"

namespace engine {
namespace {

using namespace triangle_checks;

// SDL's bilinear scaler works in 16.16 fixed point and weighs texels in 1/128ths.
constexpr int kOne = 128;
constexpr int kLargestScaled = 65535;  // larger copies SDL refuses to scale
constexpr int kLargestSource = 32767;  // keeps the 16.16 step inside an int

// How the scaler walks one axis: destination pixel i samples source position
// start + i * step; pixels before the first texel's centre repeat it, those past the last
// pair of texels repeat the last texel.
struct Axis {
    int source = 0;
    int step = 0;
    int64_t start = 0;
    int scaled = 0;
    int before = 0;  // leading pixels that repeat the first texel
    int after = 0;   // trailing pixels that repeat the last one

    Axis(int sourceCount, int scaledCount) : source(sourceCount), scaled(scaledCount) {
        step = (sourceCount << 16) / scaledCount;
        // The first pixel's centre (half a pixel) in source units, rounded as SDL rounds it,
        // less half a texel.
        start = ((int64_t{step} * 0x8000 + 0x8000) >> 16) - 0x8000;
        int64_t at = start;
        for (int i = 0; i < scaledCount; ++i, at += step) {
            if (at < 0) {
                ++before;
            } else if ((at >> 16) > sourceCount - 2) {
                ++after;
            }
        }
    }

    // The first of the two texels pixel i blends and the weight of the second (0..128), for a
    // column (at the far end SDL takes all of the last texel through the pair before it).
    void Column(int i, int& index, int& weight) const {
        if (i < before) {
            index = 0;
            weight = 0;
        } else if (i > scaled - 1 - after) {
            index = source - 2;
            weight = kOne;
        } else {
            const int64_t at = start + int64_t{i} * step;
            index = static_cast<int>(at >> 16);
            weight = static_cast<int>((at >> 9) & (kOne - 1));
        }
    }

    // The same for a row, where SDL holds the end texel with no weight on a second one.
    void Row(int i, int& index, int& next, int& weight) const {
        if (i < before || i > scaled - 1 - after) {
            index = next = i < before ? 0 : source - 1;
            weight = 0;
        } else {
            Column(i, index, weight);
            next = index + 1;
        }
    }
};

bool Inside(const SDL_Rect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

}  // namespace

SoftwareStretch::SoftwareStretch(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits) {}

SoftwareStretch::~SoftwareStretch() {
    if (band_) SDL_DestroyTexture(band_);
}

bool SoftwareStretch::Stretchable(SDL_Texture* texture) const {
    Uint32 format = 0;
    int access = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    return SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 &&
           format == SDL_PIXELFORMAT_RGBA32 && access == SDL_TEXTUREACCESS_STREAMING &&
           SDL_GetTextureScaleMode(texture, &mode) == 0 && mode == SDL_ScaleModeLinear;
}

bool SoftwareStretch::PlanCopy(SDL_Texture* texture, const Vertex* vertices, const int* t,
                               const int* before, Plan& plan) const {
    // Triangles (a, b, c), (a, c, d) from the top-left corner a to the bottom-right corner c,
    // which SDL takes for one rectangle: the first shares too little with the triangle before
    // it to be taken with that one instead.
    if (t[3] != t[0] || t[4] != t[2]) return false;
    if (before && SharedCorners(before, t) >= 2) return false;
    const Vertex& a = vertices[t[0]];
    const Vertex& b = vertices[t[1]];
    const Vertex& c = vertices[t[2]];
    const Vertex& d = vertices[t[5]];
    const bool upright = a.position.y == b.position.y && b.position.x == c.position.x &&
                         c.position.y == d.position.y && d.position.x == a.position.x &&
                         a.position.x < c.position.x && a.position.y < c.position.y;
    const bool straight = b.uv.x == c.uv.x && b.uv.y == a.uv.y && d.uv.x == a.uv.x &&
                          d.uv.y == c.uv.y && a.uv.x < c.uv.x && a.uv.y < c.uv.y &&
                          InUnitRange(a.uv) && InUnitRange(c.uv);
    if (!upright || !straight || !SameColour(a, b) || !SameColour(a, c) || !SameColour(a, d))
        return false;

    // The rectangles as SDL works them out: texels cut to whole ones, then the target
    // rectangle cut to whole pixels once the renderer's scale (one) has been applied.
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    SDL_Rect s;
    s.x = static_cast<int>(a.uv.x * static_cast<float>(texW));
    s.y = static_cast<int>(a.uv.y * static_cast<float>(texH));
    s.w = static_cast<int>(c.uv.x * static_cast<float>(texW) - static_cast<float>(s.x));
    s.h = static_cast<int>(c.uv.y * static_cast<float>(texH) - static_cast<float>(s.y));
    if (s.w < 2 || s.h < 2 || s.w > kLargestSource || s.h > kLargestSource ||
        !Inside(s, texW, texH))
        return false;

    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    int width = 0, height = 0;
    if (scaleX != 1.f || scaleY != 1.f || viewport.x != 0 || viewport.y != 0 ||
        SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
        return false;
    const SDL_FRect f{a.position.x, a.position.y, c.position.x - a.position.x,
                      c.position.y - a.position.y};
    const SDL_FRect view{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    if (!SDL_HasIntersectionF(&f, &view)) return false;
    const SDL_Rect dst{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                       static_cast<int>(f.h)};
    // Only scaled copies that leave the target go through the temporary.
    if (dst.w <= 0 || dst.h <= 0 || dst.w > kLargestScaled || dst.h > kLargestScaled) return false;
    if ((dst.w == s.w && dst.h == s.h) || Inside(dst, width, height)) return false;
    if (int64_t{dst.w} * dst.h < limits_.minTemporaryPixels) return false;

    SDL_Rect shown = Intersect(dst, {0, 0, width, height});
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        shown = Intersect(shown, clip);
    }
    plan.source = {s.x, s.y, s.w, s.h};
    plan.scaled = {dst.x, dst.y, dst.w, dst.h};
    plan.shown = {shown.x, shown.y, shown.w, shown.h};
    return true;
}

bool SoftwareStretch::EnsureBand(int width, int rows) {
    if (band_ && bandWidth_ >= width && bandRows_ >= rows) return true;
    if (band_) SDL_DestroyTexture(band_);
    bandWidth_ = std::max(bandWidth_, width);
    bandRows_ = std::max(bandRows_, rows);
    band_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                              bandWidth_, bandRows_);
    if (!band_) bandWidth_ = bandRows_ = 0;
    return band_ != nullptr;
}

bool SoftwareStretch::DrawBanded(SDL_Texture* texture, const Plan& plan, const Vertex& colour) {
    const Area& shown = plan.shown;
    if (shown.w <= 0 || shown.h <= 0) return true;  // nothing of it reaches the target
    const int rows = std::max(1, std::min(shown.h, limits_.bandPixels / shown.w));
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (!EnsureBand(shown.w, rows) || SDL_GetTextureBlendMode(texture, &blend) != 0) return false;
    void* sourcePixels = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(texture, nullptr, &sourcePixels, &sourcePitch) != 0) return false;
    const auto* source = static_cast<const uint8_t*>(sourcePixels) +
                         static_cast<ptrdiff_t>(plan.source.y) * sourcePitch + plan.source.x * 4;

    const Axis across(plan.source.w, plan.scaled.w);
    const Axis down(plan.source.h, plan.scaled.h);
    columnIndex_.resize(static_cast<size_t>(shown.w));
    columnWeight_.resize(static_cast<size_t>(shown.w));
    int first = plan.source.w, last = 0;
    for (int x = 0; x < shown.w; ++x) {
        int index = 0, weight = 0;
        across.Column(shown.x + x - plan.scaled.x, index, weight);
        columnIndex_[static_cast<size_t>(x)] = index;
        columnWeight_[static_cast<size_t>(x)] = weight;
        first = std::min(first, index);
        last = std::max(last, index + 1);
    }
    for (int& index : columnIndex_)
        index -= first;
    const int texels = last - first + 1;
    weighedRow_.resize(static_cast<size_t>(texels) * 4);

    SDL_SetTextureColorMod(band_, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(band_, colour.a);
    SDL_SetTextureBlendMode(band_, blend);
    bool drawn = true;
    for (int top = shown.y; top < shown.y + shown.h && drawn; top += rows) {
        const int count = std::min(rows, shown.y + shown.h - top);
        const SDL_Rect part{0, 0, shown.w, count};
        void* bandPixels = nullptr;
        int bandPitch = 0;
        if (SDL_LockTexture(band_, &part, &bandPixels, &bandPitch) != 0) {
            drawn = false;
            break;
        }
        for (int r = 0; r < count; ++r) {
            int index = 0, next = 0, weight = 0;
            down.Row(top + r - plan.scaled.y, index, next, weight);
            // Vertically first, kept at full precision as SDL keeps it.
            const uint8_t* upper = source + static_cast<ptrdiff_t>(index) * sourcePitch + first * 4;
            const uint8_t* lower = source + static_cast<ptrdiff_t>(next) * sourcePitch + first * 4;
            const int keep = kOne - weight;
            for (int k = 0; k < texels * 4; ++k)
                weighedRow_[static_cast<size_t>(k)] =
                    static_cast<uint16_t>(upper[k] * keep + lower[k] * weight);
            auto* out = static_cast<uint8_t*>(bandPixels) + static_cast<ptrdiff_t>(r) * bandPitch;
            for (int x = 0; x < shown.w; ++x) {
                const uint16_t* left = &weighedRow_[static_cast<size_t>(columnIndex_[x]) * 4];
                const int w1 = columnWeight_[static_cast<size_t>(x)], w0 = kOne - w1;
                for (int ch = 0; ch < 4; ++ch)
                    out[x * 4 + ch] =
                        static_cast<uint8_t>((left[ch] * w0 + left[ch + 4] * w1) >> 14);
            }
        }
        SDL_UnlockTexture(band_);
        const SDL_Rect to{shown.x, top, shown.w, count};
        drawn = SDL_RenderCopy(renderer_, band_, &part, &to) == 0;
    }
    SDL_UnlockTexture(texture);
    if (drawn) ++bandedCopies_;
    return drawn;
}

void SoftwareStretch::Draw(SDL_Texture* texture, const Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices);
    auto geometry = [&](int from, int to) {
        if (to > from)
            SDL_RenderGeometry(renderer_, texture, sdlVertices, vertexCount, indices + from,
                               to - from);
    };
    // A list SDL refuses as a whole is left to it whole.
    bool valid = texture && indexCount % 3 == 0 && Stretchable(texture);
    for (int i = 0; valid && i < indexCount; ++i)
        valid = indices[i] >= 0 && indices[i] < vertexCount;
    if (!valid) {
        geometry(0, indexCount);
        return;
    }
    int start = 0;
    for (int i = 0; i + 5 < indexCount; i += 3) {
        Plan plan;
        const int* before = i >= 3 ? indices + i - 3 : nullptr;
        if (!PlanCopy(texture, vertices, indices + i, before, plan)) continue;
        // SDL starts afresh after a rectangle, so the triangles around it may go in calls of
        // their own.
        geometry(start, i);
        if (!DrawBanded(texture, plan, vertices[indices[i]])) geometry(i, i + 6);
        start = i + 6;
        i += 3;
    }
    geometry(start, indexCount);
}

}  // namespace engine
