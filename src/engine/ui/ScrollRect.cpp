/*
 * Moves a content rectangle in response to drags, the wheel and its own momentum, and reports the
 * movement. Each path measures content and view in the view's local space with ComputeBounds, asks
 * CalculateOffset how far a planned move leaves the range, and writes through
 * SetContentAnchoredPosition. Drag and wheel handlers only place the content; OnLateUpdate adds
 * spring-back and inertia, derives the drag velocity, and raises the change event last through
 * NotifyIfMoved. The position stored there serves both to detect change and as the starting point
 * of the next velocity sample, so that order matters.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

constexpr float kStopSpeed = 1;           // units per second below which motion stops
constexpr float kVelocitySmoothing = 10;  // how fast the drag velocity follows the finger
constexpr float kRubberResistance = 0.55f;
// A spring-back this close to the edge just lands there (the spring would creep forever).
constexpr float kSnapDistance = 0.1f;

// Maps an unlimited pull to a stretch that approaches viewSize but never reaches it, keeping the
// sign. A pull of 100 in a view of 200 gives magnitude 1.275 and a stretch of about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float magnitude = std::fabs(overStretching) * kRubberResistance / viewSize + 1;
    return (1 - 1 / magnitude) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    notifiedOnce_ = false;
    NotifyIfMoved();  // takes the starting place as the baseline
}

void ScrollRect::OnEnable() {
    // Takes a new baseline, so movement made while the component was disabled raises no event.
    notifiedOnce_ = false;
    NotifyIfMoved();
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return &RectTransform::Of(gameObject());
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform* view = Viewport();
    RectTransform* content = content_.Get();
    b.view = view->GetRect();
    if (!content) {
        b.content = b.view;
        return b;
    }
    // Goes through world space, so the two rectangles need no common parent. All four corners are
    // mapped because rotation or negative scale can make any of them the extreme one.
    Affine2D toView = view->transform().WorldToLocal() * content->transform().LocalToWorld();
    Rect r = content->GetRect();
    Vec2 corners[4] = {r.Min(), {r.xMin(), r.yMax()}, r.Max(), {r.xMax(), r.yMin()}};
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi = -lo;
    for (Vec2 c : corners) {
        Vec2 p = toView.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Example on x: view 0..100, content 0..40, pivot 0. The excess is 60, the centre moves from
    // 20 to 50 and the size becomes 100, so the box grows away from the pivot to 0..100. Without
    // this, CalculateOffset would find small content out of range at one edge or the other.
    Vec2 excess = b.view.Size() - size;
    Vec2 pivot = content->Pivot();
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = b.view.width;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = b.view.height;
    }
    b.content = Rect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
    return b;
}

// The result is a correction to add to the move. With the view at 0..100, content at 0..300 and a
// delta of +20, the left edge would stand at 20, so offset.x is -20. A switched-off axis gets no
// correction.
Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    Vec2 lo = b.content.Min() + delta, hi = b.content.Max() + delta;
    if (horizontal_) {
        if (lo.x > b.view.xMin())
            offset.x = b.view.xMin() - lo.x;
        else if (hi.x < b.view.xMax())
            offset.x = b.view.xMax() - hi.x;
    }
    if (vertical_) {
        if (hi.y < b.view.yMax())
            offset.y = b.view.yMax() - hi.y;
        else if (lo.y > b.view.yMin())
            offset.y = b.view.yMin() - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vec2 current = content->AnchoredPosition();
    // A switched-off axis keeps its current place, whatever the caller worked out for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* content = content_.Get();
    if (!content || !IsActiveAndEnabled()) return;
    auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), data.position);
    if (!local) return;
    pointerStart_ = *local;
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* content = content_.Get();
    if (!dragging_ || !content || !IsActiveAndEnabled()) return;
    auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), data.position);
    if (!local) return;
    // Measured from the start of the drag, not from the last event, so the resistance added below
    // does not build up from one event to the next.
    Vec2 position = contentStart_ + (*local - pointerStart_);
    Bounds b = ComputeBounds();
    // The bounds describe the content where it stands now, so the delta must be taken from its
    // current position, not from contentStart_.
    Vec2 offset = CalculateOffset(b, position - content->AnchoredPosition());
    position += offset;
    // The position is already back at the edge; this lets part of the pull through again. An
    // offset of -100 in a view of 200 leaves the content about 43 past the edge.
    if (movement_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* content = content_.Get();
    if (!content || !IsActiveAndEnabled()) return;
    // Wheel up shows what is above: the content moves down.
    Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // A view that scrolls only vertically also accepts a mainly sideways wheel movement.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
    // Only clamped movement is corrected here; elastic content may overshoot, and OnLateUpdate
    // springs it back.
    if (movement_ == MovementType::Clamped)
        position += CalculateOffset(ComputeBounds(), position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    float dt = Time::UnscaledDelta();
    Bounds b = ComputeBounds();
    Vec2 offset = CalculateOffset(b, {});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
        Vec2 position = content->AnchoredPosition();
        // Closing the last bit by hand zeroes the offset, so this axis takes the inertia branch
        // below instead of the spring.
        if (std::fabs(offset.x) < kSnapDistance) {
            position.x += offset.x;
            offset.x = 0;
        }
        if (std::fabs(offset.y) < kSnapDistance) {
            position.y += offset.y;
            offset.y = 0;
        }
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled on its own: one can spring back while the other still glides.
            // The spring starts from the current velocity, so a fast throw past the edge carries
            // on smoothly.
            if (movement_ == MovementType::Elastic && off[axis] != 0) {
                float speed = *vel[axis];
                *pos[axis] =
                    Mathf::SmoothDamp(*pos[axis], *pos[axis] + off[axis], speed, elasticity_,
                                      std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0;
                *vel[axis] = speed;
            } else if (inertia_) {
                *vel[axis] *= std::pow(decelerationRate_, dt);
                // The speed was just multiplied by the rate to the power dt, so the rate is the
                // share left after one second at any frame rate: 1000 falls to 135 with 0.135.
                if (std::fabs(*vel[axis]) < kStopSpeed) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        // The content has not been moved yet, so b is still valid and the difference is exactly
        // this frame's step.
        if (movement_ == MovementType::Clamped)
            position += CalculateOffset(b, position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Must run before NotifyIfMoved, which overwrites prevPosition_ and would make the difference
    // zero. The blend closes a tenth of the gap at dt 0.01, and a finger held still lets the
    // velocity fade before release.
    if (dragging_ && inertia_ && dt > 0) {
        Vec2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, newVelocity, dt * kVelocitySmoothing);
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vec2 position = content->AnchoredPosition();
    Rect bounds = ComputeBounds().content;
    // The bounds are compared too, so resizing the content or the view can raise the event without
    // any move.
    if (notifiedOnce_ && position == prevPosition_ && bounds == prevContentBounds_) return;
    bool first = !notifiedOnce_;
    notifiedOnce_ = true;
    prevPosition_ = position;
    prevContentBounds_ = bounds;
    if (!first) onValueChanged_.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() {
    Bounds b = ComputeBounds();
    auto axis = [](float viewMin, float contentMin, float contentSize, float viewSize) {
        float range = contentSize - viewSize;
        // Nothing to scroll: the division is skipped and the answer is one end or the other.
        if (range <= 0) return viewMin > contentMin ? 1.f : 0.f;
        return (viewMin - contentMin) / range;
    };
    return {axis(b.view.xMin(), b.content.xMin(), b.content.width, b.view.width),
            axis(b.view.yMin(), b.content.yMin(), b.content.height, b.view.height)};
}

// The inverse of NormalizedPosition: with the view at 0..100 and content 300 wide, 0.25 puts the
// content's left edge at 0 - 0.25 * 200 = -50. Values outside 0..1 are not clamped, and the event
// waits for the next OnLateUpdate.
void ScrollRect::SetNormalizedPosition(Vec2 value) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Bounds b = ComputeBounds();
    Vec2 position = content->AnchoredPosition();
    float hidden[2] = {b.content.width - b.view.width, b.content.height - b.view.height};
    float contentMin[2] = {b.content.xMin(), b.content.yMin()};
    float viewMin[2] = {b.view.xMin(), b.view.yMin()};
    float target[2] = {value.x, value.y};
    float* pos[2] = {&position.x, &position.y};
    for (int axis = 0; axis < 2; ++axis) {
        float wantedMin = viewMin[axis] - target[axis] * hidden[axis];
        *pos[axis] += wantedMin - contentMin[axis];
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag sets the starting points.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
