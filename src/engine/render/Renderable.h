#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/Vertex.h"

namespace engine {

class Camera;
class Texture;
class Renderable;

// Stands in for a custom shader: runs on a renderer's triangles (world units) before they are
// drawn and may recolour, move, add or clear them, reading the renderer's float properties.
using RenderEffect = std::function<void(const Renderable&, const Camera&, RenderGeometry&)>;

// Base of everything a camera draws (sprite, line and mesh renderers). Cameras draw the
// renderers of the layers in their culling mask, ordered by sorting layer, then sorting order,
// then depth: a larger z (further from the camera, which looks towards +z) is drawn first, so
// nearer things cover farther ones; full ties keep creation order.
class Renderable : public Component {
  public:
    Renderable();
    ~Renderable() override;
    bool TakesFrameCallbacks() const override { return false; }

    // Rank of the sorting layer (see SortingLayers; 0 is "Default").
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int rank) {
        sortingLayer_ = rank;
        MarkStale();
    }
    std::string_view SortingLayerName() const;
    // False (and nothing changes) for an unknown name.
    bool SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        MarkStale();
    }

    // The world-space box around what is drawn (zero size at the position when nothing is).
    virtual Rect Bounds() const = 0;

    // Per-renderer float properties, read by effects (e.g. "_SurfaceY").
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;
    void ClearFloats() { floats_.clear(); }
    void SetEffect(RenderEffect effect) {
        effect_ = std::move(effect);
        MarkStale();
    }
    const RenderEffect& Effect() const { return effect_; }

    // --- for the renderer ---
    // Enabled renderers on active objects, in no particular order.
    static const std::vector<Renderable*>& Live();
    // The texture the triangles sample (null: solid colour).
    virtual const Texture* DrawTexture() const = 0;
    // Writes the triangles in world units.
    virtual void Emit(RenderGeometry& out) const = 0;
    // Creation order, the last sorting tie-break.
    unsigned long long Sequence() const { return sequence_; }

    // What the renderer reads of a renderer each frame to cull, sort and batch it, kept side
    // by side for every live renderer (Records()[i] is Live()[i]'s) so that drawing reads one
    // place, and worked out again only once something it comes from has changed.
    struct Record {
        Rect bounds;
        uint64_t sortKey = 0;
        unsigned long long sequence = 0;
        const Texture* texture = nullptr;
        uint32_t layerMask = 0;
        bool stale = true;
        // The whole geometry is these corners as the triangles 3-2-1 and 3-1-0, and no effect
        // changes it.
        bool quad = false;
        Vertex corners[4];
    };
    static std::vector<Record>& Records();
    // Brings a stale record up to date.
    void Refresh(Record& record) const;
    // The drawing order: sorting layer, then order, then depth with larger z first.
    static uint64_t SortKey(int layer, int order, float z);
    // Something the record comes from has changed (the transform and the object's layer tell
    // by themselves).
    void MarkStale();

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // The world box around a local rectangle mapped by m.
    static Rect WorldBox(const Affine2D& m, const Rect& local);
    // Fills the record's bounds and texture, and its corners for a renderer that draws one
    // quad; by default from Bounds() and DrawTexture(), no quad.
    virtual void Describe(Record& record) const;
    // For renderers that mark themselves stale on every change of what they draw; the others
    // are described again every frame.
    void TellsItsChanges() { tellsChanges_ = true; }

  private:
    void Unlist();

    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    std::vector<std::pair<std::string, float>> floats_;
    RenderEffect effect_;
    unsigned long long sequence_;
    size_t liveIndex_ = static_cast<size_t>(-1);
    bool tellsChanges_ = false;
};

}  // namespace engine
