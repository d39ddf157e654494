#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ClimbPlay.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Gui.h"
#include "presentation/PlimoClimbUi.h"
#include "run/RunModifiers.h"

namespace plimo::test {
namespace {

using engine::Key;
using engine::Time;

// Frames past the 0.25 s grace of an offer.
constexpr int OfferGraceFrames = 16;

std::set<std::string> Ids(const std::vector<const AugmentRow*>& offer) {
    std::set<std::string> ids;
    for (const AugmentRow* row : offer)
        ids.insert(row->id);
    return ids;
}

class AugmentOfferTest : public ClimbPlay {
  protected:
    void Start(GameLoop::IntPair gap) {
        heightGap = gap;
        ClimbPlay::Start();
    }
    // Seats the creature in the cup above the start cup, 4.6 higher.
    static void SitInSecondCup() { Rope().SeatOn(CupAbove()); }
    // Opens the first offer: due from height 4, seen after the 0.6 s seat.
    void OpenOffer() {
        Start({1, 4});
        SitInSecondCup();
        RunFrames(40);
        ASSERT_TRUE(Loop().IsChoosingAugment());
    }
};

TEST_F(AugmentOfferTest, FloorModeSchedulesTwoToFourFloorsAheadAndIgnoresHeight) {
    Start({0, 0});
    std::set<int> floors;
    for (int i = 0; i < 400; ++i) {
        Loop().ScheduleNextAugmentFloor();
        floors.insert(Loop().NextAugmentFloor());
    }
    EXPECT_EQ(floors, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(Loop().NextAugmentHeight(), 0);
    SitInSecondCup();
    RunFrames(60);
    EXPECT_GT(Loop().Height(), 0);
    EXPECT_FALSE(Loop().AugmentPending());
    EXPECT_FALSE(Loop().IsChoosingAugment());
}

TEST_F(AugmentOfferTest, HeightModeSchedulesSixtyToAHundredAboveTheCurrentHeight) {
    Start({60, 100});
    std::set<int> heights;
    for (int i = 0; i < 2000; ++i) {
        Loop().ScheduleNextAugmentFloor();
        heights.insert(Loop().NextAugmentHeight());
    }
    EXPECT_EQ(*heights.begin(), 60);
    EXPECT_EQ(*heights.rbegin(), 100);
    EXPECT_EQ(heights.size(), 41u);
}

// The offer's texts were rasterised with the scene: the frame that first shows the cards draws
// them without rasterising a glyph.
TEST_F(AugmentOfferTest, TheFirstOfferDrawsWithoutRasterisingGlyphs) {
    Start({1, 4});
    // The plain interface draws only where the designed one is missing.
    engine::Objects::Destroy(&PlimoClimbUi::Current()->gameObject());
    RunFrames(1);
    engine::DrawList pass;
    engine::Gui::RunPass(pass);
    const unsigned long long before = engine::GlyphAtlas::Shared().Written();
    SitInSecondCup();
    RunFrames(40);
    ASSERT_TRUE(Loop().IsChoosingAugment());
    pass.Clear();
    engine::Gui::RunPass(pass);
    EXPECT_FALSE(pass.Empty());
    EXPECT_EQ(engine::GlyphAtlas::Shared().Written(), before);
}

// The designed card screen, drawn every frame as in a window: neither the cards nor the counters
// that change on the way up rasterise a glyph once the scene has loaded.
TEST_F(AugmentOfferTest, TheDesignedOfferDrawsWithoutRasterisingGlyphs) {
    drawn = true;
    Start({1, 4});
    RunFrames(1);
    const unsigned long long before = engine::GlyphAtlas::Shared().Written();
    SitInSecondCup();
    RunFrames(40);
    ASSERT_TRUE(Loop().IsChoosingAugment());
    ASSERT_TRUE(PlimoClimbUi::Current()->Cards().Root()->ActiveInHierarchy());
    EXPECT_FALSE(PlimoClimbUi::Current()->Cards().CardTitle(0)->GetText().empty());
    EXPECT_EQ(engine::GlyphAtlas::Shared().Written(), before);
}

TEST_F(AugmentOfferTest, ADueOfferWaitsForTheSeatThenStopsTime) {
    Start({1, 4});
    SitInSecondCup();
    RunFrames(1);
    EXPECT_GE(Loop().Height(), 4);
    EXPECT_TRUE(Loop().AugmentPending());
    EXPECT_FALSE(Loop().IsChoosingAugment());
    RunFrames(30);  // half a second in the cup
    EXPECT_FALSE(Loop().IsChoosingAugment());
    RunFrames(8);
    ASSERT_TRUE(Loop().IsChoosingAugment());
    const float runTime = Loop().RunTime();
    EXPECT_FALSE(Loop().AugmentPending());
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Loop().OfferKind(), E_AUGMENT::PLAYER);
    EXPECT_EQ(Loop().RerollsLeft(), 1);
    ASSERT_EQ(Loop().Offer().size(), 3u);
    for (const AugmentRow* row : Loop().Offer())
        EXPECT_EQ(row->kind, "player");
    EXPECT_FALSE(Loop().AllowsControl());

    // Time stands still: the run clock stops, and neither a pause nor a focus loss comes in.
    RunFrames(OfferGraceFrames);
    EXPECT_EQ(Loop().RunTime(), runTime);
    Loop().PauseFromUi();
    Loop().OnFocus(false);
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    EXPECT_TRUE(Loop().IsChoosingAugment());
}

TEST_F(AugmentOfferTest, DigitsPickAPlayerCardThenAHardshipCardAndTheRunGoesOn) {
    OpenOffer();
    RunModifiers& modifiers = *Loop().Modifiers();
    Press(Key::Digit1);  // inside the offer's grace: ignored
    EXPECT_EQ(modifiers.Revision(), 0);
    RunFrames(OfferGraceFrames);
    ASSERT_TRUE(Loop().CanChooseAugment());
    const std::string first = Loop().Offer()[0]->id;
    Press(Key::Digit1);
    ASSERT_EQ(modifiers.Revision(), 1);
    EXPECT_EQ(modifiers.Applied()[0].id, first);

    // The hardship half opens at once, with its own grace and reroll, time still stopped.
    ASSERT_TRUE(Loop().IsChoosingAugment());
    EXPECT_EQ(Loop().OfferKind(), E_AUGMENT::HARDSHIP);
    EXPECT_EQ(Loop().OfferPool(), "hardship");
    EXPECT_EQ(Loop().RerollsLeft(), 1);
    EXPECT_FALSE(Loop().CanChooseAugment());
    EXPECT_EQ(Time::Scale(), 0);
    for (const AugmentRow* row : Loop().Offer())
        EXPECT_EQ(row->kind, "hardship");
    RunFrames(OfferGraceFrames);
    const std::string second = Loop().Offer()[1]->id;
    Press(Key::Keypad2);
    ASSERT_EQ(modifiers.Revision(), 2);
    EXPECT_EQ(modifiers.Applied()[1].id, second);

    EXPECT_FALSE(Loop().IsChoosingAugment());
    EXPECT_TRUE(Loop().Offer().empty());
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_GE(Loop().NextAugmentHeight(), Loop().Height() + 1);
    EXPECT_LE(Loop().NextAugmentHeight(), Loop().Height() + 4);
    EXPECT_FALSE(Loop().AllowsControl()) << "a short grace after the pair";
    RunFrames(GraceFrames);
    EXPECT_TRUE(Loop().AllowsControl());
}

TEST_F(AugmentOfferTest, OneRerollPerHalfShowsOtherCards) {
    OpenOffer();
    Loop().RerollAugmentsFromUi();
    EXPECT_EQ(Loop().RerollsLeft(), 1) << "not during the grace";
    RunFrames(OfferGraceFrames);
    ASSERT_TRUE(Loop().CanRerollAugments());
    const std::set<std::string> before = Ids(Loop().Offer());
    Loop().RerollAugmentsFromUi();
    EXPECT_EQ(Loop().RerollsLeft(), 0);
    ASSERT_EQ(Loop().Offer().size(), 3u);
    for (const AugmentRow* row : Loop().Offer())
        EXPECT_FALSE(before.contains(row->id)) << row->id;
    EXPECT_FALSE(Loop().CanChooseAugment()) << "a reroll renews the grace";
    RunFrames(OfferGraceFrames);
    EXPECT_FALSE(Loop().CanRerollAugments());
    const std::set<std::string> rerolled = Ids(Loop().Offer());
    Loop().RerollAugmentsFromUi();
    EXPECT_EQ(Ids(Loop().Offer()), rerolled);

    Loop().ChooseAugment(3);  // outside the offer
    Loop().ChooseAugment(-1);
    EXPECT_EQ(Loop().OfferKind(), E_AUGMENT::PLAYER);
    Loop().ChooseAugment(2);
    EXPECT_EQ(Loop().OfferKind(), E_AUGMENT::HARDSHIP);
    EXPECT_EQ(Loop().RerollsLeft(), 1) << "the hardship half has its own";
}

TEST_F(AugmentOfferTest, ADeathWhileTheOfferWaitsCancelsIt) {
    Start({1, 4});
    SitInSecondCup();
    RunFrames(1);
    ASSERT_TRUE(Loop().AugmentPending());
    Health().Kill("test");
    RunFrames(60);
    EXPECT_EQ(Loop().State(), E_PHASE::GAME_OVER);
    EXPECT_FALSE(Loop().AugmentPending());
    EXPECT_FALSE(Loop().IsChoosingAugment());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(AugmentOfferTest, WithCardsSwitchedOffNoOfferFallsDue) {
    cardsEnabled = false;
    Start({1, 4});
    SitInSecondCup();
    RunFrames(60);
    EXPECT_FALSE(Loop().AugmentPending());
    EXPECT_FALSE(Loop().IsChoosingAugment());
}

}  // namespace
}  // namespace plimo::test
