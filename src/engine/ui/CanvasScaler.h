#pragma once

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace engine {

// Sets the scale factor of the canvas on its object from the screen size. Scale with screen
// size blends between matching the reference width (match 0) and height (match 1) in log space,
// so with match 0 the scale factor is screen width / reference width.
class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    bool TakesFrameCallbacks() const override { return false; }

    ScaleMode Mode() const { return mode_; }
    void SetMode(ScaleMode mode) { mode_ = mode; }
    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    float ConstantScale() const { return constantScale_; }
    void SetConstantScale(float s) { constantScale_ = s; }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    float ScaleFor(Vec2 screenSize) const;

  private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{390, 844};
    float match_ = 0;
    float constantScale_ = 1;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
