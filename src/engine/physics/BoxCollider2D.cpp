/*
 * Keeps a box's size and describes it as a local shape, telling the base class when the size
 * changes. On creation the sprite's bounds fill it in, unless a caller has already chosen a size.
 */
#include "engine/physics/BoxCollider2D.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// The local rectangle the object's sprite covers, when it has one.
std::optional<Rect> SpriteBounds(const GameObject& object) {
    const SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->GetSprite()) return std::nullopt;
    return renderer->GetSprite()->Bounds();
}

}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
    // Set before the comparison, so asking for the default 1 by 1 still counts and keeps OnCreate
    // from replacing it.
    sizeGiven_ = true;
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

Collider2D::LocalShape BoxCollider2D::Shape() const {
    LocalShape shape;
    shape.kind = LocalShape::Kind::Box;
    shape.center = Offset();
    shape.size = size_;
    return shape;
}

void BoxCollider2D::OnCreate() {
    if (sizeGiven_) return;
    if (std::optional<Rect> sprite = SpriteBounds(gameObject())) {
        size_ = sprite->Size();
        SetOffset(sprite->Center());
    }
}

}  // namespace engine
