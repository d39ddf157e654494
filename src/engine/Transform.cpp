/*
 * Keeps each object's local placement and works out its world placement only when asked. Setters
 * store a local value and mark the node and its descendants dirty; the next LocalToWorld call runs
 * UpdateWorld, which cleans the parent chain first. Position comes from that cached matrix and
 * depth, while Rotation and LossyScale walk up the parents on each call. Re-parenting uses both to
 * turn the old world values into new local ones.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/render/Renderable.h"

namespace engine {
namespace {

// Shared by all transforms, so no two updates get the same version, even on different objects.
unsigned long long gWorldVersions = 0;

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec2 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkDirty();
}

void Transform::UpdateWorld() const {
    Affine2D local = Affine2D::Trs(localPosition_.xy(), localRotation_, localScale_);
    if (parent_) {
        world_ = parent_->LocalToWorld() * local;
        // Read after LocalToWorld above, which has brought the parent's worldZ_ up to date. Depth
        // is a plain sum: parent 5 and local 2 give 7.
        worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
    }
    dirty_ = false;
    worldVersion_ = ++gWorldVersions;
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    parent_->LocalToWorld();
    Vec2 local = parent_->WorldToLocal().Apply(p.xy());
    SetLocalPosition({local, p.z - parent_->worldZ_});
}

float Transform::Rotation() const {
    float r = localRotation_;
    for (Transform* t = parent_; t; t = t->parent_)
        r += t->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0.f));
}

Vec2 Transform::LossyScale() const {
    Vec2 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_)
        s = Vec2::Scale(s, t->localScale_);
    return s;
}

Vec2 Transform::Up() const {
    float r = (Rotation() + 90.f) * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::Right() const {
    float r = Rotation() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

void Transform::MarkDirty() {
    // A node is only ever cleaned after its parent, so below a dirty node everything is
    // dirty already and the walk can stop there.
    if (dirty_) return;
    dirty_ = true;
    TellRenderers();
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::TellRenderers() const {
    for (Renderable* r : drawnBy_)
        r->MarkStale();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Taken before detaching, while they still follow from the old parent.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec2 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        Vec2 parentScale = parent_ ? parent_->LossyScale() : Vec2{1, 1};
        // World scale 6 under a parent scale of 2 becomes 3. A zero parent scale cannot be divided
        // by, so the world value is stored as it is.
        localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        localRotation_ = worldRot - (parent_ ? parent_->Rotation() : 0.f);
        // Scale and rotation were written directly, and SetPosition marks nothing when the local
        // position comes out unchanged.
        MarkDirty();
        SetPosition(worldPos);
    }
    // Needed when the local values stay: a new parent alone can move the object in the world.
    MarkDirty();
    owner_.OnParentChanged();
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.RootSiblingIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal: of 3 siblings 2 remain, so index 9 becomes 2, the last place.
    // SetAsLastSibling relies on this, as its count includes this node.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no going back: with two children
        // named A, "A/B" looks only in the first.
        for (Transform* child : current->children_) {
            if (child->owner_.Name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this node, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
