#include <gtest/gtest.h>

#include "course/CourseFixture.h"
#include "course/FallingRock.h"
#include "course/FigmaGasVisual.h"
#include "course/HazardDemo.h"
#include "course/InfiniteClimb.h"
#include "course/MovingLaser.h"
#include "course/MovingSaw.h"
#include "engine/Objects.h"
#include "run/WallRing.h"

namespace plimo::test {
namespace {

using HazardDemoTest = CourseTest;

TEST_F(HazardDemoTest, TheDemoPutsOneOfEachHazardOnTheOpeningCups) {
    LoadScene([] { HazardDemo::BuildScene(); });
    RunFrames(2);
    // The demo's own laser; the course's obstacle sections hold lasers of their own.
    std::vector<MovingLaser*> lasers = engine::Objects::FindAllOfType<MovingLaser>();
    std::erase_if(lasers, [](const MovingLaser* laser) {
        return laser->gameObject().Name().starts_with("Laser_");
    });
    const auto saws = engine::Objects::FindAllOfType<MovingSaw>();
    const auto rocks = engine::Objects::FindAllOfType<FallingRock>();
    ASSERT_EQ(lasers.size(), 1u);
    ASSERT_EQ(saws.size(), 1u);
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(engine::Objects::FindAllOfType<FigmaGasVisual>().size(), 1u);

    // The laser lies across the first jump, the saw across the second, the rock above that.
    const float start = InfiniteClimb::Current()->StartCup()->transform().Position().y;
    const float laser = lasers[0]->transform().Position().y;
    const float saw = saws[0]->transform().Position().y;
    const float rock = rocks[0]->transform().Position().y;
    EXPECT_LT(start, laser);
    EXPECT_LT(laser, saw);
    EXPECT_LT(saw, rock);
    EXPECT_TRUE(saws[0]->Wheel());
    EXPECT_GT(saws[0]->Radius(), MovingSaw::MinRadius);
}

}  // namespace
}  // namespace plimo::test
