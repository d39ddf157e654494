#pragma once

#include <string_view>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

class GameObject;
class Renderable;

// Placement of an object in its parent: position (z is draw depth), rotation about the view
// axis in degrees, and a non-uniform, possibly negative scale. World values are derived.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);

    Vec3 Position() const {
        const Affine2D& m = LocalToWorld();
        return {m.tx, m.ty, worldZ_};
    }
    void SetPosition(Vec3 p);
    // Moves in the plane and keeps the current world depth.
    void SetPosition2D(Vec2 p) { SetPosition({p, Position().z}); }
    float Rotation() const;
    void SetRotation(float degrees);
    // Product of the scales up the hierarchy (what a collider or sprite is sized by).
    Vec2 LossyScale() const;

    const Affine2D& LocalToWorld() const {
        if (dirty_) UpdateWorld();
        return world_;
    }
    // Changes (to a value never used before) whenever the world placement is worked out again,
    // so what is derived from it can be kept while it stays the same.
    unsigned long long WorldVersion() const {
        LocalToWorld();
        return worldVersion_;
    }
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    Vec2 TransformVector(Vec2 local) const { return LocalToWorld().ApplyVector(local); }
    Vec2 InverseTransformVector(Vec2 world) const { return WorldToLocal().ApplyVector(world); }
    // The local axes in world space, rotation only (unit length).
    Vec2 Up() const;
    Vec2 Right() const;

    Transform* Parent() const { return parent_; }
    // Re-parents; keepWorld keeps the world placement, else the local values stay as they are.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();
    // Child by relative path "A/B/C"; direct children by name at each step.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

  private:
    friend class GameObject;
    friend class World;
    friend class Renderable;
    void MarkDirty();
    // The renderers drawing this object learn when it moves or changes layer.
    void TellRenderers() const;
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    mutable Affine2D world_;
    mutable float worldZ_ = 0;
    mutable bool dirty_ = true;
    mutable unsigned long long worldVersion_ = 0;
    std::vector<Renderable*> drawnBy_;
};

}  // namespace engine
