#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;
class GameObject;

// Owns every object of every loaded scene and runs their lifecycle: creation and enable
// (deferred inside a construction batch and on inactive objects), the frame phases in frame
// order, hosted routines, and destruction at the end of the frame.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* Get();

    // --- objects ---
    GameObject* CreateObject(std::string name, GameObject* parent, int sceneHandle);
    void Attach(GameObject& owner, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void ParentChanged(GameObject& object);
    void SetScene(GameObject& root, int sceneHandle);

    // Deferred to the end of the frame (or after a delay); takes the whole subtree.
    void Destroy(Object* object, float delay = 0, bool unscaledDelay = false);
    // Runs the disable and destroy hooks now; handles read empty at once. Memory is released at
    // the end of the frame, so a caller still inside a callback of the object stays safe.
    void DestroyImmediate(Object* object);
    // Destroys every object of a scene at once (used by scene loads).
    void DestroySceneObjects(int sceneHandle);

    // Objects of the loaded scenes in creation order (destroyed ones left out).
    std::vector<GameObject*> Objects() const;
    int ObjectCount() const;

    // --- construction batches ---
    // While a batch is open, components added get their creation and enable hooks only when
    // the outermost batch closes, all together in frame order. Scene and prefab builders run
    // inside one, so their field values are set before any hook sees them.
    class Batch {
      public:
        explicit Batch(World& world) : world_(world) { ++world_.batchDepth_; }
        ~Batch() { world_.CloseBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        World& world_;
    };

    // --- frame phases ---
    void RunStarts();
    void RunPhysicsStep();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void EndOfFrame();
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);

    // --- routines ---
    RoutineHandle StartRoutine(Component& host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& host);
    int RoutineCount() const;

    // Guarded call of a component hook: logs an exception with the object's and component's
    // names and carries on.
    template <class F>
    static void Guard(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportFailure(component, hook, e.what());
        } catch (...) {
            ReportFailure(component, hook, nullptr);
        }
    }
    static void ReportFailure(Component& component, const char* hook, const char* what);

  private:
    struct Behaviour {
        int order;
        unsigned long long sequence;
        Component* component;
    };
    struct Delayed {
        ObjectId id;
        double due;
        bool unscaled;
    };
    struct HostedRoutine {
        ObjectId host;
        unsigned long long id;
        Routine routine;
        bool stopped = false;
    };
    enum class Phase { PhysicsStep, Update, LateUpdate };

    void CloseBatch();
    void Activate(std::vector<Component*> components);
    void RefreshActive(GameObject& object);
    void CollectActivityChanges(GameObject& object, bool parentActive,
                                std::vector<GameObject*>& changed);
    void Deactivate(const std::vector<GameObject*>& objects);
    // An object or a component, unless it is already being destroyed.
    void DestroyNow(Object& object);
    void DestroyObjectNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    void MergePending();
    void RunPhase(Phase phase);
    void ReleaseDestroyed();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour> behaviours_;  // sorted by (order, sequence)
    std::vector<Behaviour> pending_;     // added since the last phase
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    std::vector<ObjectId> destroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<HostedRoutine>> routines_;
    bool releasePending_ = false;
    unsigned long long nextSequence_ = 1;
    unsigned long long nextRoutineId_ = 1;
};

}  // namespace engine
