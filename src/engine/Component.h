#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Behaviour attached to a GameObject. The engine calls the virtual hooks; the frame order
// (lower first) governs creation and enable during a batch, start, the physics step, the frame
// update and the late frame update. Every call is guarded: an exception is logged with the
// object's and component's names and skips only the rest of that call.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Demangled class name, for logs.
    std::string TypeName() const;

    virtual int FrameOrder() const { return 0; }

    // Routines hosted by this component. They stop when it is destroyed or its object is
    // deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}

    // Contact hooks, delivered by the physics layer to every component of the collider's object.
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit(const Collision2D& /*collision*/) {}

    // Engine components with no per-frame hooks (renderers, colliders) return false so the
    // frame phases never visit them.
    virtual bool TakesFrameCallbacks() const { return true; }

    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }
    bool IsDestroying() const { return destroying_; }

  private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool live_ = false;        // OnEnable has run and OnDisable has not since
    bool started_ = false;     // OnStart has run
    bool destroying_ = false;  // OnDestroy has run or is queued
    unsigned long long sequence_ = 0;
};

}  // namespace engine
