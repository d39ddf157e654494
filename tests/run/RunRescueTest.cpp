#include <gtest/gtest.h>

#include "ClimbPlay.h"
#include "engine/render/Camera.h"
#include "run/RisingHand.h"
#include "services/PlimoInventory.h"
#include "services/PlimoPreferences.h"

namespace plimo::test {
namespace {

// The run with the hand chasing, brought back onto its cup by a revive or the test switch.
class RunRescueTest : public ClimbPlay {
  protected:
    void SetUp() override {
        Start();
        RisingHand::Chasing = true;
        cup_ = Rope().LastSeat();
        ASSERT_TRUE(cup_ && Loop().Hand());
    }
    void TearDown() override {
        RisingHand::Chasing = false;
        ClimbPlay::TearDown();
    }
    // The hand has caught up with the creature's cup.
    void HandAtTheCup() { Loop().Hand()->SetSurfaceY(cup_->Center().y); }
    float HandBelowTheCup() const { return cup_->Center().y - Loop().Hand()->SurfaceY(); }

    WallRing* cup_ = nullptr;
};

TEST_F(RunRescueTest, WithTheTestSwitchAFallSeatsTheCreatureOnItsCupAndFlashes) {
    PlimoPreferences::SetInvincible(true);
    HandAtTheCup();
    Rope().ForceDetach();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    const float bottom = camera->transform().Position().y - camera->OrthographicSize();
    Health().transform().SetPosition({0, bottom - 4, 0});
    RunFrames(1);
    EXPECT_FALSE(Health().IsDead());
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    EXPECT_TRUE(Rope().IsSeated());
    EXPECT_EQ(Rope().LastSeat(), cup_);
    EXPECT_GT(Health().ImpactFlash(), 0.9f);
    // Six below the cup, less what the hand rose in the rest of that frame.
    EXPECT_NEAR(HandBelowTheCup(), GameLoop::ReviveHandGap, 0.05f);
    PlimoPreferences::SetInvincible(false);
}

TEST_F(RunRescueTest, ARevivePutsTheHandSixBelowTheCup) {
    Health().Kill("test");
    ASSERT_TRUE(RunUntil([] { return Loop().IsOfferingRevive(); }, 10));
    PlimoInventory::Current().AddCoins(Loop().ReviveCost());
    HandAtTheCup();
    ASSERT_TRUE(Loop().Revive());
    EXPECT_FLOAT_EQ(HandBelowTheCup(), GameLoop::ReviveHandGap);
    // A hand already further down is left where it is.
    Health().Kill("again");
    ASSERT_TRUE(RunUntil([] { return Loop().IsOfferingRevive(); }, 10));
    PlimoInventory::Current().AddCoins(Loop().ReviveCost());
    Loop().Hand()->SetSurfaceY(cup_->Center().y - 10);
    ASSERT_TRUE(Loop().Revive());
    EXPECT_FLOAT_EQ(HandBelowTheCup(), 10);
}

}  // namespace
}  // namespace plimo::test
