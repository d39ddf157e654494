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
    void SetSortingLayer(int rank) { sortingLayer_ = rank; }
    std::string_view SortingLayerName() const;
    // False (and nothing changes) for an unknown name.
    bool SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The world-space box around what is drawn (zero size at the position when nothing is).
    virtual Rect Bounds() const = 0;

    // Per-renderer float properties, read by effects (e.g. "_SurfaceY").
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;
    void ClearFloats() { floats_.clear(); }
    void SetEffect(RenderEffect effect) { effect_ = std::move(effect); }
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

    void OnEnable() final;
    void OnDisable() final;

  protected:
    // The world box around a local rectangle mapped by m.
    static Rect WorldBox(const Affine2D& m, const Rect& local);

  private:
    void Unlist();

    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    std::vector<std::pair<std::string, float>> floats_;
    RenderEffect effect_;
    unsigned long long sequence_;
    size_t liveIndex_ = static_cast<size_t>(-1);
};

}  // namespace engine
