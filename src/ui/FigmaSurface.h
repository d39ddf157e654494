#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/ui/Graphic.h"

namespace plimo {

// The interface's panel: a rounded rectangle filled with a vertical (or radial) gradient of two
// or three colour stops, with an optional border ring. The mesh has a fixed size whatever the
// panel's size: a flat fan of 45 vertices and 44 triangles, 88 more of each for a border ring,
// and 1217 vertices for a radial fill. Every vertex colour is its stop times the graphic's tint.
class FigmaSurface final : public engine::Graphic {
  public:
    static constexpr int Segments = 10;  // arc segments per corner
    static constexpr int Points = 44;    // outline points, 4 corners x 11
    static constexpr int RadialRings = 16;
    static constexpr int RadialRingPoints = 76;  // 19 per corner: the arc and its straight edge

    const engine::Color& TopColor() const { return topColor_; }
    void SetTopColor(const engine::Color& c) { SetMeshField(topColor_, c); }
    const engine::Color& BottomColor() const { return bottomColor_; }
    void SetBottomColor(const engine::Color& c) { SetMeshField(bottomColor_, c); }
    bool UseMiddle() const { return useMiddle_; }
    void SetUseMiddle(bool on) { SetMeshField(useMiddle_, on); }
    const engine::Color& MiddleColor() const { return middleColor_; }
    void SetMiddleColor(const engine::Color& c) { SetMeshField(middleColor_, c); }
    float MiddleAt() const { return middleAt_; }
    void SetMiddleAt(float at);
    const engine::Color& BorderColor() const { return borderColor_; }
    void SetBorderColor(const engine::Color& c) { SetMeshField(borderColor_, c); }
    float Radius() const { return radius_; }
    void SetRadius(float r) { SetMeshField(radius_, r); }
    float BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(float w) { SetMeshField(borderWidth_, w); }
    bool Radial() const { return radial_; }
    void SetRadial(bool on) { SetMeshField(radial_, on); }
    const engine::Color& CenterColor() const { return centerColor_; }
    void SetCenterColor(const engine::Color& c) { SetMeshField(centerColor_, c); }

    // Outline point k (0..43) of a rounded rectangle, counter-clockwise from the right edge's
    // top end; the radius is limited to half the shorter side.
    static engine::Vec2 Corner(const engine::Rect& rect, float r, int k);

  protected:
    void OnPopulateMesh(engine::UiMesh& mesh) override;

  private:
    engine::Color VerticalFill(float py, const engine::Rect& outer) const;
    engine::Color RadialFill(engine::Vec2 p, const engine::Rect& outer) const;
    void AddFlatThreeStops(engine::UiMesh& mesh, const engine::Rect& r) const;
    void AddFan(engine::UiMesh& mesh, const engine::Rect& inner, float rIn,
                const engine::Rect& outer) const;
    void AddRadial(engine::UiMesh& mesh, const engine::Rect& inner, float rIn,
                   const engine::Rect& outer) const;
    void AddBorder(engine::UiMesh& mesh, const engine::Rect& outer, const engine::Rect& inner,
                   float rIn) const;
    engine::Vertex Tinted(engine::Vec2 p, const engine::Color& c) const;

    engine::Color topColor_ = engine::Color::White();
    engine::Color bottomColor_ = engine::Color::White();
    bool useMiddle_ = false;
    engine::Color middleColor_ = engine::Color::White();
    float middleAt_ = 0.5f;
    engine::Color borderColor_{0, 0, 0, 0};
    float radius_ = 36;
    float borderWidth_ = 0;
    bool radial_ = false;
    engine::Color centerColor_ = engine::Color::White();
};

}  // namespace plimo
