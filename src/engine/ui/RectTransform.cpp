/*
 * Computes a rectangle from its anchors, pivot and size delta and the rectangle of its parent,
 * walking up the hierarchy on each request, as no result is stored. Only the transform holds the
 * position; the anchored position is the difference between it and a reference point inside the
 * parent. A layout change moves those reference points, so setters record the anchored positions
 * first, change the fields, and then write the positions back through the transforms.
 */
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Anchored positions of every rectangle below `root` (through rectangles only).
void CollectAnchored(const Transform& root, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    for (Transform* child : root.Children()) {
        auto* rt = child->gameObject().GetComponent<RectTransform>();
        // Rectangles under a plain object measure against an empty parent rectangle, so changes
        // above it do not move their reference points.
        if (!rt) continue;
        out.emplace_back(rt, rt->AnchoredPosition());
        CollectAnchored(*child, out);
    }
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    // Rectangles already below keep their anchored positions against the new parent rectangle.
    std::vector<std::pair<RectTransform*, Vec2>> below;
    // Must be read before the component is added, since that changes what the children measure
    // against. With the default size of 100 and centred pivot, a child anchored at (0, 0) sees its
    // reference go from (0, 0) to (-50, -50).
    for (Transform* child : object.transform().Children()) {
        if (auto* rt = child->gameObject().GetComponent<RectTransform>())
            below.emplace_back(rt, rt->AnchoredPosition());
    }
    auto* added = object.AddComponent<RectTransform>();
    for (auto& [rt, anchored] : below)
        rt->SetAnchoredPosition(anchored);
    return *added;
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

// In a parent 400 wide, anchors at 0.25 and 0.75 with a size delta of 20 give 0.5 * 400 + 20 =
// 220; a pivot of 0.5 then puts the left edge at -110.
Rect RectTransform::GetRect() const {
    Vec2 parentSize = ParentRect().Size();
    Vec2 size = Vec2::Scale(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point where the pivot sits at anchored position zero. For a parent spanning -200 to 200 and
// anchors at 0.25 and 0.75, the box runs from -100 to 100, and a pivot of 0.25 lands at -50.
Vec2 RectTransform::AnchorReference() const {
    Rect r = ParentRect();
    Vec2 boxMin = r.Min() + Vec2::Scale(anchorMin_, r.Size());
    Vec2 boxMax = r.Min() + Vec2::Scale(anchorMax_, r.Size());
    return boxMin + Vec2::Scale(boxMax - boxMin, pivot_);
}

Vec2 RectTransform::AnchoredPosition() const {
    Vec3 local = transform().LocalPosition();
    return Vec2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Vec3 local = transform().LocalPosition();
    Vec2 p = v + AnchorReference();
    // Layout is flat, so the depth already set is carried over.
    transform().SetLocalPosition({p.x, p.y, local.z});
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
    // The order matters: positions read after the change would already be measured from the new
    // reference points, and writing them back would restore nothing.
    Vec2 own = AnchoredPosition();
    std::vector<std::pair<RectTransform*, Vec2>> below;
    CollectAnchored(transform(), below);
    change();
    SetAnchoredPosition(own);
    for (auto& [rt, anchored] : below)
        rt->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    ChangeLayout([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    ChangeLayout([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Both anchors change in one step, so the rectangles below are collected and written back
    // once.
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    ChangeLayout([&] { sizeDelta_ = v; });
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vec2::Scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vec2::Scale(sizeDelta_, Vec2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - OffsetMin();
    Vec2 anchored = AnchoredPosition() + Vec2::Scale(offset, Vec2::One() - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

// Mirror case: the size grows by the offset and the pivot takes its share, so the bottom-left
// corner stays.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - OffsetMax();
    Vec2 anchored = AnchoredPosition() + Vec2::Scale(offset, pivot_);
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Rect r = GetRect();
    const Affine2D& m = transform().LocalToWorld();
    return {m.Apply(r.Min()), m.Apply({r.xMin(), r.yMax()}), m.Apply(r.Max()),
            m.Apply({r.xMax(), r.yMin()})};
}

void RectTransform::SetParent(GameObject* parent, bool keepWorld) {
    Transform* target = parent ? &parent->transform() : nullptr;
    if (keepWorld) {
        transform().SetParent(target, true);
        return;
    }
    // Read against the old parent and written back against the new one, whose reference point may
    // differ.
    Vec2 anchored = AnchoredPosition();
    transform().SetParent(target, false);
    SetAnchoredPosition(anchored);
}

}  // namespace engine
