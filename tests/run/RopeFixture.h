#pragma once

#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "run/PlayerHealth.h"
#include "run/RopeGun.h"
#include "run/WallRing.h"

namespace plimo::test {

// A run with physics: the shaft's gravity, a camera, the input model, the loop and the
// creature (body, box, health, rope), no course. The creature can be put anywhere to shoot
// from; cups are added where a test wants them.
class RopeTest : public EngineTest {
  protected:
    // 90 screen pixels make one world unit on the default phone screen.
    static constexpr float PixelsPerUnit = 90;
    static constexpr engine::Vec2 TouchStart{585, 1266};
    // Frames that outlast the 0.2 s input grace.
    static constexpr int GraceFrames = 13;
    // Frames over which the aim smoothing settles on the drag.
    static constexpr int SettleFrames = 40;

    void SetUp() override;
    void TearDown() override;
    virtual void Build();
    void StartPlaying();

    // Holds the creature still at a point of the air, not seated.
    void Float(engine::Vec2 at);
    // Pulls back by `drag` (world units, the way the shot goes) and holds it.
    void Aim(engine::Vec2 drag, int frames = SettleFrames);
    void Release();
    // Aims, releases, and returns the velocity the shot should leave with.
    engine::Vec2 Shoot(engine::Vec2 drag);
    // Frames until the shot is over (or the limit), the number run.
    int FlyUntilDone(int limit = 600);
    WallRing* AddCup(engine::Vec2 center);
    // Where a shot from `from` with `velocity` is after each flight step.
    std::vector<engine::Vec2> Simulate(engine::Vec2 from, engine::Vec2 velocity, int steps) const;

    RopeGun& Rope() const { return *rope_; }
    PlayerHealth& Health() const { return *health_; }
    engine::Vec2 BodyAt() const;

    engine::GameObject* player_ = nullptr;
    RopeGun* rope_ = nullptr;
    PlayerHealth* health_ = nullptr;
    // The creature's picture.
    engine::SpriteRenderer* figure_ = nullptr;
    int cups_ = 0;
};

}  // namespace plimo::test
