/*
 * Runs the lifecycle of objects and components through flags, queues and guarded hooks. Attach
 * queues frame-driven components in pending_, and the phases merge them into the sorted
 * behaviours_ list. Destruction marks things as destroying_, runs their hooks and unregisters
 * them, while ReleaseDestroyed frees the memory later. Hooks can call back into the world at
 * nearly any point, so state flags are set before a hook runs and work lists are swapped out
 * before they are processed.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

World* gWorld = nullptr;

// Sequence numbers come from one rising counter and do not repeat, so components of equal order
// run in the order they were attached.
bool BehaviourLess(const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}

void PreOrder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().Children())
        PreOrder(child->gameObject(), out);
}

}  // namespace

World::World() {
    assert(!gWorld && "one world at a time");
    gWorld = this;
}

World::~World() {
    // Tear down as a scene unload would, so that destroy hooks run and handles empty.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        // Children go with their root. The loop rereads the size, so root objects created by a
        // destroy hook are torn down too.
        if (!object.destroying_ && !object.Parent()) DestroyObjectNow(object);
    }
    // Routines are dropped while the objects that host them are still allocated.
    routines_.clear();
    objects_.clear();
    if (gWorld == this) gWorld = nullptr;
}

World& World::Current() {
    assert(gWorld && "no engine is running");
    return *gWorld;
}

// Returns null when no world exists, where Current asserts.
World* World::Get() {
    return gWorld;
}

void World::ReportFailure(Component& component, const char* hook, const char* what) {
    std::string line = std::string(hook) + " of " + component.TypeName() + " on '" +
                       component.gameObject().Name() + "' failed";
    // A null what means the thrown value was not a std::exception, so there is no message to add.
    if (what) line += std::string(": ") + what;
    Log::Error(line);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, GameObject* parent, int sceneHandle) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->sequence_ = nextSequence_++;
    raw->sceneHandle_ = sceneHandle;
    objects_.push_back(std::move(object));
    if (parent) {
        // Links the child directly and copies the parent's scene and activity, so no activation
        // pass runs here. The sceneHandle argument therefore matters just for roots.
        raw->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&raw->transform_);
        raw->sceneHandle_ = parent->sceneHandle_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return raw;
}

void World::Attach(GameObject& owner, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = &owner;
    c->sequence_ = nextSequence_++;
    owner.components_.push_back(std::move(component));
    // FrameOrder is read once for the phase lists; a component whose order changes later keeps its
    // old place there.
    if (c->TakesFrameCallbacks()) pending_.push_back({c->FrameOrder(), c->sequence_, c});
    if (batchDepth_ > 0) {
        batch_.push_back(c);
    } else if (owner.activeInHierarchy_) {
        // With an inactive owner nothing runs yet; RefreshActive passes the component to Activate
        // once the owner becomes active.
        Activate({c});
    }
}

void World::CloseBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> list;
    // Emptied before any hook runs, because a hook may open another batch and refill batch_.
    list.swap(batch_);
    Activate(std::move(list));
}

// Expects possible duplicates: a component attached in a batch whose object is then switched off
// and on is listed twice. The created_ and live_ flags make the second visit do nothing.
void World::Activate(std::vector<Component*> components) {
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b) {
                         int oa = a->FrameOrder(), ob = b->FrameOrder();
                         return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
                     });
    for (Component* c : components) {
        // An earlier hook may have deactivated or destroyed what follows.
        if (c->destroying_ || !c->owner_->activeInHierarchy_) continue;
        if (!c->created_) {
            // Set before the call, so a hook that re-enters Activate does not create twice and a
            // failed OnCreate is not retried.
            c->created_ = true;
            Guard(*c, "OnCreate", [c] { c->OnCreate(); });
        }
        // Checked again because OnCreate may have disabled or destroyed the component, or already
        // enabled it through SetEnabled.
        if (c->enabled_ && !c->live_ && !c->destroying_ && c->owner_->activeInHierarchy_) {
            c->live_ = true;
            Guard(*c, "OnEnable", [c] { c->OnEnable(); });
        }
    }
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    RefreshActive(object);
}

void World::RefreshActive(GameObject& object) {
    bool parentActive = object.Parent() ? object.Parent()->activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    CollectActivityChanges(object, parentActive, changed);
    if (changed.empty()) return;
    // The changed objects all flipped the same way, so the first one tells the direction for the
    // list.
    if (changed.front()->activeInHierarchy_) {
        std::vector<Component*> components;
        for (GameObject* o : changed) {
            for (auto& c : o->components_)
                components.push_back(c.get());
        }
        // An open batch postpones activation, whereas deactivation below takes effect at once.
        if (batchDepth_ > 0) {
            batch_.insert(batch_.end(), components.begin(), components.end());
        } else {
            Activate(std::move(components));
        }
    } else {
        Deactivate(changed);
    }
}

void World::CollectActivityChanges(GameObject& object, bool parentActive,
                                   std::vector<GameObject*>& changed) {
    // An object is active when its own switch and its parent's state both are. A child switched
    // off itself stays inactive when its parent turns on, and the descent stops there.
    bool now = object.activeSelf_ && parentActive;
    if (now == object.activeInHierarchy_) return;  // nothing below changes either
    object.activeInHierarchy_ = now;
    changed.push_back(&object);
    for (Transform* child : object.transform_.children_) {
        CollectActivityChanges(child->gameObject(), now, changed);
    }
}

void World::Deactivate(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects) {
        for (auto& c : o->components_) {
            // Routines stop even for components that are not live, since a disabled component can
            // still host one.
            StopRoutines(*c);
            if (c->live_) {
                // Cleared first, so a hook that disables the component again does not trigger a
                // second OnDisable.
                c->live_ = false;
                Component* raw = c.get();
                Guard(*raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
        }
    }
}

void World::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Before creation or on an inactive object, the stored flag is enough; Activate reads it
    // later. Disabling does not stop routines, which depend on the object's activity.
    if (!c.created_ || c.destroying_ || !c.owner_->activeInHierarchy_) return;
    if (enabled && !c.live_) {
        c.live_ = true;
        Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!enabled && c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

void World::ParentChanged(GameObject& object) {
    GameObject* parent = object.Parent();
    // Expects the new parent link to be in place already. An object detached to the root keeps its
    // former scene.
    if (parent) SetScene(object, parent->sceneHandle_);
    RefreshActive(object);
}

void World::SetScene(GameObject& root, int sceneHandle) {
    root.sceneHandle_ = sceneHandle;
    for (Transform* child : root.transform_.children_)
        SetScene(child->gameObject(), sceneHandle);
}

std::vector<GameObject*> World::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (!o->destroying_) out.push_back(o.get());
    }
    return out;
}

int World::ObjectCount() const {
    int n = 0;
    for (const auto& o : objects_)
        n += !o->destroying_;
    return n;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object, float delay, bool unscaledDelay) {
    if (!object) return;
    if (delay > 0) {
        double now = unscaledDelay ? Time::UnscaledNowPrecise() : Time::NowPrecise();
        // Due time is on the chosen clock: at 10 with a delay of 2.5 it is 12.5. The id is kept
        // instead of the pointer because the object may be gone by then.
        delayed_.push_back({object->Id(), now + delay, unscaledDelay});
        return;
    }
    destroyQueue_.push_back(object->Id());
}

void World::DestroyImmediate(Object* object) {
    if (object) DestroyNow(*object);
}

void World::DestroySceneObjects(int sceneHandle) {
    // Roots are collected first because destroy hooks may add to objects_ during the loop.
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->destroying_ && !o->Parent() && o->sceneHandle_ == sceneHandle)
            roots.push_back(o.get());
    }
    for (GameObject* root : roots) {
        // A hook of an earlier root may have destroyed this one already.
        if (!root->destroying_) DestroyObjectNow(*root);
    }
    ReleaseDestroyed();
}

void World::DestroyObjectNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    // Takes a snapshot with parents before children, so hooks that change the hierarchy do not
    // disturb the passes below.
    PreOrder(root, subtree);
    for (GameObject* o : subtree)
        o->destroying_ = true;
    // Every component of the subtree is disabled before any is destroyed.
    Deactivate(subtree);
    for (GameObject* o : subtree) {
        // Hooks may add components while the object dies; index so the loop sees them too.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Skips a component that was destroyed on its own and awaits release, as its hooks
            // have already run.
            if (c->destroying_) continue;
            c->destroying_ = true;
            // OnDisable may have started new routines after Deactivate stopped the old ones. From
            // here StartRoutine refuses this host.
            StopRoutines(*c);
            if (c->created_) Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Comes after the hooks, so OnDestroy can still reach the parent and resolve ids.
    root.transform_.DetachFromParent();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_)
            c->Unregister();
        o->Unregister();
    }
    releasePending_ = true;
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (!go->destroying_) DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (!c->destroying_) DestroyComponentNow(*c);
    }
}

void World::DestroyComponentNow(Component& c) {
    c.destroying_ = true;
    StopRoutines(c);
    if (c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.created_) Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.Unregister();
    releasePending_ = true;
}

void World::ReleaseDestroyed() {
    if (!releasePending_) return;
    releasePending_ = false;
    auto dead = [](const Behaviour& b) { return b.component->destroying_; };
    // The lists of raw pointers must be purged before the owners below free the components, or the
    // test would read freed memory.
    std::erase_if(behaviours_, dead);
    std::erase_if(pending_, dead);
    std::erase_if(batch_, [](const Component* c) { return c->destroying_; });
    for (auto& o : objects_) {
        if (!o->destroying_) {
            std::erase_if(o->components_, [](const auto& c) { return c->destroying_; });
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroying_; });
}

void World::EndOfFrame() {
    if (!delayed_.empty()) {
        // Both clocks are sampled once, so requests in this pass are judged against the same
        // moment.
        double now = Time::NowPrecise(), realNow = Time::UnscaledNowPrecise();
        std::vector<Delayed> waiting;
        for (const Delayed& d : delayed_) {
            if ((d.unscaled ? realNow : now) >= d.due) {
                destroyQueue_.push_back(d.id);
            } else {
                waiting.push_back(d);
            }
        }
        delayed_.swap(waiting);
    }
    // Destroy hooks may ask for more destruction; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        // Hooks append to destroyQueue_, so the loop walks a separate list. An object queued twice
        // is destroyed once, because DestroyNow skips what is already being destroyed.
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            if (Object* object = Object::Resolve(id)) DestroyNow(*object);
        }
    }
    ReleaseDestroyed();
}

// ---------------------------------------------------------------- phases

void World::MergePending() {
    if (pending_.empty()) return;
    std::vector<Behaviour> incoming;
    incoming.swap(pending_);
    // Sorts just the newcomers and merges them in linear time: (0, 9) lands between (0, 3) and (5,
    // 4). Entries shift, so this must not run while a loop is indexing behaviours_.
    std::sort(incoming.begin(), incoming.end(),
              [](const Behaviour& a, const Behaviour& b) { return BehaviourLess(a, b); });
    std::vector<Behaviour> merged;
    merged.reserve(behaviours_.size() + incoming.size());
    std::merge(behaviours_.begin(), behaviours_.end(), incoming.begin(), incoming.end(),
               std::back_inserter(merged),
               [](const Behaviour& a, const Behaviour& b) { return BehaviourLess(a, b); });
    behaviours_.swap(merged);
}

void World::RunStarts() {
    // Components created by a start hook start in the same pass; a few rounds are plenty.
    for (int round = 0; round < 8; ++round) {
        MergePending();
        bool any = false;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Component* c = behaviours_[i].component;
            // A component that is not live now keeps started_ false and starts in a later pass,
            // once enabled.
            if (c->started_ || !c->live_ || c->destroying_) continue;
            // Set before the call, so an OnStart that throws is not repeated and the component
            // still gets its phases.
            c->started_ = true;
            any = true;
            Guard(*c, "OnStart", [c] { c->OnStart(); });
        }
        // Another round is worthwhile only if a hook ran and left new components waiting.
        if (!any || pending_.empty()) break;
    }
}

void World::RunPhase(Phase phase) {
    MergePending();
    // Components added during the phase wait in pending_, so indices stay valid here.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i].component;
        // A component merged after RunStarts is skipped until the next RunStarts has started it.
        if (!c->started_ || !c->live_ || c->destroying_) continue;
        switch (phase) {
            case Phase::PhysicsStep:
                Guard(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
                break;
            case Phase::Update:
                Guard(*c, "OnUpdate", [c] { c->OnUpdate(); });
                break;
            case Phase::LateUpdate:
                Guard(*c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
                break;
        }
    }
}

void World::RunPhysicsStep() {
    RunPhase(Phase::PhysicsStep);
}
void World::RunUpdate() {
    RunPhase(Phase::Update);
}
void World::RunLateUpdate() {
    RunPhase(Phase::LateUpdate);
}

void World::BroadcastFocus(bool focused) {
    MergePending();
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Component* c = behaviours_[i].component;
        // Does not require started_, so a live component can hear of focus before its OnStart.
        // Components that take no frame callbacks are not in this list.
        if (c->live_ && !c->destroying_)
            Guard(*c, "OnFocus", [c, focused] { c->OnFocus(focused); });
    }
}

void World::BroadcastPause(bool paused) {
    MergePending();
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Component* c = behaviours_[i].component;
        if (c->live_ && !c->destroying_) Guard(*c, "OnPause", [c, paused] { c->OnPause(paused); });
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& host, Routine routine) {
    if (auto error = routine.TakeError()) {
        // Rethrowing inside Guard turns the stored exception into the usual failure log, and the
        // caller gets an empty handle.
        Guard(host, "routine", [&] { std::rethrow_exception(error); });
        return {};
    }
    if (routine.Done()) return {};
    if (host.destroying_ || !host.owner_->activeInHierarchy_) return {};
    auto entry = std::make_unique<HostedRoutine>();
    // The host is kept by id and resolved again before each tick, so a destroyed host ends the
    // routine.
    entry->host = host.Id();
    entry->id = nextRoutineId_++;
    entry->routine = std::move(routine);
    RoutineHandle handle{entry->id};
    routines_.push_back(std::move(entry));
    return handle;
}

void World::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& r : routines_) {
        // Merely marks the entry, which lets a routine stop itself during its own tick.
        if (r->id == handle.id) r->stopped = true;
    }
}

void World::StopRoutines(const Component& host) {
    for (auto& r : routines_) {
        if (r->host == host.Id()) r->stopped = true;
    }
}

int World::RoutineCount() const {
    int n = 0;
    for (const auto& r : routines_)
        n += !r->stopped;
    return n;
}

void World::RunRoutines() {
    // Entries are heap-held so routines started while this runs do not move the others.
    for (size_t i = 0; i < routines_.size(); ++i) {
        HostedRoutine* r = routines_[i].get();
        if (r->stopped) continue;
        auto* host = static_cast<Component*>(Object::Resolve(r->host));
        // An inactive host ends the routine for good; it does not resume when the object is active
        // again.
        if (!host || host->destroying_ || !host->owner_->activeInHierarchy_) {
            r->stopped = true;
            continue;
        }
        // Starts as true so that a Tick that throws leaves it set and the failed routine is
        // stopped.
        bool finished = true;
        Guard(*host, "routine", [&] { finished = r->routine.Tick(); });
        if (finished) r->stopped = true;
    }
    // A stopped routine's frame is released only here, never while it is running.
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

}  // namespace engine
