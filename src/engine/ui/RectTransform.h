#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

class GameObject;

// Places a UI object inside its parent's rectangle. Everything is in the parent's local units
// with y up; the object's own transform sits at its pivot, so its scale and rotation turn and
// grow the rectangle about the pivot.
//
// With the parent rectangle R (relative to the parent's pivot):
//   anchor box    = R.min + anchorMin * R.size  ..  R.min + anchorMax * R.size
//   size          = (anchorMax - anchorMin) * R.size + sizeDelta
//   pivot sits at   lerp(anchor box min, anchor box max, pivot) + anchoredPosition
//   own rectangle = (-pivot * size, size)
// A parent without a RectTransform counts as an empty rectangle at its origin.
//
// The anchored position is read off the transform, so moving the transform directly (world
// positions set by tweens, re-parenting that keeps the world place) is seen at once. Changing a
// rectangle's anchors, pivot or size keeps the anchored positions of its own and of every
// rectangle below it, exactly as if the layout were recomputed.
class RectTransform final : public Component {
  public:
    bool TakesFrameCallbacks() const override { return false; }

    // The RectTransform of an object, added when it has none (add it this way rather than with
    // AddComponent, so rectangles already below keep their anchored positions).
    static RectTransform& Of(GameObject& object);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Edges relative to the anchor box: offsetMin is the bottom-left corner's distance from the
    // anchor box's bottom-left, offsetMax the top-right corner's from the box's top-right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The own rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // The parent's rectangle (empty for a parent without a RectTransform).
    Rect ParentRect() const;
    // The parent's RectTransform, or null.
    RectTransform* ParentRectTransform() const;

    // Corners in world space (screen pixels under an overlay canvas): bottom left, top left,
    // top right, bottom right.
    std::array<Vec2, 4> WorldCorners() const;

    // Re-parents. keepWorld keeps the world place (the anchored position follows); otherwise the
    // local layout values stay (anchors, size and anchored position), so the rectangle moves with
    // its new parent.
    void SetParent(GameObject* parent, bool keepWorld);

  private:
    Vec2 AnchorReference() const;
    template <class F>
    void ChangeLayout(F&& change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
