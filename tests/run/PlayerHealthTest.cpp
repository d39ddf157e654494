/*
 * Puts the creature's PlayerHealth through hits, shields, heals, deaths and revives in the rope
 * fixture's world, then checks the health and what hangs on it: invulnerability, the blinking
 * figure, vibration, the rope and the body. The table tests call SetUp() for each case, so a case
 * starts from the full health of 3 and its expected values can be worked out alone. Inside a case
 * the order matters: modifiers and preferences go in after SetUp() and before the hit they should
 * affect. Time is moved on with RunFrames, so durations appear as frame counts.
 */
#include <gtest/gtest.h>

#include <optional>

#include "RopeFixture.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameLoop.h"
#include "run/RunModifiers.h"
#include "services/GameTables.h"
#include "services/PlimoPreferences.h"

namespace plimo::test {
namespace {

using engine::Time;

// 1/60 s frames.
constexpr int Frames(float seconds) {
    // Adding 0.5 rounds to the nearest frame where the cast alone would cut off: 0.58 s is 34.8
    // frames and gives 35. This holds for seconds of zero or more.
    return static_cast<int>(seconds * 60 + 0.5f);
}
// The blink notices the end at its next toggle, up to one blink interval (5 frames) late.
constexpr int BlinkLag = 6;

class PlayerHealthTest : public RopeTest {
  protected:
    // The base goes first because the next line needs its player_.
    void Build() override {
        RopeTest::Build();
        modifiers_ = player_->AddComponent<RunModifiers>();
    }
    RunModifiers* modifiers_ = nullptr;
};

TEST_F(PlayerHealthTest, HitsCostHealthUnlessInvulnerabilityOrAShieldTakesThem) {
    struct Hit {
        float amount;
        // A bypassing hit goes through invulnerability, yet a shield may still take it. Shields go
        // by the source: a Miss is absorbed, a Hand or a Debuff is not.
        bool bypass;
        DamageSource source;
    };
    struct Case {
        const char* name;
        int shields;
        // Factor on the amount of each hit; 1 leaves it unchanged.
        float damageTaken;
        std::optional<Hit> first;  // taken and then left to blink
        Hit hit;
        float expected;
        int shieldsLeft;
    };
    const Hit hazard{1, false, DamageSource::Hazard};
    // Expected health counts down from 3. Two hits of 1 leave 1 when the second bypasses; a hit of
    // 1 doubled leaves 3 - 2 = 1; and 2 * 2.2 = 4.4 exceeds the full health, so the result stops
    // at 0.
    const Case cases[] = {
        {"a hazard hit", 0, 1, std::nullopt, hazard, 2, 0},
        {"nothing for no damage", 0, 1, std::nullopt, {0, true, DamageSource::Miss}, 3, 0},
        {"nothing for negative damage", 0, 1, std::nullopt, {-1, false, DamageSource::Saw}, 3, 0},
        {"a hazard while invulnerable", 0, 1, hazard, hazard, 2, 0},
        {"a miss while invulnerable still costs",
         0,
         1,
         hazard,
         {1, true, DamageSource::Miss},
         1,
         0},
        {"a shield takes a saw", 1, 1, std::nullopt, {1, false, DamageSource::Saw}, 3, 0},
        {"a shield takes a miss", 1, 1, std::nullopt, {1, true, DamageSource::Miss}, 3, 0},
        {"a shield never takes the hand", 1, 1, std::nullopt, {1, true, DamageSource::Hand}, 2, 1},
        {"nor a card's damage", 1, 1, std::nullopt, {0.5f, true, DamageSource::Debuff}, 2.5f, 1},
        {"damage taken doubled", 0, 2, std::nullopt, hazard, 1, 0},
        {"health never goes below zero",
         0,
         2.2f,
         std::nullopt,
         {2, true, DamageSource::Rock},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the case afresh; otherwise lost health, spent shields and the damage factor would
        // carry over into the next row.
        SetUp();
        modifiers_->SetShieldCharges(c.shields);
        Health().MultiplyDamageTaken(c.damageTaken);
        // No frames run between the two hits, so the invulnerability from this one is still in
        // force when the second lands.
        if (c.first) Health().TakeDamage(c.first->amount, c.first->bypass, "", c.first->source);
        Health().TakeDamage(c.hit.amount, c.hit.bypass, "ouch", c.hit.source);
        EXPECT_FLOAT_EQ(Health().Current(), c.expected);
        EXPECT_EQ(modifiers_->ShieldCharges(), c.shieldsLeft);
    }
}

TEST_F(PlayerHealthTest, AShieldBlockFlashesAndGivesTheHitsInvulnerability) {
    modifiers_->SetShieldCharges(2);
    Health().TakeDamage(1, false, "", DamageSource::Laser);
    EXPECT_EQ(Health().Current(), 3);
    EXPECT_EQ(Health().ImpactFlash(), 1);
    EXPECT_TRUE(Health().IsInvincible());
    // 14 frames are about 0.23 s, just past the flash's 0.22 s.
    RunFrames(Frames(0.22f) + 1);
    EXPECT_EQ(Health().ImpactFlash(), 0);
}

TEST_F(PlayerHealthTest, InvulnerabilityLastsTheHitsSecondsWithAFloor) {
    struct Case {
        const char* name;
        float bonus;
        float seconds;
    };
    // The bonus is added to a base of one second. With -0.9 that would leave 0.1 s, which the
    // floor raises to 0.2 s.
    for (Case c : {Case{"one second", 0, 1}, Case{"at least 0.2", -0.9f, 0.2f},
                   Case{"a bonus adds", 0.5f, 1.5f}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        modifiers_->SetIframeBonus(c.bonus);
        Health().TakeDamage(1, false, "", DamageSource::Hazard);
        // Brackets the end from both sides. For one second it is still on after 58 frames and must
        // be off after 66, which leaves room for the late toggle.
        RunFrames(Frames(c.seconds) - 2);
        EXPECT_TRUE(Health().IsInvincible());
        RunFrames(2 + BlinkLag);
        EXPECT_FALSE(Health().IsInvincible());
        // A bypassing hit gives none of its own.
        Health().TakeDamage(0.5f, true, "", DamageSource::Hand);
        EXPECT_FALSE(Health().IsInvincible());
    }
}

TEST_F(PlayerHealthTest, TheBlinkRunsOnGameTimeAndStopsWhileTimeStands) {
    Health().TakeDamage(1, false, "", DamageSource::Hazard);
    EXPECT_FALSE(figure_->Enabled());  // the first toggle hides
    RunFrames(5);                      // 0.08 s
    EXPECT_TRUE(figure_->Enabled());

    // From here frames still run but game time does not, so neither the blink nor the
    // invulnerability may advance.
    Time::SetScale(0);
    const bool shown = figure_->Enabled();
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        ASSERT_EQ(figure_->Enabled(), shown);
    }
    // Two seconds' worth of frames have gone by, twice what the hit gives, so this holds only if
    // the invulnerability counts scaled time.
    EXPECT_TRUE(Health().IsInvincible());
    EXPECT_EQ(Health().Current(), 2);
    Health().TakeDamage(1, false, "", DamageSource::Hazard);
    EXPECT_EQ(Health().Current(), 2);

    Time::SetScale(1);
    // A full second is more than what was left, since five frames were already used up before the
    // stop.
    RunFrames(Frames(1) + BlinkLag);
    EXPECT_FALSE(Health().IsInvincible());
    EXPECT_TRUE(figure_->Enabled());
}

TEST_F(PlayerHealthTest, GivingShorterInvulnerabilityKeepsTheLongerAndEndingStopsIt) {
    Health().GiveIframes(2);
    Health().GiveIframes(0.5f);
    // One second lies past the shorter grant and inside the longer, so it tells which of the two
    // is in force.
    RunFrames(Frames(1));
    EXPECT_TRUE(Health().IsInvincible());
    // The blink may have the figure hidden at this moment; ending it must show the figure at once,
    // without another frame.
    Health().EndIframes();
    EXPECT_FALSE(Health().IsInvincible());
    EXPECT_TRUE(figure_->Enabled());
}

TEST_F(PlayerHealthTest, HealingSpendingAndTheMaximum) {
    struct Case {
        const char* name;
        // A member pointer lets one table drive all three operations, which share the same
        // signature.
        void (PlayerHealth::*op)(float);
        float start;  // damage taken first
        float amount;
        float expected;
        float expectedMax;
    };
    // Rows start from 3 minus the damage taken first. Healing 2 by 5 stops at 3, spending 5 of 3
    // stops at 1, and a maximum raised by 2 lifts health from 2 to 4. A maximum of 3 - 9 = -6 is
    // held at 1, and health follows it down.
    const Case cases[] = {
        {"heal up to the maximum", &PlayerHealth::Heal, 1, 5, 3, 3},
        {"a small heal", &PlayerHealth::Heal, 2, 0.5f, 1.5f, 3},
        {"spending never kills", &PlayerHealth::SpendHealth, 0, 5, 1, 3},
        {"spending a negative amount spends nothing", &PlayerHealth::SpendHealth, 1, -2, 2, 3},
        {"a larger maximum fills by as much", &PlayerHealth::AddMaxHealth, 1, 2, 4, 5},
        {"a smaller maximum cuts the health", &PlayerHealth::AddMaxHealth, 0, -1, 2, 2},
        {"the maximum is at least one", &PlayerHealth::AddMaxHealth, 0, -9, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.start > 0) Health().TakeDamage(c.start, true, "", DamageSource::Generic);
        (Health().*c.op)(c.amount);
        EXPECT_FLOAT_EQ(Health().Current(), c.expected);
        EXPECT_FLOAT_EQ(Health().MaxHealth(), c.expectedMax);
    }
}

TEST_F(PlayerHealthTest, TheDamageTakenFactorStaysInItsBounds) {
    Health().MultiplyDamageTaken(0.1f);  // counted as 0.2, held at 0.35
    Health().TakeDamage(1, true, "", DamageSource::Hazard);
    EXPECT_NEAR(Health().Current(), 3 - 0.35f, 1e-5f);
    Health().MultiplyDamageTaken(100);  // held at 2.2
    // The capped factor makes this 0.5 * 2.2 = 1.1. LastDamageAmount reports that scaled loss, not
    // the amount passed in.
    Health().TakeDamage(0.5f, true, "", DamageSource::Hazard);
    EXPECT_NEAR(Health().Current(), 3 - 0.35f - 1.1f, 1e-5f);
    EXPECT_NEAR(Health().LastDamageAmount(), 1.1f, 1e-5f);
}

TEST_F(PlayerHealthTest, VibrationFollowsTheSettingAndSkipsHitsInQuickSuccession) {
    int vibrations = 0;
    PlayerHealth::Vibrator = [&] { ++vibrations; };
    struct Case {
        const char* name;
        int setting;
        float gap;
        int expected;
    };
    // Two hits 18 frames apart vibrate once, 36 frames apart twice.
    for (Case c : {Case{"0.3 s apart", 1, 0.3f, 1}, Case{"0.6 s apart", 1, 0.6f, 2},
                   Case{"switched off", 0, 0.6f, 0}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        vibrations = 0;
        // Set again after SetUp(), so the count does not depend on what the set-up leaves in this
        // static hook.
        PlayerHealth::Vibrator = [&] { ++vibrations; };
        engine::Prefs::SetInt(PlimoPreferences::VibrationKey, c.setting);
        // Both hits bypass invulnerability and cost half a heart, so a missing second vibration
        // comes from the gap and not from a blocked hit or a death.
        Health().TakeDamage(0.5f, true, "", DamageSource::Miss);
        RunFrames(Frames(c.gap));
        Health().TakeDamage(0.5f, true, "", DamageSource::Miss);
        EXPECT_EQ(vibrations, c.expected);
    }
}

TEST_F(PlayerHealthTest, TheTestSwitchTurnsHitsIntoABlink) {
    PlimoPreferences::SetInvincible(true);
    // Even a bypassing hit costs nothing under the switch, but it still flashes and blinks, for no
    // more than about 0.6 s.
    Health().TakeDamage(2, true, "", DamageSource::Miss);
    EXPECT_EQ(Health().Current(), 3);
    EXPECT_TRUE(Health().IsInvincible());
    EXPECT_EQ(Health().ImpactFlash(), 1);
    RunFrames(Frames(0.6f) + BlinkLag);
    EXPECT_FALSE(Health().IsInvincible());
    // The switch is static and must be put back for later tests. The checks above are EXPECTs,
    // which do not leave the test, so this line is reached even when one fails.
    PlimoPreferences::SetInvincible(false);
}

TEST_F(PlayerHealthTest, DeathGivesItsReasonStopsTheRopeAndHidesTheCreature) {
    struct Case {
        const char* name;
        bool bypass;
        const char* reason;
        std::string expected;
    };
    const Case cases[] = {
        {"the reason given", false, "zap", "zap"},
        {"an unnamed bypassing hit is the hand", true, "", GameTables::Text("death_hand", "손")},
        {"an unnamed hit is unknown", false, "", GameTables::Text("death_unknown", "사망")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartPlaying();
        WallRing* cup = AddCup({0, 5});
        Rope().SeatOn(cup);
        // Two of the three hits do not bypass invulnerability, so any still in force would keep
        // them from killing.
        Health().EndIframes();
        Health().TakeDamage(3, c.bypass, c.reason, DamageSource::Hazard);
        EXPECT_TRUE(Health().IsDead());
        EXPECT_EQ(Health().Current(), 0);
        EXPECT_EQ(Health().DeathReason(), c.expected);
        EXPECT_FALSE(Health().IsInvincible());
        EXPECT_EQ(Rope().Phase(), E_SHOT::IDLE);
        EXPECT_FALSE(Rope().Enabled());
        EXPECT_FALSE(player_->GetComponent<engine::Rigidbody2D>()->Simulated());
        EXPECT_FALSE(figure_->Enabled());
        Health().Heal(3);  // the dead are not healed
        EXPECT_EQ(Health().Current(), 0);
    }
}

TEST_F(PlayerHealthTest, AReviveProtectsOnlyUntilTheFirstLaunch) {
    StartPlaying();
    WallRing* cup = AddCup({0, 5});
    Health().Kill("fell");
    // A second death while dead changes nothing; the first reason stays until the revive clears
    // it.
    Health().Kill("again");
    EXPECT_EQ(Health().DeathReason(), "fell");
    Health().Revive(2);
    EXPECT_FALSE(Health().IsDead());
    EXPECT_TRUE(Health().DeathReason().empty());
    EXPECT_EQ(Health().Current(), 3);
    EXPECT_TRUE(Rope().Enabled());
    EXPECT_TRUE(player_->GetComponent<engine::Rigidbody2D>()->Simulated());
    EXPECT_TRUE(Health().IsInvincible());
    Rope().SeatOn(cup);

    RunFrames(Frames(1));
    EXPECT_TRUE(Health().IsInvincible());
    // About one of the two seconds has passed, so the protection ending within the next frame is
    // the launch's doing and not the clock's.
    Shoot({0, 2.4f});
    RunFrames(1);
    EXPECT_TRUE(Rope().IsBodyFlying());
    EXPECT_FALSE(Health().IsInvincible());
    EXPECT_TRUE(figure_->Enabled());
}

// The blink and a revive show again only what showed before: a face the look keeps hidden stays
// hidden through death, revive and the blinks after it.
TEST_F(PlayerHealthTest, BlinksAndRevivesBringBackOnlyTheSpritesThatShowed) {
    StartPlaying();
    auto* face =
        engine::GameObject::Create("Face", player_)->AddComponent<engine::SpriteRenderer>();
    // Hidden before the death, so that death and revive meet one sprite that showed and one that
    // did not.
    face->SetEnabled(false);
    Health().Kill("fell");
    EXPECT_FALSE(figure_->Enabled());
    Health().Revive(0.5f);
    Rope().SeatOn(AddCup({0, 5}));
    bool faceShown = face->Enabled();
    bool figureShown = false;
    // Looks at every frame, because a face wrongly shown by one toggle would be hidden again by
    // the next and missed at the end.
    for (int i = 0; i < Frames(0.5f); ++i) {
        RunFrames(1);
        faceShown = faceShown || face->Enabled();
        figureShown = figureShown || figure_->Enabled();
    }
    Health().EndIframes();
    // A dead creature's sprites are hidden as well, which would make the checks on the face pass
    // for the wrong reason.
    ASSERT_FALSE(Health().IsDead());
    EXPECT_TRUE(figureShown);
    EXPECT_FALSE(faceShown);
    EXPECT_TRUE(figure_->Enabled());
    EXPECT_FALSE(face->Enabled());
}

}  // namespace
}  // namespace plimo::test
