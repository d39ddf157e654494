#pragma once

#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/render/Renderable.h"

namespace engine {

// A thick polyline of uniform width, solid colours blended from the start colour to the end
// colour along its length. Points are in world units, or in the object's local space when
// UseWorldSpace() is false (the width stays in world units either way). Corners are mitred
// (bevelled when very sharp); round caps add half discs at both ends of an open line; a loop
// joins the last point back to the first.
class LineRenderer : public Renderable {
  public:
    std::span<const Vec2> Positions() const { return positions_; }
    void SetPositions(std::span<const Vec2> points);
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new points at the origin
    void SetPosition(int index, Vec2 point);
    Vec2 GetPosition(int index) const;

    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    const Color& StartColor() const { return startColor_; }
    const Color& EndColor() const { return endColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    void SetEndColor(const Color& c) { endColor_ = c; }
    // Both ends.
    void SetColor(const Color& c) { startColor_ = endColor_ = c; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool RoundCaps() const { return roundCaps_; }
    void SetRoundCaps(bool round) { roundCaps_ = round; }

    Rect Bounds() const override;
    const Texture* DrawTexture() const override { return nullptr; }
    void Emit(RenderGeometry& out) const override;

  private:
    Vec2 WorldPoint(int index) const;

    std::vector<Vec2> positions_;
    mutable std::vector<Vec2> scratch_;  // world points of the current draw
    bool useWorldSpace_ = true;
    float width_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool loop_ = false;
    bool roundCaps_ = false;
};

}  // namespace engine
