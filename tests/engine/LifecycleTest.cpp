/*
 * Pins down when the engine calls component hooks, and when objects and scenes come and go. Probe
 * components append a line per hook to one shared journal, and the tests compare that journal, or
 * the part belonging to one hook, with the expected sequence. Scenes are built by callbacks given
 * to LoadScene or registered with SceneManager, and RunFrames then advances the engine frame by
 * frame. Tests often clear the journal after the setup, so that what they compare starts at the
 * step under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Objects.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace plimo::test {
namespace {

using engine::GameObject;

// Writes every hook it receives into a shared journal as "<tag>:<hook>".
std::vector<std::string>* gJournal = nullptr;

class Probe : public engine::Component {
  public:
    // The tag tells probes apart in the journal; the order is what FrameOrder reports, where a
    // lower number runs earlier.
    explicit Probe(std::string tag, int order = 0) : tag_(std::move(tag)), order_(order) {}
    int FrameOrder() const override { return order_; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    // Public so that the lookup test can tell which probe a search returned.
    std::string tag_;

  private:
    void Note(const char* hook) {
        // With no journal set the hook leaves no trace, so a probe can run outside the fixture's
        // lifetime without writing to a dead vector.
        if (gJournal) gJournal->push_back(tag_ + ":" + hook);
    }
    int order_;
};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override { gJournal = &journal; }
    // The base teardown comes first, while the journal is still attached, so hooks fired by it
    // have somewhere to write. The pointer is cleared afterwards because the vector it points to
    // dies with the fixture.
    void TearDown() override {
        EngineTest::TearDown();
        gJournal = nullptr;
    }
    // The journal entries of one hook, in order.
    std::vector<std::string> Hook(const std::string& hook) const {
        std::vector<std::string> out;
        for (const auto& e : journal) {
            // An entry matches when it ends in the hook name with a colon just before it: for
            // "update", "deep:update" gives "deep". The size test comes first, as it keeps the
            // index of the colon from wrapping below zero.
            if (e.size() > hook.size() &&
                e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
                e[e.size() - hook.size() - 1] == ':') {
                out.push_back(e.substr(0, e.size() - hook.size() - 1));
            }
        }
        return out;
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, FrameOrderGovernsEveryPhaseOfALoadedScene) {
    LoadScene([] {
        // Added out of order on purpose: the order value, not the insertion order, wins.
        GameObject::Create("c")->AddComponent<Probe>("course", 100);
        GameObject::Create("d")->AddComponent<Probe>("default", 0);
        GameObject::Create("i")->AddComponent<Probe>("input", -200);
        GameObject::Create("l")->AddComponent<Probe>("loop", -100);
    });
    const std::vector<std::string> order{"input", "loop", "default", "course"};
    EXPECT_EQ(Hook("create"), order);
    EXPECT_EQ(Hook("enable"), order);
    RunFrames(2);  // two frames of 1/60 s hold one 0.02 s physics step
    // Two frames still give one start per probe, whereas update and late run once per frame and so
    // repeat the whole order.
    EXPECT_EQ(Hook("start"), order);
    EXPECT_EQ(Hook("physics"), order);
    std::vector<std::string> twice = order;
    twice.insert(twice.end(), order.begin(), order.end());
    EXPECT_EQ(Hook("update"), twice);
    EXPECT_EQ(Hook("late"), twice);
}

TEST_F(LifecycleTest, EachFrameRunsStartPhysicsUpdateLateInThatOrder) {
    LoadScene([] { GameObject::Create("a")->AddComponent<Probe>("a"); });
    // Drops the create and enable entries that loading the scene produced.
    journal.clear();
    RunFrames(2);
    // Physics is missing from the first frame because 1/60 s, about 0.0167, is less than a 0.02 s
    // step. The second frame brings the total to 0.0333, enough for one step, which runs before
    // that frame's update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:update", "a:late", "a:physics",
                                                 "a:update", "a:late"}));
}

TEST_F(LifecycleTest, ASceneBuilderSetsFieldsBeforeAnyHookRuns) {
    std::string seenAtCreate;
    struct Reader : engine::Component {
        std::string field = "default";
        std::string* out = nullptr;
        // Writes through out without a check, so the builder must have set it by now. If the hook
        // ran inside AddComponent, out would still be null.
        void OnCreate() override { *out = field; }
    };
    LoadScene([&] {
        auto* r = GameObject::Create("r")->AddComponent<Reader>();
        r->out = &seenAtCreate;
        r->field = "from scene";
    });
    EXPECT_EQ(seenAtCreate, "from scene");
}

TEST_F(LifecycleTest, AddingToAnActiveObjectRunsCreateAndEnableAtOnce) {
    // An empty scene is loaded first so that the objects below are made outside a builder, where
    // hooks are not held back.
    LoadScene([] {});
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Probe>("p");
    EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable"}));
}

// Two things hold the probe back at first: its parent is inactive, and it is disabled itself. They
// are lifted one at a time to show which hooks wait for which.
TEST_F(LifecycleTest, CreationWaitsUntilTheObjectFirstBecomesActive) {
    LoadScene([] {});
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    auto* probe = child->AddComponent<Probe>("p");
    probe->SetEnabled(false);
    RunFrames(2);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    // Created now, but a disabled component gets no enable and no start.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:create"}));
    probe->SetEnabled(true);
    RunFrames(1);
    // One frame holds a physics step here because the two earlier frames left time over: 0.0333 -
    // 0.02 = 0.0133, and another 0.0167 makes 0.03.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable", "p:start", "p:physics",
                                                 "p:update", "p:late"}));
    journal.clear();
    parent->SetActive(false);
    // Disable arrives inside SetActive, before any frame runs; the frame after it must add
    // nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable"}));
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
    LoadScene([] {});
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, when a raw
    // pointer would dangle.
    engine::Ref<Probe> rootProbe = root->AddComponent<Probe>("root");
    engine::Ref<Probe> childProbe = child->AddComponent<Probe>("child");
    engine::Ref<GameObject> childRef = child;
    journal.clear();

    // Calls Destroy in the middle of a frame and looks at once whether the target still has its
    // component, which shows that the call only marks the object.
    struct Killer : engine::Component {
        GameObject* target = nullptr;
        bool stillThere = false;
        void OnUpdate() override {
            if (!target) return;
            engine::World::Current().Destroy(target);
            stillThere = target->GetComponent<Probe>() != nullptr;
            // Forgets the target, since it is gone by the next frame and must not be used again.
            target = nullptr;
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = root;
    RunFrames(1);
    EXPECT_TRUE(killer->stillThere);
    EXPECT_FALSE(rootProbe);
    EXPECT_FALSE(childProbe);
    EXPECT_FALSE(childRef);
    // Every component is disabled before any is destroyed.
    std::vector<std::string> tail(journal.end() - 4, journal.end());
    // Just the last four entries are compared, because the probes also journaled their start and
    // update earlier in this same frame.
    EXPECT_EQ(tail, (std::vector<std::string>{"root:disable", "child:disable", "root:destroy",
                                              "child:destroy"}));
    EXPECT_EQ(GameObject::Find("root"), nullptr);
}

// At 1/60 s a frame, the 0.5 s delay is 30 frames. The first 25 are too few, at about 0.417 s; the
// 30 frames at scale 0 add nothing, though they would be enough at normal speed; the last 10 bring
// the total to 35, about 0.583 s.
TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    LoadScene([] {});
    engine::Ref<GameObject> o = GameObject::Create("o");
    engine::World::Current().Destroy(o.Get(), 0.5f);
    RunFrames(25);
    EXPECT_TRUE(o);
    engine::Time::SetScale(0);
    RunFrames(30);
    EXPECT_TRUE(o);
    engine::Time::SetScale(1);
    RunFrames(10);
    EXPECT_FALSE(o);
}

// An exception in one component's hook must neither stop the frame for the others nor switch the
// component off: it is called again in each of the three frames, and each failure is logged.
TEST_F(LifecycleTest, AFailingHookIsLoggedAndSkipsOnlyThatCall) {
    struct Thrower : engine::Component {
        int updates = 0;
        bool reachedAfterThrow = false;
        void OnUpdate() override {
            ++updates;
            throw std::runtime_error("boom");
            reachedAfterThrow = true;
        }
    };
    LoadScene([] {
        GameObject::Create("bad")->AddComponent<Thrower>();
        GameObject::Create("good")->AddComponent<Probe>("good", 10);
    });
    // Capture begins after loading, so the count covers the three frames alone.
    engine::LogCapture log;
    RunFrames(3);
    auto* thrower = GameObject::Find("bad")->GetComponent<Thrower>();
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_FALSE(thrower->reachedAfterThrow);
    EXPECT_EQ(Hook("update").size(), 3u);
    EXPECT_EQ(log.Count("OnUpdate of Thrower on 'bad' failed: boom"), 3);
}

TEST_F(LifecycleTest, LookupsByNamePathTypeAndHierarchy) {
    LoadScene([] {
        GameObject* player = GameObject::Create("Player");
        GameObject* figma = GameObject::Create("FigmaCharacter", player);
        GameObject* character = GameObject::Create("Character", figma);
        character->AddComponent<Probe>("deep");
        GameObject* hidden = GameObject::Create("Hidden", player);
        // Made inactive before its probe is added, so this probe belongs to the scene but is left
        // out of searches for active objects.
        hidden->SetActive(false);
        hidden->AddComponent<Probe>("hidden");
    });
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    // A path starts at the root object's name, while a child search takes the rest of the same
    // path relative to the player; both must reach the same object.
    EXPECT_EQ(GameObject::Find("Player/FigmaCharacter/Character"),
              player->FindChild("FigmaCharacter/Character"));
    EXPECT_EQ(GameObject::Find("Other/FigmaCharacter"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // inactive objects are not found by name
    // Plain searches skip the probe under the inactive object; passing true counts it too, giving
    // 2 instead of 1.
    EXPECT_EQ(player->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(player->GetComponentsInChildren<Probe>(true).size(), 2u);
    GameObject* character = GameObject::Find("Character");
    // The probe sits on this very object, so the upward search has to begin with the object itself
    // and not with its parent.
    EXPECT_EQ(character->GetComponentInParent<Probe>()->tag_, "deep");
    EXPECT_EQ(player->GetComponentInChildren<Probe>()->tag_, "deep");
}

TEST_F(LifecycleTest, ReloadingASceneGivesFreshObjectsAndFiresTheEvents) {
    StartEngine(DefaultOptions());
    int built = 0;
    engine::SceneManager::Register("Reloadable", [&] {
        ++built;
        GameObject::Create("Thing")->AddComponent<Probe>("thing");
    });
    std::vector<std::string> events;
    auto changed = engine::SceneManager::ActiveSceneChanged().Add(
        [&](const engine::Scene& from, const engine::Scene& to) {
            events.push_back(from.Name() + "->" + to.Name());
        });
    auto loaded = engine::SceneManager::SceneLoaded().Add([&](const engine::Scene& s,
                                                              engine::LoadMode) {
        // The new scene's objects exist when this fires.
        events.push_back("loaded " + s.Name() + (GameObject::Find("Thing") ? " with Thing" : ""));
    });
    // LoadNow replaces the scene before it returns, while the Load below just queues the change,
    // so the first object is still there until the frame ends.
    engine::SceneManager::LoadNow("Reloadable");
    engine::Ref<GameObject> first = GameObject::Find("Thing");
    engine::SceneManager::Load("Reloadable");
    EXPECT_TRUE(first);  // nothing happens before the end of the frame
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("Thing"), nullptr);
    EXPECT_EQ(built, 2);
    // The first change comes from a scene with an empty name, hence "->Reloadable". For each load
    // the change of active scene is reported before the loaded event.
    EXPECT_EQ(events,
              (std::vector<std::string>{"->Reloadable", "loaded Reloadable with Thing",
                                        "Reloadable->Reloadable", "loaded Reloadable with Thing"}));
    // Both handlers write to a local vector, so they are removed before it goes out of scope and a
    // later scene change could call them.
    engine::SceneManager::SceneLoaded().Remove(loaded);
    engine::SceneManager::ActiveSceneChanged().Remove(changed);
}

TEST_F(LifecycleTest, ObjectsMadePersistentSurviveASceneLoad) {
    StartEngine(DefaultOptions());
    engine::SceneManager::Register("One", [] { GameObject::Create("Local"); });
    engine::SceneManager::Register("Two", [] {});
    engine::SceneManager::LoadNow("One");
    // Created after the load, so it starts out in scene One and would be destroyed with it if it
    // were not made persistent.
    GameObject* keep = GameObject::Create("Keep");
    engine::SceneManager::DontDestroyOnLoad(keep);
    engine::Ref<GameObject> keepRef = keep, local = GameObject::Find("Local");
    engine::SceneManager::LoadNow("Two");
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(local);
    EXPECT_EQ(keepRef->GetScene()->Handle(), engine::SceneManager::kPersistentHandle);
}

TEST_F(LifecycleTest, OldSceneIsDestroyedBeforeTheNewOneIsCreated) {
    StartEngine(DefaultOptions());
    engine::SceneManager::Register("Old",
                                   [] { GameObject::Create("o")->AddComponent<Probe>("old"); });
    engine::SceneManager::Register("New",
                                   [] { GameObject::Create("n")->AddComponent<Probe>("new"); });
    engine::SceneManager::LoadNow("Old");
    // Drops the old probe's create and enable, leaving the journal to show the switch itself.
    journal.clear();
    engine::SceneManager::Load("New");
    RunFrames(2);
    auto from = std::find(journal.begin(), journal.end(), "old:disable");
    // Stops the test when fewer than four entries follow, so that the copy below stays inside the
    // journal.
    ASSERT_LE(from + 4, journal.end());
    std::vector<std::string> head(from, from + 4);
    EXPECT_EQ(head,
              (std::vector<std::string>{"old:disable", "old:destroy", "new:create", "new:enable"}));
}

TEST_F(LifecycleTest, APrefabIsBuiltWholeBeforeItsHooksRun) {
    LoadScene([] {});
    GameObject* parent = GameObject::Create("Level");
    parent->transform().SetPosition({1, 0, 0});
    // Copies what it sees during OnCreate, since values read after Instantiate returns could not
    // show whether they were set before the hook.
    struct Seat : engine::Component {
        float radius = 1;
        float seenRadius = 0;
        engine::Vec3 seenPosition;
        void OnCreate() override {
            seenRadius = radius;
            seenPosition = transform().Position();
        }
    };
    engine::Prefab cup = [] {
        GameObject* root = GameObject::Create("Cup");
        // Sets the radius after AddComponent has returned. The hook sees 2 and not the default 1
        // only because hooks wait until the prefab function has finished.
        root->AddComponent<Seat>()->radius = 2;
        return root;
    };
    GameObject* a = engine::Objects::Instantiate(cup, {0, 5, 0}, parent);
    auto* seat = a->GetComponent<Seat>();
    EXPECT_EQ(seat->seenRadius, 2);
    // The parent stands at x = 1, yet the position seen is 0, 5, 0 and not 1, 5, 0: the position
    // given to Instantiate is not shifted by the parent.
    EXPECT_EQ(seat->seenPosition, (engine::Vec3{0, 5, 0}));
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(engine::Objects::FindAllOfType<Seat>().size(), 1u);
    EXPECT_EQ(engine::Objects::FindFirstOfType<Seat>(), seat);
}

}  // namespace
}  // namespace plimo::test
