#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// A node of a scene: a name, a transform, an active flag, a layer and a tag, and the
// components that give it behaviour.
class GameObject final : public Object {
  public:
    // Creates an object in the scene being built (or the active scene), under parent when given.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        transform_.TellRenderers();
    }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // The scene this object belongs to (the persistent scene for objects that survive loads).
    Scene* GetScene() const;
    int SceneHandle() const { return sceneHandle_; }
    bool IsDestroying() const { return destroying_; }

    GameObject* Parent() const;
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // The same, added to the end of a list the caller keeps.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->Parent()) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Global lookup by name or by path "Parent/Child" among active objects of the loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);

    // Sibling position of a root object among its scene's roots.
    int RootSiblingIndex() const;

  private:
    friend class World;
    friend class Transform;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* child : transform_.Children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }

    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneHandle_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    unsigned long long sequence_ = 0;
};

}  // namespace engine
