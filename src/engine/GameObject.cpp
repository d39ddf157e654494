/*
 * Connects an object to the world, its scene and its transform. Creation, activation and attaching
 * go to World::Current(), so they need a current world. Parents and children are reached through
 * the transform and the scene by its handle. Path lookup and root position are worked out on each
 * call by walking the world's objects in their listed order.
 */
#include "engine/GameObject.h"

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace engine {

// Only name_ is set when the transform receives this reference; the members declared after
// transform_ are not yet initialised, so its constructor must not read them.
GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateObject(std::move(name), parent,
                                         SceneManager::TargetSceneHandle());
}

void GameObject::SetActive(bool active) {
    World::Current().SetActive(*this, active);
}

Scene* GameObject::GetScene() const {
    return SceneManager::ByHandle(sceneHandle_);
}

GameObject* GameObject::Parent() const {
    Transform* p = transform_.Parent();
    return p ? &p->gameObject() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    World::Current().Attach(*this, std::move(component));
}

void GameObject::OnParentChanged() {
    World::Current().ParentChanged(*this);
}

// Counts the parentless objects of the same scene listed before this one, so the result is a
// sibling position only when this object is itself a root.
int GameObject::RootSiblingIndex() const {
    int index = 0;
    for (GameObject* o : World::Current().Objects()) {
        if (o == this) return index;
        if (!o->Parent() && o->sceneHandle_ == sceneHandle_) ++index;
    }
    return index;
}

GameObject* GameObject::Find(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string_view last = path;
    std::string_view rest;
    // "Room/Door/Handle" splits into the name "Handle" and the parents "Room/Door", which are then
    // checked as Door first and Room next.
    if (size_t slash = path.rfind('/'); slash != std::string_view::npos) {
        last = path.substr(slash + 1);
        rest = path.substr(0, slash);
    }
    for (GameObject* o : World::Current().Objects()) {
        if (!o->activeInHierarchy_ || o->name_ != last) continue;
        // The leading segments must name the parents, nearest first.
        std::string_view up = rest;
        const GameObject* parent = o->Parent();
        bool matches = true;
        while (!up.empty()) {
            size_t slash = up.rfind('/');
            std::string_view part = slash == std::string_view::npos ? up : up.substr(slash + 1);
            up = slash == std::string_view::npos ? std::string_view{} : up.substr(0, slash);
            if (!parent || parent->name_ != part) {
                matches = false;
                break;
            }
            parent = parent->Parent();
        }
        // The topmost named parent may have parents of its own. The first match in the world's
        // order wins.
        if (matches) return o;
    }
    return nullptr;
}

}  // namespace engine
