/*
 * Drives the real run scene for other tests by feeding it key and mouse events and stepping
 * frames. Start sets up the engine, loads the scene and waits until the run is playing; the other
 * helpers need that to have happened, since they look up the live scene's objects. A climb picks
 * the next cup, asks the shot simulator for a landing shot, turns it into a mouse pull in pixels
 * and waits for the creature to sit again. Waiting is counted in frames with a limit, so a run
 * that goes wrong ends in a failed check instead of a hang.
 */
#include "ClimbPlay.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Objects.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Camera.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"
#include "services/PlimoInventory.h"
#include "services/PlimoLanguage.h"

namespace plimo::test {

using engine::Vec2;

void ClimbPlay::TearDown() {
    // These are static members of GameLoop and would otherwise carry over into the next test.
    GameLoop::AugmentHeightGap = {0, 0};
    GameLoop::AugmentsEnabled = true;
    EngineTest::TearDown();
}

void ClimbPlay::Start(const std::filesystem::path& record, Vec2 screen,
                      const std::function<void()>& beforeScene) {
    screen_ = screen;
    engine::EngineOptions options = DefaultOptions();
    options.withPhysics = true;
    options.screenWidth = static_cast<int>(screen.x);
    options.screenHeight = static_cast<int>(screen.y);
    options.inputRecord = record;
    options.withWindow = drawn;
    // A developer's look at a played run: PLIMO_SHOTS_DIR=dir draws every fifth frame there,
    // in the language PLIMO_SHOTS_LANGUAGE names (Korean without it).
    const char* shots = std::getenv("PLIMO_SHOTS_DIR");
    if (shots) {
        options.withWindow = true;
        options.screenshotEvery = 5;
        options.screenshotDir = shots;
    }
    StartEngine(options);
    if (const char* language = std::getenv("PLIMO_SHOTS_LANGUAGE"); shots && language)
        PlimoLanguage::Set(language);
    if (beforeScene) beforeScene();
    // Comes after beforeScene, so whatever that stored is in place before the inventory is reset
    // and the scene built.
    PlimoInventory::Reset();
    engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
    // An empty builder gives the menu scene a registered name without building anything.
    engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
    ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    // The scene puts in the run's own card settings; a test's go over them.
    if (heightGap) GameLoop::AugmentHeightGap = *heightGap;
    if (cardsEnabled) GameLoop::AugmentsEnabled = *cardsEnabled;
    // The interface starts the run once the loop's start grace is over; on the plain
    // interface's title page the player starts it.
    if (fromTitlePage) {
        RunFrames(GraceFrames);
        ASSERT_EQ(Loop().State(), E_PHASE::TITLE);
        Press(engine::Key::Enter);
    }
    ASSERT_TRUE(RunUntil([] { return Loop().IsPlaying(); }, 2 * GraceFrames));
    RunFrames(GraceFrames);
}

RopeGun& ClimbPlay::Rope() {
    // Looked up on each call, so no reference to an earlier scene's player is kept.
    return *engine::GameObject::Find("Player")->GetComponent<RopeGun>();
}

PlayerHealth& ClimbPlay::Health() {
    return *engine::GameObject::Find("Player")->GetComponent<PlayerHealth>();
}

WallRing* ClimbPlay::CupAbove() {
    const WallRing* seat = Rope().LastSeat();
    // The extra unit leaves out the seat itself and cups at nearly its height: from 3, cups at
    // 3.5, 7 and 9 give 7. Without a seat the bound is minus infinity and the lowest cup of all is
    // taken. Null means there is none above.
    const float above = seat ? seat->Center().y + 1 : -std::numeric_limits<float>::infinity();
    WallRing* lowest = nullptr;
    for (WallRing* ring : engine::Objects::FindAllOfType<WallRing>()) {
        const float y = ring->Center().y;
        if (y > above && (!lowest || y < lowest->Center().y)) lowest = ring;
    }
    return lowest;
}

ShotCheck::Shot ClimbPlay::ShotInto(const WallRing& from, const WallRing& to) {
    const ShotCheck::ShotList open = ShotCheck::Open(from.Center(), to.Center());
    if (open.empty()) return {};
    ShotCheck::Shot middle;
    for (const ShotCheck::Shot& s : open) {
        // Each share is divided before it is added, so the sums end as averages. The average
        // itself may not land: angles 10, 12 and 30 at one power average about 17.3, so the
        // nearest real shot, 12, is used.
        middle.angle += s.angle / open.size();
        middle.power += s.power / open.size();
    }
    // Angles and powers weigh alike: a grid step of each is one.
    auto distance = [&](const ShotCheck::Shot& s) {
        const float da = (s.angle - middle.angle) / (ShotCheck::AngleAt(1) - ShotCheck::AngleAt(0));
        const float dp = (s.power - middle.power) / ShotCheck::PowerAt(1);
        return da * da + dp * dp;
    };
    ShotCheck::Shot best = open.front();
    for (const ShotCheck::Shot& s : open) {
        if (distance(s) < distance(best)) best = s;
    }
    return best;
}

void ClimbPlay::Press(engine::Key key) {
    // Down and up each get a frame of their own, so the game sees the key held before it is let
    // go.
    engine::InputDevices::Get()->Inject(engine::KeyEvent{key, true});
    RunFrames(1);
    engine::InputDevices::Get()->Inject(engine::KeyEvent{key, false});
    RunFrames(1);
}

void ClimbPlay::Shoot(ShotCheck::Shot shot) {
    const engine::Camera* camera = engine::Camera::Main();
    // Two points one unit apart are projected and subtracted, so the camera's position cancels out
    // and only its scale remains.
    const float pixelsPerUnit =
        camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x;
    // The simulator's angle turns to the left from straight up; the pull goes against the shot.
    const float a = shot.angle * engine::Mathf::Deg2Rad;
    // Angle 0 gives (0, 1), straight up, and 90 gives (-1, 0), left.
    const Vec2 aim{-std::sin(a), std::cos(a)};
    // A weak shot is raised to a tenth above the minimum pull.
    const float length = std::max(shot.power * RopeGun::FullPull, RopeGun::MinPull * 1.1f);
    const Vec2 press = screen_ / 2;
    const Vec2 end = press - aim * (length * pixelsPerUnit);
    engine::InputDevices* devices = engine::InputDevices::Get();
    devices->Inject(engine::MouseMoveEvent{press});
    devices->Inject(engine::MouseButtonEvent{true});
    RunFrames(1);
    constexpr int Steps = 10;
    for (int i = 1; i <= Steps; ++i) {
        // The last step has i equal to Steps, so the pointer stops exactly on the end point.
        devices->Inject(engine::MouseMoveEvent{press + (end - press) * (float(i) / Steps)});
        RunFrames(1);
    }
    // Held still while the aim settles.
    RunFrames(20);
    devices->Inject(engine::MouseButtonEvent{false});
    RunFrames(1);
}

bool ClimbPlay::ClimbOneCup() {
    WallRing* from = Rope().LastSeat();
    // The target is fixed before the shot, because after a landing CupAbove would name the next
    // cup. Landing in any other cup returns false.
    WallRing* to = CupAbove();
    if (!from || !to) return false;
    Shoot(ShotInto(*from, *to));
    return SeatedAgain() && Rope().LastSeat() == to;
}

bool ClimbPlay::SeatedAgain() {
    // Waits first for the creature to leave its seat; otherwise the second wait would be met at
    // once by the old one. Death also counts as an end, so callers that need a landing check
    // further.
    return RunUntil([] { return !Rope().IsSeated(); }, 30) &&
           RunUntil([] { return Rope().IsSeated() || Health().IsDead(); }, 600);
}

bool ClimbPlay::RunUntil(const std::function<bool()>& done, int limit) {
    // The condition is asked before each frame, so one that already holds costs none. It is asked
    // again on return, so it must give the same answer twice within a frame.
    for (int i = 0; i < limit && !done(); ++i)
        RunFrames(1);
    return done();
}

}  // namespace plimo::test
