/*
 * Drives the run's state machine through title, playing, paused and game over, using both direct
 * calls and injected input. The fixture builds a minimal scene of camera, player, input and loop;
 * tests then move the player or kill it, advance frames and read the loop's state. Each phase
 * change opens a short input grace, so most tests must let frames pass before their next request
 * is accepted. Time is counted in frames of 1/60 s, and several checks stop the scaled clock to
 * show which timers ignore it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Screen.h"
#include "engine/ui/Slider.h"
#include "presentation/GameUiView.h"
#include "run/FollowCamera.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RunModifiers.h"
#include "run/WallRing.h"
#include "services/GameInput.h"
#include "services/GameScenes.h"
#include "services/GameTables.h"

namespace plimo::test {
namespace {

using engine::InputEvent;
using engine::Key;
using engine::Prefs;
using engine::Time;

// The player's y at height 0. SetHeight adds it, so a height of 95.5 puts the player at y 95.93.
constexpr float StandY = 0.43f;
// Frames that outlast the 0.2 s input grace at 1/60 s per frame.
constexpr int GraceFrames = 13;

// Stands in for the run's modifiers on the player and counts how often the loop reports a new
// floor.
class CountingModifiers : public RunModifiers {
  public:
    void OnFloorReached() override { ++floors; }
    int floors = 0;
};

// Sends the press alone; the key stays down until Lift is sent.
InputEvent Tap(Key key) {
    return engine::KeyEvent{key, true};
}
InputEvent Lift(Key key) {
    return engine::KeyEvent{key, false};
}

class GameLoopTest : public EngineTest {
  protected:
    void SetUp() override {
        if (!engine::SceneManager::Exists(GameScenes::PlimoMenu)) {
            // An empty scene is enough, since the tests that leave for the menu check only the
            // active scene's name.
            engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
        }
        LoadScene([this] { Build(); });
    }
    void TearDown() override {
        // The flag is static and outlives the scene, so it is reset here even when a failed ASSERT
        // ends a test early.
        GameLoop::IgnoreFocusLoss = false;
        EngineTest::TearDown();
    }
    // Also called by the revive test for a second scene. The member pointers are overwritten then,
    // and the ones to the first scene must not be used any more.
    virtual void Build() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        follow_ = camera->AddComponent<FollowCamera>();
        player_ = engine::GameObject::Create("Player");
        player_->transform().SetPosition({0, StandY, 0});
        player_->AddComponent<engine::Rigidbody2D>();
        health_ = player_->AddComponent<PlayerHealth>();
        modifiers_ = player_->AddComponent<CountingModifiers>();
        follow_->SetTarget(&player_->transform());
        engine::GameObject::Create("GameInput")->AddComponent<GameInput>();
        engine::GameObject::Create("GameLoop")->AddComponent<GameLoop>();
    }
    void Frame(const std::vector<InputEvent>& events = {}) {
        // Injected before the frame runs, so that this frame sees the events.
        engine::InputDevices::Get()->Inject(events);
        RunFrames(1);
    }
    // Takes two frames, which count towards any grace that is running.
    void Press(Key key) {
        Frame({Tap(key)});
        Frame({Lift(key)});
    }
    // Looked up on every call because a scene load replaces the loop. It needs a current loop to
    // exist.
    static GameLoop& Loop() { return *GameLoop::Current(); }
    // Waits out the title's grace, starts, then waits out the grace of the new phase, so a test
    // begins with 13 frames, about 0.217 s, already on the run clock. A failed ASSERT here leaves
    // this helper, not the calling test.
    void StartPlaying() {
        RunFrames(GraceFrames);
        Loop().StartFromUi();
        ASSERT_EQ(Loop().State(), E_PHASE::PLAYING);
        RunFrames(GraceFrames);
    }
    void SetHeight(float height) { player_->transform().SetPosition({0, StandY + height, 0}); }
    void AddCup(float y) {
        engine::GameObject::Create("Cup")->AddComponent<WallRing>()->transform().SetPosition(
            {2, y, 0});
    }

    engine::GameObject* player_ = nullptr;
    FollowCamera* follow_ = nullptr;
    PlayerHealth* health_ = nullptr;
    CountingModifiers* modifiers_ = nullptr;
};

TEST_F(GameLoopTest, StartsInTitleWithTheCreatureFrozenAndAHeldDragSuppressed) {
    EXPECT_EQ(Loop().State(), E_PHASE::TITLE);
    EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->Type(),
              engine::Rigidbody2D::BodyType::Kinematic);
    EXPECT_EQ(Loop().Modifiers(), modifiers_);
    EXPECT_EQ(RunModifiers::Current(), modifiers_);
    EXPECT_EQ(Loop().Floor(), 1);
    EXPECT_FALSE(Loop().AllowsControl());
}

TEST_F(GameLoopTest, EveryPhaseChangeHasAnInputGrace) {
    // Six frames are 0.1 s, still inside the grace; the seven below bring it to 13 frames, about
    // 0.217 s.
    RunFrames(6);
    Loop().StartFromUi();  // within the 0.2 s after the title
    EXPECT_EQ(Loop().State(), E_PHASE::TITLE);
    RunFrames(7);
    Loop().StartFromUi();
    Loop().StartFromUi();  // a second request in the same frame changes nothing
    ASSERT_EQ(Loop().State(), E_PHASE::PLAYING);
    EXPECT_EQ(player_->GetComponent<engine::Rigidbody2D>()->Type(),
              engine::Rigidbody2D::BodyType::Dynamic);
    EXPECT_FALSE(Loop().AllowsControl());

    Loop().PauseFromUi();
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    RunFrames(GraceFrames);
    EXPECT_TRUE(Loop().AllowsControl());
    Loop().PauseFromUi();
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);
    Loop().ResumeFromUi();
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);
    RunFrames(GraceFrames);  // unscaled: the grace runs out while time stands still
    Loop().ResumeFromUi();
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
}

TEST_F(GameLoopTest, EscapePausesBehindTheBackdropAndResumes) {
    engine::Camera* camera = engine::Camera::Main();
    Frame();
    const uint32_t mask = camera->CullingMask();
    RunFrames(GraceFrames);
    Press(Key::Enter);
    ASSERT_EQ(Loop().State(), E_PHASE::PLAYING);
    RunFrames(GraceFrames);

    Press(Key::Escape);
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);
    EXPECT_EQ(Time::Scale(), 0);
    // While paused the camera draws the backdrop layer alone. The mask saved above must come back
    // on resuming.
    EXPECT_EQ(camera->CullingMask(), engine::Layers::Mask(engine::Layers::kBackdrop));
    Press(Key::Escape);  // within the grace
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);

    RunFrames(GraceFrames);
    Press(Key::Escape);
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(camera->CullingMask(), mask);
}

TEST_F(GameLoopTest, AJumpOverSeveralFloorsCountsOnce) {
    StartPlaying();
    SetHeight(95.5f);
    Frame();
    EXPECT_EQ(Loop().Height(), 95);
    EXPECT_EQ(Loop().Floor(), 1);
    EXPECT_EQ(modifiers_->floors, 0);
    EXPECT_FALSE(Loop().ShowFloorBanner());

    SetHeight(305);
    Frame();
    // Both results fit floors of 100 units counted from 1: 95 is on floor 1, and 305 / 100 = 3
    // gives floor 4. Three floors were passed, yet the modifiers are told once.
    EXPECT_EQ(Loop().Floor(), 4);
    EXPECT_EQ(modifiers_->floors, 1);
    EXPECT_TRUE(Loop().ShowFloorBanner());

    // The height never goes down, and the floor is celebrated only once.
    SetHeight(250);
    // 100 frames, about 1.67 s, outlast the banner as well.
    RunFrames(100);
    EXPECT_EQ(Loop().Height(), 305);
    EXPECT_EQ(modifiers_->floors, 1);
    EXPECT_FALSE(Loop().ShowFloorBanner());
}

TEST_F(GameLoopTest, TheHandDelayAndTheRunTimeRunOnScaledTime) {
    StartPlaying();
    // 3 - 13 / 60 is about 2.783: the delay has been running down since the start, through the
    // grace too.
    EXPECT_NEAR(Loop().HandDelayLeft(), 3 - GraceFrames / 60.f, 1e-3f);
    EXPECT_NEAR(Loop().RunTime(), GraceFrames / 60.f, 1e-3f);
    Time::SetScale(0);
    RunFrames(10);
    EXPECT_NEAR(Loop().RunTime(), GraceFrames / 60.f, 1e-3f);
}

TEST_F(GameLoopTest, FallingFarBelowTheViewKillsWithTheFallText) {
    StartPlaying();
    SetHeight(-20);  // the camera does not follow below the start
    // The fall kills the player in this frame; the next one gives the loop time to end the run.
    Frame();
    EXPECT_TRUE(health_->IsDead());
    Frame();
    // No cup to revive on: the game is over at once.
    EXPECT_EQ(Loop().State(), E_PHASE::GAME_OVER);
    EXPECT_FALSE(Loop().IsOfferingRevive());
    EXPECT_EQ(Loop().DeathReason(), GameTables::Text("death_fall", "추락"));
    // The line above ties the reason to its table entry, this one pins the text itself.
    EXPECT_EQ(Loop().DeathReason(), "추락");
    EXPECT_FALSE(Prefs::HasKey(GameLoop::BestHeightKey()));  // height 0 is no record
}

TEST_F(GameLoopTest, TheReviveOfferLapsesOnUnscaledTimeAndPaysOutOnce) {
    LoadScene([this] {
        // Stored before Build, so the new loop finds a best height of 10 that the run at 42 can
        // beat.
        Prefs::SetInt(GameLoop::BestHeightKey(), 10);
        Build();
        // A revive needs a cup to return to; this one hangs just below the height of 42 where the
        // player dies.
        AddCup(40);
    });
    StartPlaying();
    SetHeight(42);
    Frame();
    health_->Kill("zap");
    Frame();
    ASSERT_EQ(Loop().State(), E_PHASE::GAME_OVER);
    ASSERT_TRUE(Loop().IsOfferingRevive());
    EXPECT_NEAR(Loop().ReviveOfferUntil(), Time::UnscaledNow() + 5, 1e-3f);
    // One frame of decay takes 2.4 / 60 = 0.04 off the 0.45, hence the wide tolerance.
    EXPECT_NEAR(follow_->ShakeAmount(), 0.45f, 0.05f);

    // Without coins the revive fails and the offer stays open.
    EXPECT_FALSE(Loop().CanAffordRevive());
    EXPECT_FALSE(Loop().Revive());
    EXPECT_TRUE(Loop().IsOfferingRevive());
    EXPECT_EQ(Loop().Revives(), 0);

    Time::SetScale(0);
    // 290 frames are 4.83 s, just short of the 5 s offer, and the 12 below make 5.03 s. The record
    // is still 10 in between because it is written only once the offer has closed.
    RunFrames(60 * 5 - 10);
    EXPECT_TRUE(Loop().IsOfferingRevive());
    EXPECT_EQ(Prefs::GetInt(GameLoop::BestHeightKey()), 10);
    RunFrames(12);
    EXPECT_FALSE(Loop().IsOfferingRevive());
    EXPECT_EQ(Loop().DeathReason(), "zap");
    EXPECT_EQ(Loop().BestHeight(), 42);
    EXPECT_EQ(Loop().PreviousBestHeight(), 10);
    EXPECT_EQ(Prefs::GetInt(GameLoop::BestHeightKey()), 42);
    EXPECT_EQ(Loop().State(), E_PHASE::GAME_OVER);

    Loop().DeclineRevive();  // the offer is closed: nothing more happens
    EXPECT_EQ(Loop().BestHeight(), 42);
}

TEST_F(GameLoopTest, ConfirmAfterGameOverWaitsForItsGraceThenOpensTheMenu) {
    StartPlaying();
    health_->Kill("zap");
    Frame();
    ASSERT_EQ(Loop().State(), E_PHASE::GAME_OVER);
    const std::string runScene = engine::SceneManager::Active()->Name();
    Press(Key::Enter);  // inside the 0.4 s after game over
    EXPECT_EQ(engine::SceneManager::Active()->Name(), runScene);
    // Together with the two frames of the early press this makes 26 frames, about 0.43 s, past the
    // 0.4 s grace.
    RunFrames(24);
    // An odd scale on purpose: the check for 1 at the end shows that leaving the run restores it.
    Time::SetScale(0.5f);
    Press(Key::Enter);
    EXPECT_EQ(engine::SceneManager::Active()->Name(), GameScenes::PlimoMenu);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameLoopTest, ReviveCostDoublesUpToItsCap) {
    const int expected[] = {100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200, 102400};
    for (int revives = 0; revives <= 10; ++revives) {
        EXPECT_EQ(GameLoop::ReviveCostFor(revives), expected[revives]) << revives;
    }
    EXPECT_EQ(GameLoop::ReviveCostFor(11), 102400);
    // 100 doubled 40 times does not fit in 32 bits, so the cap has to apply before the doubling
    // can overflow.
    EXPECT_EQ(GameLoop::ReviveCostFor(40), 102400);
    EXPECT_EQ(Loop().ReviveCost(), 100);
}

TEST_F(GameLoopTest, FocusLossPausesOnlyALiveRun) {
    RunFrames(GraceFrames);
    engine::Application::NotifyFocus(false);
    EXPECT_EQ(Loop().State(), E_PHASE::TITLE);
    engine::Application::NotifyFocus(true);

    Loop().StartFromUi();
    // No frame has passed since the start, so losing focus pauses even within the grace, where
    // PauseFromUi would be refused.
    engine::Application::NotifyFocus(false);
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);
    engine::Application::NotifyFocus(true);
    RunFrames(GraceFrames);
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);  // regaining focus does not resume

    Loop().ResumeFromUi();
    GameLoop::IgnoreFocusLoss = true;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    GameLoop::IgnoreFocusLoss = false;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);
    engine::Application::NotifyPause(false);

    RunFrames(GraceFrames);
    Loop().ResumeFromUi();
    health_->Kill("zap");
    Frame();
    ASSERT_EQ(Loop().State(), E_PHASE::GAME_OVER);
    engine::Application::NotifyFocus(false);
    EXPECT_EQ(Loop().State(), E_PHASE::GAME_OVER);
}

TEST_F(GameLoopTest, FallbackTapAreasWorkOnlyWithoutARunView) {
    auto tapAt = [this](const engine::Rect& gui) {
        // GUI rects measure y from the top and touches from the bottom: on a screen 800 high, a
        // GUI y of 200 becomes 600.
        engine::Vec2 screen{gui.Center().x,
                            static_cast<float>(engine::Screen::Height()) - gui.Center().y};
        Frame({engine::TouchEvent{1, engine::TouchAction::Down, screen}});
        Frame({engine::TouchEvent{1, engine::TouchAction::Up, std::nullopt}});
    };
    RunFrames(GraceFrames);
    engine::GameObject::Create("Run view")->AddComponent<GameUiView>();
    tapAt(GameLoop::MainMenuStartRect());
    EXPECT_EQ(Loop().State(), E_PHASE::TITLE);
    // The digit keys still pick a mode.
    Press(Key::Digit1);
    // The digit only stores the choice; the run is still on the title, as the tap below has to
    // start it.
    EXPECT_EQ(Prefs::GetString(GameTables::ModePref()), GameTables::Modes()[0].id);

    engine::Objects::Destroy(GameUiView::Current());
    // Gives the destroyed view a frame to go away before the fallback areas are tried again.
    Frame();
    tapAt(GameLoop::MainMenuStartRect());
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    RunFrames(GraceFrames);
    Press(Key::Escape);
    ASSERT_EQ(Loop().State(), E_PHASE::PAUSED);
    RunFrames(GraceFrames);
    tapAt(GameLoop::PauseMenuRect());
    EXPECT_EQ(engine::SceneManager::Active()->Name(), GameScenes::PlimoMenu);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameLoopTest, TheRunViewsHealthBarShowsTheShareLeftWithoutRaisingItsChange) {
    engine::GameObject* view = engine::GameObject::Create("Run view");
    auto* bar = view->AddComponent<engine::Slider>();
    // A range that does not start at 0 shows that the share is mapped into it: full health is 20,
    // none is 10.
    bar->SetRange(10, 20);
    int told = 0;
    bar->OnValueChanged().Add([&](float) { ++told; });
    view->AddComponent<GameUiView>()->bind.healthBar = bar;
    StartPlaying();
    EXPECT_FLOAT_EQ(bar->Value(), 20);
    health_->SpendHealth(1);
    Frame();
    // One of three health points is spent, so 2/3 of the span remains: 10 + 6.67 = 16.67.
    EXPECT_FLOAT_EQ(bar->Value(), 10 + 10 * 2 / 3.f);
    health_->Kill("zap");
    Frame();
    EXPECT_FLOAT_EQ(bar->Value(), 10);
    EXPECT_EQ(told, 0);
}

TEST_F(GameLoopTest, ThePauseKeyOnTheTitleLeavesForTheMenu) {
    RunFrames(GraceFrames);
    Press(Key::Escape);
    EXPECT_EQ(engine::SceneManager::Active()->Name(), GameScenes::PlimoMenu);
}

}  // namespace
}  // namespace plimo::test
