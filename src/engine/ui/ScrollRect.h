#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Scrolls a content rectangle inside a viewport by drag and mouse wheel. Movement is
// unrestricted, elastic (pulled past an edge it stretches with resistance and springs back) or
// clamped. After a drag the content keeps its speed and slows down (inertia); all of this runs on
// real time. Because it handles drags, a drag past the threshold over a button inside it is taken
// over by the scroll view: the button gets pointer up and no click.
class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    // The visible area; its own rectangle when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType m) { movement_ = m; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    // Content units moved per wheel notch.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0 at the bottom (left), 1 at the top (right) of the scroll range.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);

    // Called with the normalised position whenever the content moved.
    Event<Vec2>& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    Bounds ComputeBounds() const;
    // How far the content must move to be back in range if it moved by delta.
    Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void NotifyIfMoved();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    Rect prevContentBounds_;
    bool notifiedOnce_ = false;
    Event<Vec2> onValueChanged_;
};

}  // namespace engine
