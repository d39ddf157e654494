#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "EngineFixture.h"
#include "course/ShotCheck.h"
#include "engine/input/Key.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"

namespace plimo::test {

// The run scene "PlimoClimb" with physics on a 390 x 844 screen, played through the input
// devices as a player would: keys, and mouse pulls aimed by the course's shot simulator.
class ClimbPlay : public EngineTest {
  protected:
    static constexpr int ScreenWidth = 390;
    static constexpr int ScreenHeight = 844;
    // Frames that outlast the 0.2 s input grace.
    static constexpr int GraceFrames = 13;
    // A weak pull far to the side: it never reaches a cup.
    static constexpr ShotCheck::Shot Weak{75, 0.16f};

    void TearDown() override;
    // The height gap between card offers for the run Start begins; the scene's when unset.
    std::optional<GameLoop::IntPair> heightGap;
    std::optional<bool> cardsEnabled;
    // Draws the frames (for pictures of the run).
    bool drawn = false;
    // The run waits on a title page (the plain interface's) for Enter.
    bool fromTitlePage = false;
    // Loads the scene on a screen of `screen` pixels and waits for the run to start itself;
    // the recording, when given, gets every input event applied. `beforeScene` runs on the
    // started engine before the scene loads (stored progress to begin from).
    void Start(const std::filesystem::path& record = {},
               engine::Vec2 screen = {ScreenWidth, ScreenHeight},
               const std::function<void()>& beforeScene = {});

    static GameLoop& Loop() { return *GameLoop::Current(); }
    static RopeGun& Rope();
    static PlayerHealth& Health();
    // The lowest cup more than a unit above the one the creature sits in.
    static WallRing* CupAbove();
    // The landing shot of the simulator nearest the middle of all landing shots.
    static ShotCheck::Shot ShotInto(const WallRing& from, const WallRing& to);

    void Press(engine::Key key);
    // Presses in the middle of the screen, pulls against the shot and lets go.
    void Shoot(ShotCheck::Shot shot);
    // Shoots into the cup above; true when the creature sits in it afterwards.
    bool ClimbOneCup();
    // After a launch: the frames until the creature sits again or dies.
    bool SeatedAgain();
    bool RunUntil(const std::function<bool()>& done, int limit);

    engine::Vec2 screen_{ScreenWidth, ScreenHeight};
};

}  // namespace plimo::test
