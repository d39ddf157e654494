/*
 * Draws in two stages: DrawFrame records a list of operations with their vertices and indices, and
 * Rasterise replays that list through SDL, at most once per recorded frame. Cameras are recorded
 * first, their renderers culled, sorted and batched by texture in world units, then the overlays,
 * already in pixels. Capture rasterises if needed and reads the pixels back. Present copies the
 * target texture to the window as it stands, so the frame has to be rasterised before it. Clip,
 * blend mode and render target are SDL state that carries over between steps, so the order of
 * recorded operations matters.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/OverlayRegistry.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/SoftwareStretch.h"
#include "engine/render/Texture.h"
#include "engine/render/UvFit.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

// Our vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// The cast to SDL_Vertex in RasteriseGeometry depends on these offsets, not just on equal sizes.
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

constexpr size_t kRecentTextures = 8;

// The pixels of a screen rectangle (origin bottom left) in SDL's top-left coordinates.
SDL_Rect ToSdl(const RectInt& r, int screenHeight) {
    // On a screen 844 high, a rectangle at y 100 with height 50 has its top at 150, so SDL's y is
    // 694.
    return {r.x, screenHeight - r.yMax(), r.width, r.height};
}

RectInt Round(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool toTargetTexture)
    : renderer_(renderer), toTarget_(toTargetTexture), textures_(renderer), stretch_(renderer) {
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, it is treated as not being the software one.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SyncSize();
}

SdlRenderer::~SdlRenderer() {
    if (target_) SDL_DestroyTexture(target_);
}

// Follows the screen size, with at least one pixel each way so that a texture can be created. If
// the target is wanted but missing, the early return is not taken, and creation is tried again on
// the next frame even at the same size.
void SdlRenderer::SyncSize() {
    int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    if (w == width_ && h == height_ && (target_ || !toTarget_)) return;
    width_ = w;
    height_ = h;
    if (!toTarget_) return;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
        Log::Error(std::string("cannot create the frame texture: ") + SDL_GetError());
    } else {
        // Smooth when the window shows the frame at another size.
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    }
    SDL_RenderSetLogicalSize(renderer_, w, h);
}

void SdlRenderer::SelectTarget() {
    if (toTarget_) SDL_SetRenderTarget(renderer_, target_);
}

// The rectangle comes in with its origin at the bottom left and is recorded in SDL's top-left
// coordinates, so Rasterise can use it unchanged.
void SdlRenderer::SetClip(const RectInt* clip) {
    if (!clip) {
        Record({Op::Kind::NoClip});
        return;
    }
    SDL_Rect r = ToSdl(*clip, height_);
    Record({.kind = Op::Kind::Clip, .rect = {r.x, r.y, r.w, r.h}});
}

void SdlRenderer::RecordColor(Op::Kind kind, const Color& c, RectInt rect) {
    Record({.kind = kind,
            .r = Color::ToByte(c.r),
            .g = Color::ToByte(c.g),
            .b = Color::ToByte(c.b),
            .a = Color::ToByte(c.a),
            .rect = rect});
}

uint32_t SdlRenderer::CopyVertices(const std::vector<Vertex>& vertices) {
    const auto first = static_cast<uint32_t>(frameVertices_.size());
    frameVertices_.insert(frameVertices_.end(), vertices.begin(), vertices.end());
    return first;
}

// Takes geometry that is ready for SDL: positions in pixels and indices counted from firstVertex.
// The null map tells RasteriseGeometry to pass it on as it is.
void SdlRenderer::RecordGeometry(const Texture* texture, uint32_t firstVertex, uint32_t vertexCount,
                                 const int* indices, size_t indexCount) {
    const auto firstIndex = static_cast<uint32_t>(frameIndices_.size());
    frameIndices_.insert(frameIndices_.end(), indices, indices + indexCount);
    RecordBatch(texture, firstVertex, vertexCount, firstIndex, static_cast<uint32_t>(indexCount),
                nullptr);
}

// With a map given, the batch is still in world units and its indices count from the start of the
// frame's vertex list; RasteriseGeometry converts both later. The map is copied into the operation
// because the next camera overwrites the member it points to.
void SdlRenderer::RecordBatch(const Texture* texture, uint32_t firstVertex, uint32_t vertexCount,
                              uint32_t firstIndex, uint32_t indexCount,
                              const Affine2D* unpreparedToPixels) {
    // Batches mostly alternate between a few textures: a look at the last few held ones saves
    // taking a reference for every batch.
    if (texture) {
        const size_t held = frameTextures_.size();
        bool found = false;
        // Looks at up to eight entries: with 20 held, i runs from 20 down to 13, which covers
        // entries 19 to 12. An older match is missed and the texture is held twice, which costs
        // one more reference.
        for (size_t i = held; i > 0 && i + kRecentTextures > held && !found; --i)
            found = frameTextures_[i - 1].get() == texture;
        // The operation stores a plain pointer, so this reference keeps the texture alive until
        // the replay, even if the game drops it in between.
        if (!found) frameTextures_.push_back(texture->shared_from_this());
    }
    Record({.kind = Op::Kind::Geometry,
            .texture = texture,
            .firstVertex = firstVertex,
            .vertexCount = vertexCount,
            .firstIndex = firstIndex,
            .indexCount = indexCount,
            .unprepared = unpreparedToPixels != nullptr,
            .toPixels = unpreparedToPixels ? *unpreparedToPixels : Affine2D{}});
}

void SdlRenderer::RasteriseGeometry(const Op& op) {
    SDL_Texture* native = op.texture ? textures_.Prepare(*op.texture) : nullptr;
    // A texture that cannot be prepared skips the batch; going on with null would draw it as solid
    // colour.
    if (op.texture && !native) return;
    const Vertex* vertices = frameVertices_.data() + op.firstVertex;
    const int* indices = frameIndices_.data() + op.firstIndex;
    size_t vertexCount = op.vertexCount, indexCount = op.indexCount;
    if (op.unprepared) {
        // Works on a copy, because preparation may change vertices and indices while later batches
        // still refer to the recorded lists by position.
        rasterVertices_.assign(vertices, vertices + vertexCount);
        for (Vertex& v : rasterVertices_) {
            v.position = op.toPixels.Apply(v.position);
            v.uv.y = 1.f - v.uv.y;
        }
        // Camera batches index the whole frame's list: made relative to the batch again.
        rasterIndices_.resize(indexCount);
        // For a batch starting at vertex 40, index 43 becomes 3, matching the copied range.
        for (size_t i = 0; i < indexCount; ++i)
            rasterIndices_[i] = indices[i] - static_cast<int>(op.firstVertex);
        if (PrepareBatch(rasterVertices_, rasterIndices_, op.texture)) UvFit::Pin(rasterVertices_);
        // Preparation can leave no triangles at all.
        if (rasterIndices_.empty()) return;
        vertices = rasterVertices_.data();
        indices = rasterIndices_.data();
        vertexCount = rasterVertices_.size();
        indexCount = rasterIndices_.size();
    }
    if (software_) {
        stretch_.Draw(native, vertices, static_cast<int>(vertexCount), indices,
                      static_cast<int>(indexCount));
        return;
    }
    SDL_RenderGeometry(renderer_, native, reinterpret_cast<const SDL_Vertex*>(vertices),
                       static_cast<int>(vertexCount), indices, static_cast<int>(indexCount));
}

// Replays the recorded operations in order. The flag makes further calls do nothing until
// DrawFrame records a new frame.
void SdlRenderer::Rasterise() {
    if (rasterised_) return;
    rasterised_ = true;
    SelectTarget();
    for (const Op& op : ops_) {
        switch (op.kind) {
            case Op::Kind::NoClip:
                SDL_RenderSetClipRect(renderer_, nullptr);
                break;
            case Op::Kind::Clip: {
                SDL_Rect r{op.rect.x, op.rect.y, op.rect.width, op.rect.height};
                SDL_RenderSetClipRect(renderer_, &r);
                break;
            }
            // Clear covers the whole target whatever the clip, while Fill paints its own
            // rectangle, so a camera's background stays within its view.
            case Op::Kind::Clear:
                // Without blending, the colour replaces what is there, alpha included.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
                SDL_RenderClear(renderer_);
                break;
            case Op::Kind::Fill: {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
                SDL_Rect r{op.rect.x, op.rect.y, op.rect.width, op.rect.height};
                SDL_RenderFillRect(renderer_, &r);
                break;
            }
            // Clear and Fill leave blending off, so it is switched on again before geometry
            // follows.
            case Op::Kind::Blend:
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                break;
            case Op::Kind::Geometry:
                RasteriseGeometry(op);
                break;
        }
    }
    // SDL may still hold queued draws; they are issued before the texture references are let go.
    SDL_RenderFlush(renderer_);
    frameTextures_.clear();
}

// Records a new frame and discards the previous one, whether or not it was rasterised. Little is
// drawn here: the pixels appear when Rasterise runs.
void SdlRenderer::DrawFrame() {
    SyncSize();
    ops_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    frameTextures_.clear();
    rasterised_ = false;
    // The clip left by the last replay would otherwise still apply to this frame.
    SetClip(nullptr);
    // Handlers of the before-render event may enable, disable or destroy cameras.
    Camera::AllCameras(cameraScratch_);
    // The plain pointers are turned into Refs, which can be tested after a handler has destroyed a
    // camera.
    cameras_.assign(cameraScratch_.begin(), cameraScratch_.end());
    // What no camera covers is black; skipped when the first camera clears the whole screen.
    const Camera* first = cameraScratch_.empty() ? nullptr : cameraScratch_.front();
    if (!first || first->ClearFlags() != CameraClear::SolidColor ||
        Round(first->PixelRect()) != RectInt{0, 0, width_, height_}) {
        RecordColor(Op::Kind::Clear, Color{0, 0, 0, 1});
    }
    for (const Ref<Camera>& ref : cameras_) {
        if (!ref || !ref->IsActiveAndEnabled()) continue;
        Camera::BeforeRender().Invoke(*ref);
        // Checked a second time, since the handler just invoked may have disabled or destroyed
        // this very camera.
        if (Camera* camera = ref.Get(); camera && camera->IsActiveAndEnabled()) DrawCamera(*camera);
    }
    DrawOverlays();
    SetClip(nullptr);
    ++framesDrawn_;
}

// Records one camera: its clip and background, then the visible renderers in drawing order.
// Neighbours with the same texture share a batch; textures A, A, B, A give three batches, because
// merging the last A would break the order.
void SdlRenderer::DrawCamera(Camera& camera) {
    RectInt pixels = RectInt::Intersect(Round(camera.PixelRect()), {0, 0, width_, height_});
    if (pixels.Empty()) return;
    SetClip(&pixels);
    if (camera.ClearFlags() == CameraClear::SolidColor) {
        SDL_Rect r = ToSdl(pixels, height_);
        RecordColor(Op::Kind::Fill, camera.BackgroundColor(), {r.x, r.y, r.w, r.h});
    }
    // Untextured triangles blend with the draw blend mode.
    Record({Op::Kind::Blend});

    // Visible renderers in drawing order, read from their records side by side.
    const uint32_t mask = camera.CullingMask();
    const Rect view = camera.WorldViewBounds();
    const std::vector<Renderable*>& live = Renderable::Live();
    std::vector<Renderable::Record>& records = Renderable::Records();
    items_.clear();
    // Records and live renderers share an index. Stale records are refreshed before the culling
    // test, which reads their bounds and layer mask.
    for (size_t i = 0; i < records.size(); ++i) {
        Renderable::Record& record = records[i];
        if (record.stale) live[i]->Refresh(record);
        if (!(record.layerMask & mask) || !record.bounds.Overlaps(view)) continue;
        items_.push_back({record.sortKey, record.sequence, static_cast<uint32_t>(i)});
    }
    // std::sort does not keep equal elements in order, so the creation sequence settles equal
    // keys.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });

    // World to SDL pixels (y down from the top) in one map.
    const Affine2D toScreen = camera.WorldToScreenMatrix();
    // The right-hand map applies first. The left one turns y into height_ - y: on a height of 844,
    // y 100 becomes 744.
    const Affine2D toSdl = Affine2D{1, 0, 0, -1, 0, static_cast<float>(height_)} * toScreen;
    // The determinant is the area scale, so its root is the length scale: 50 pixels per unit gives
    // 2500, and back to 50.
    const float pixelsPerUnit = std::sqrt(std::fabs(toScreen.Determinant()));
    batchFirstVertex_ = frameVertices_.size();
    batchFirstIndex_ = frameIndices_.size();
    batchTexture_ = nullptr;
    batchToPixels_ = toSdl;
    for (const Item& item : items_) {
        const Renderable::Record& record = records[item.index];
        // Closes the batch before anything of the new renderer is appended, so its triangles are
        // not drawn with the previous texture.
        if (record.texture != batchTexture_ && frameIndices_.size() > batchFirstIndex_) Flush();
        batchTexture_ = record.texture;
        if (record.quad) {
            // A sprite: its corners as they are, two triangles.
            const int first = static_cast<int>(frameVertices_.size());
            frameVertices_.insert(frameVertices_.end(), std::begin(record.corners),
                                  std::end(record.corners));
            const size_t at = frameIndices_.size();
            frameIndices_.resize(at + 6);
            int* quad = frameIndices_.data() + at;
            // With first = 40 the indices are 43, 42, 41 and 43, 41, 40.
            quad[0] = quad[3] = first + 3;
            quad[1] = first + 2;
            quad[2] = quad[4] = first + 1;
            quad[5] = first;
            continue;
        }
        const Renderable& r = *live[item.index];
        RenderGeometry geometry(frameVertices_, frameIndices_, pixelsPerUnit);
        r.Emit(geometry);
        if (const RenderEffect& effect = r.Effect()) {
            try {
                effect(r, camera, geometry);
            } catch (const std::exception& e) {
                Log::Error("render effect on '" + r.gameObject().Name() + "' failed: " + e.what());
                // Drops this renderer's triangles, which the effect may have left half changed;
                // earlier ones in the batch stay.
                geometry.Clear();
            }
        }
    }
    // The last batch has no texture change to close it, and must be recorded before the next
    // camera replaces batchToPixels_.
    Flush();
}

// Fits the texture coordinates and, for the software renderer, reworks the geometry as well. Both
// steps may change the lists passed in. A true result obliges the caller to run UvFit::Pin on the
// vertices once it has finished preparing them.
bool SdlRenderer::PrepareBatch(std::vector<Vertex>& vertices, std::vector<int>& indices,
                               const Texture* texture) {
    const bool fitted = texture && UvFit::Apply(vertices, indices, splitScratch_, *texture);
    if (software_) {
        // The texture's longer side sets the area limit; untextured triangles pass 0.
        const int extent = texture ? std::max(texture->Width(), texture->Height()) : 0;
        const Vec2 size = texture ? Vec2{static_cast<float>(texture->Width()),
                                         static_cast<float>(texture->Height())}
                                  : Vec2{};
        const bool glyphs = texture && texture->Name() == GlyphAtlas::kTextureName;
        softwareGeometry_.Prepare(vertices, indices, SoftwareGeometry::AreaLimit(extent),
                                  static_cast<float>(width_), static_cast<float>(height_), size,
                                  glyphs);
    }
    return fitted;
}

// Records what was appended since the batch began and starts the next batch at the end of both
// lists. Without indices nothing is recorded, and vertices left without triangles are skipped.
void SdlRenderer::Flush() {
    if (frameIndices_.size() > batchFirstIndex_) {
        RecordBatch(batchTexture_, static_cast<uint32_t>(batchFirstVertex_),
                    static_cast<uint32_t>(frameVertices_.size() - batchFirstVertex_),
                    static_cast<uint32_t>(batchFirstIndex_),
                    static_cast<uint32_t>(frameIndices_.size() - batchFirstIndex_),
                    &batchToPixels_);
    }
    batchFirstVertex_ = frameVertices_.size();
    batchFirstIndex_ = frameIndices_.size();
}

// Collects the overlays' draw list, flips it to SDL's y direction, prepares each command and
// records them over the cameras' picture. Unlike camera batches, this geometry is prepared at
// once, in pixels.
void SdlRenderer::DrawOverlays() {
    overlay_.Clear();
    OverlayRegistry::FillAll(overlay_);
    if (overlay_.Empty()) return;
    overlayVertices_.assign(overlay_.Vertices().begin(), overlay_.Vertices().end());
    overlayIndices_.assign(overlay_.Indices().begin(), overlay_.Indices().end());
    const float h = static_cast<float>(height_);
    for (Vertex& v : overlayVertices_) {
        v.position.y = h - v.position.y;
        v.uv.y = 1.f - v.uv.y;
    }
    // Fitted first, all of them: SDL checks every vertex of the shared list at each call.
    overlayRuns_.clear();
    overlayDrawIndices_.clear();
    bool fitted = false;
    for (const DrawList::Command& cmd : overlay_.Commands()) {
        const int* first = overlayIndices_.data() + cmd.firstIndex;
        // Each command is prepared in its own scratch list because the number of indices may
        // change. The runs note where the result lies: commands ending with 6 and 12 indices give
        // runs at 0 and 6.
        commandIndices_.assign(first, first + cmd.indexCount);
        fitted |= PrepareBatch(overlayVertices_, commandIndices_, cmd.texture);
        overlayRuns_.push_back({static_cast<uint32_t>(overlayDrawIndices_.size()),
                                static_cast<uint32_t>(commandIndices_.size())});
        overlayDrawIndices_.insert(overlayDrawIndices_.end(), commandIndices_.begin(),
                                   commandIndices_.end());
    }
    // Waits until all commands are prepared, since they share one vertex list.
    if (fitted) UvFit::Pin(overlayVertices_);

    const RectInt screen{0, 0, width_, height_};
    Record({Op::Kind::Blend});
    // The vertices are copied once, and each command then refers to the whole range with its own
    // indices.
    const uint32_t vertices = CopyVertices(overlayVertices_);
    const auto& commands = overlay_.Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawList::Command& cmd = commands[i];
        RectInt clip = cmd.clip ? RectInt::Intersect(*cmd.clip, screen) : screen;
        // A command clipped away or left without indices is skipped, but its run still exists, so
        // runs and commands stay aligned by index.
        if (clip.Empty() || overlayRuns_[i].count == 0) continue;
        SetClip(&clip);
        RecordGeometry(cmd.texture, vertices, static_cast<uint32_t>(overlayVertices_.size()),
                       overlayDrawIndices_.data() + overlayRuns_[i].first, overlayRuns_[i].count);
    }
}

// Without a target texture this does nothing. Otherwise it switches drawing to the window, lifts
// the clip so that the whole window is cleared to black, and copies the frame over it.
void SdlRenderer::Present() {
    if (!toTarget_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (target_) SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

// Returns an empty image before the first frame, without the wanted target texture, or when
// reading fails.
Image SdlRenderer::Capture() {
    if (framesDrawn_ == 0 || (toTarget_ && !target_)) return {};
    Rasterise();
    // Rasterise returns early for a frame already drawn, and Present may have switched to the
    // window since, so the target is selected again.
    SelectTarget();
    SDL_RenderSetClipRect(renderer_, nullptr);
    Image image(width_, height_);
    // The pitch is four bytes per pixel with no padding between rows.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Rgba().data(),
                             width_ * 4) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace engine
