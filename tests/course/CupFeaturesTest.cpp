#include <gtest/gtest.h>

#include <cmath>

#include "HazardFixture.h"
#include "course/CupMover.h"
#include "course/DessertArt.h"
#include "course/FlightFields.h"
#include "course/LidCup.h"
#include "course/MeltingCup.h"
#include "engine/Objects.h"
#include "run/PlayerHealth.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class CupFeaturesTest : public HazardTest {
  protected:
    template <class T>
    T* On(WallRing* cup) {
        T* feature = cup->gameObject().AddComponent<T>();
        feature->Attach(*cup);
        return feature;
    }
};

TEST_F(CupFeaturesTest, AMovingCupSwaysWithinTheShaftUntilTheCreatureSitsInIt) {
    struct Row {
        float x, amplitude;
    };
    for (const Row& row : {Row{0, 1.8f}, Row{3.4f, 0.6f}, Row{-2.5f, 1.245f}}) {
        WallRing* cup = AddCup({row.x, 20});
        cup->SetRestTilt(12);
        CupMover* mover = On<CupMover>(cup);
        EXPECT_EQ(cup->RestTilt(), 0);
        EXPECT_NEAR(mover->Amplitude(), row.amplitude, 1e-4f) << row.x;
        EXPECT_EQ(CupMover::HomeOf(cup->transform()), Vec2(row.x, 20));
    }
    WallRing* cup = AddCup({3.4f, 30});
    CupMover* mover = On<CupMover>(cup);
    // Paused (no live run): it keeps its phase.
    const float clock = mover->Clock();
    RunFrames(10);
    EXPECT_FLOAT_EQ(mover->Clock(), clock);

    StartPlaying();
    float most = 0;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        const float x = cup->transform().Position().x;
        most = std::max(most, std::fabs(x - 3.4f));
        EXPECT_LE(x, CupMover::SideLimit + 1e-4f);
        EXPECT_FLOAT_EQ(cup->transform().Position().y, 30);
    }
    EXPECT_GT(most, 0.1f);
    EXPECT_GT(mover->Clock(), clock);

    // Seated: it eases back home and stays there for good.
    cup->SetSeated(true);
    RunFrames(60);
    EXPECT_TRUE(mover->Stopped());
    EXPECT_FLOAT_EQ(cup->transform().Position().x, 3.4f);
    cup->SetSeated(false);
    RunFrames(30);
    EXPECT_FLOAT_EQ(cup->transform().Position().x, 3.4f);
}

TEST_F(CupFeaturesTest, AMovingCupFollowsItsCupWhenSomethingElseMovesItAndGoesHomeWhenLetGo) {
    StartPlaying();
    WallRing* cup = AddCup({0, 20});
    CupMover* mover = On<CupMover>(cup);
    RunFrames(20);
    cup->transform().SetPosition({cup->transform().Position().x + 1, 22, 0});
    RunFrames(1);
    EXPECT_NEAR(mover->Home().x, 1, 1e-4f);
    EXPECT_NEAR(mover->Home().y, 22, 1e-4f);
    RunFrames(20);
    ASSERT_GT(std::fabs(cup->transform().Position().x - 1), 0.05f);
    mover->Detach();
    EXPECT_NEAR(cup->transform().Position().x, 1, 1e-4f);
    EXPECT_FALSE(mover->Enabled());
    EXPECT_NEAR(CupMover::HomeOf(cup->transform()).x, 1, 1e-4f);
}

// Leaving after 2.9 s resets the melt; 3 s collapse the cup with a hit that ignores the
// invulnerability and then grants 3 s of it; 0.9 s later it is solid and melts again.
TEST_F(CupFeaturesTest, AMeltingCupMeltsUnderTheCreatureAndRefreezes) {
    StartPlaying();
    WallRing* cup = AddCup({0, 4});
    MeltingCup* melt = On<MeltingCup>(cup);
    EXPECT_EQ(melt->ShownArt(), MeltingCup::Solid);
    EXPECT_TRUE(cup->HasOwnArt());
    ASSERT_NE(melt->Timer(), nullptr);

    // Not seated: nothing melts.
    melt->Advance(1, true);
    EXPECT_EQ(melt->Clock(), 0);
    EXPECT_FALSE(melt->Timer()->ActiveSelf());

    // The course marks the cup the creature sits in.
    Rope().SeatOn(cup);
    cup->SetSeated(true);
    // Seated, the creature sits inside the ice-cream cup, behind its own front layer.
    engine::SpriteRenderer* front =
        cup->gameObject().FindChild("Cup/Cup front")->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(cup->HasOwnFront());
    EXPECT_TRUE(front->Enabled());
    EXPECT_EQ(front->GetSprite(), DessertArt::Get("ice_cream_solid_front"));
    for (int i = 0; i < 29; ++i)
        melt->Advance(0.1f, true);
    EXPECT_NEAR(melt->Clock(), 2.9f, 1e-4f);
    EXPECT_EQ(melt->ShownArt(), MeltingCup::Melting);
    EXPECT_TRUE(melt->Timer()->ActiveSelf());
    EXPECT_NEAR(melt->TimerFill()->transform().LossyScale().x, (1 - 2.9f / 3) * 2.015f, 1e-3f);
    // Paused: no melting.
    melt->Advance(1, false);
    EXPECT_NEAR(melt->Clock(), 2.9f, 1e-4f);

    Rope().ForceDetach();
    cup->SetSeated(false);
    melt->Advance(0.1f, true);
    EXPECT_EQ(melt->Clock(), 0);
    EXPECT_EQ(melt->ShownArt(), MeltingCup::Solid);

    Rope().SeatOn(cup);
    cup->SetSeated(true);
    Health().GiveIframes(10);
    const float before = Health().Current();
    for (int i = 0; i < 29; ++i)
        melt->Advance(0.1f, true);
    EXPECT_FALSE(melt->Collapsed());
    melt->Advance(0.11f, true);
    EXPECT_TRUE(melt->Collapsed());
    EXPECT_EQ(melt->ShownArt(), MeltingCup::Fallen);
    EXPECT_FALSE(cup->HasOwnFront());
    EXPECT_FALSE(front->Enabled());
    EXPECT_EQ(Health().Current(), before - 1);
    EXPECT_TRUE(Health().IsInvincible());
    EXPECT_FALSE(melt->Timer()->ActiveSelf());

    // The collapsing frame counts towards the 0.9 s.
    for (int i = 0; i < 7; ++i)
        melt->Advance(0.1f, true);
    EXPECT_TRUE(melt->Collapsed());
    melt->Advance(0.1f, true);
    EXPECT_FALSE(melt->Collapsed());
    EXPECT_EQ(melt->Clock(), 0);
    EXPECT_EQ(melt->ShownArt(), MeltingCup::Solid);
    melt->Advance(0.5f, true);
    EXPECT_NEAR(melt->Clock(), 0.5f, 1e-4f);

    melt->Detach();
    EXPECT_FALSE(cup->HasOwnArt());
    EXPECT_NE(front->GetSprite(), DessertArt::Get("ice_cream_solid_front"));
    RunFrames(1);
    EXPECT_EQ(melt->Timer(), nullptr);
}

TEST_F(CupFeaturesTest, ALidOpensAndShutsOnItsCycleAndBouncesATipFallingOntoIt) {
    WallRing* cup = AddCup({0, 10});
    LidCup* lid = On<LidCup>(cup);
    ASSERT_NE(lid->Lid(), nullptr);
    EXPECT_TRUE(FlightFields::Contains(lid));
    // Step the clock to the start of a cycle: open for 1.7 s, then shut for 1.3 s.
    lid->Advance(LidCup::CycleSeconds - lid->CycleClock() + 0.01f, true);
    for (int i = 0; i < 30; ++i)
        lid->Advance(1 / 60.f, true);
    EXPECT_NEAR(lid->Angle(), LidCup::OpenAngle, 1e-3f);
    EXPECT_FALSE(lid->Shut());
    // Open, it stands up from its hinge at the right rim, clear of the mouth.
    EXPECT_GT(lid->Lid()->transform().Position().y, cup->RimPoint(1).y + 1.2f);
    for (int i = 0; i < 90; ++i)
        lid->Advance(1 / 60.f, true);  // 2 s into the cycle
    EXPECT_LT(lid->Angle(), 8);
    EXPECT_TRUE(lid->Shut());
    EXPECT_TRUE(cup->MouthClosed());

    const float line = 10 + LidCup::LidLine;
    struct Row {
        const char* what;
        Vec2 from, to, velocity;
        bool bounces;
    };
    const Row rows[] = {
        {"falling onto it", {0.5f, line + 0.1f}, {0.5f, line - 0.1f}, {2, -4}, true},
        {"rising through", {0.5f, line - 0.1f}, {0.5f, line + 0.1f}, {2, 4}, false},
        {"beside the lid", {2, line + 0.1f}, {2, line - 0.1f}, {0, -4}, false},
    };
    for (const Row& row : rows) {
        Vec2 p = row.to;
        Vec2 v = row.velocity;
        EXPECT_EQ(lid->Affect(row.from, p, v, 1 / 60.f), row.bounces) << row.what;
        if (!row.bounces) continue;
        EXPECT_NEAR(p.y, line + 0.02f, 1e-4f);
        EXPECT_NEAR(v.x, 1.6f, 1e-4f);
        EXPECT_NEAR(v.y, 6, 1e-4f);  // at least 6 up
    }
    // Once the creature sits in the cup the lid is gone for good.
    cup->SetSeated(true);
    lid->Advance(1 / 60.f, true);
    EXPECT_TRUE(lid->Detached());
    EXPECT_FALSE(cup->MouthClosed());
    EXPECT_FALSE(FlightFields::Contains(lid));
}

// The cup's fade holds the lid's picture; a lid taken off mid-fade drops out of it.
TEST_F(CupFeaturesTest, ALidTakenOffWhileItsCupFadesLeavesTheFadeWhole) {
    WallRing* cup = AddCup({0, 10});
    LidCup* lid = On<LidCup>(cup);
    RunFrames(1);
    cup->SetUsed(true);
    RunFrames(2);
    const int captured = cup->FadeTargetCount();
    lid->Detach();
    RunFrames(20);
    EXPECT_EQ(cup->FadeTargetCount(), captured - 1);
    EXPECT_EQ(cup->Alpha(), 0);
}

}  // namespace
}  // namespace plimo::test
