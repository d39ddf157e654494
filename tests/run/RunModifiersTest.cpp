/*
 * Plays a live run frame by frame and checks how augment cards change the player, the rope, the
 * hand and the hazards. Effects go in through RunModifiers, and the outcome is read back either
 * from its own factors, from the getters of the other components, or from the health left after
 * catches, floors and hits. Each test starts from a freshly built scene with the run already
 * playing and 3 health. Health, shields, timers and the catch count carry over from step to step
 * inside a test, so moving a step changes the numbers expected after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/PlayerMotor.h"
#include "run/RisingHand.h"
#include "run/RopeGun.h"
#include "run/RunModifiers.h"
#include "services/GameInput.h"
#include "services/GameScenes.h"
#include "services/GameTables.h"

namespace plimo::test {
namespace {

using engine::Time;

// Frames that outlast the 0.2 s input grace at 1/60 s per frame.
constexpr int GraceFrames = 13;
// Has to agree with the frame step RunFrames uses, because Seconds converts time to frames with
// it.
constexpr int FramesPerSecond = 60;

// Only the effects matter to these tests, so id and kind are fixed fillers. The list is taken by
// value so that it can be moved into the row.
AugmentRow Card(std::vector<AugmentEffect> effects) {
    AugmentRow row;
    row.id = "test";
    row.kind = "player";
    row.effects = std::move(effects);
    return row;
}

// Puts health, rope, motor and modifiers on one player object, and the hand, input and game loop
// on objects of their own. Two tests call TearDown and SetUp themselves to get back to unmodified
// values, so SetUp must stay repeatable within a test.
class RunModifiersTest : public EngineTest {
  protected:
    void SetUp() override {
        // The menu scene gets an empty builder, and only if its name is still free, since SetUp
        // runs for each test and again inside some of them.
        if (!engine::SceneManager::Exists(GameScenes::PlimoMenu)) {
            engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
        }
        LoadScene([this] {
            engine::GameObject* player = engine::GameObject::Create("Player");
            player->AddComponent<engine::Rigidbody2D>();
            health_ = player->AddComponent<PlayerHealth>();
            rope_ = player->AddComponent<RopeGun>();
            motor_ = player->AddComponent<PlayerMotor>();
            modifiers_ = player->AddComponent<RunModifiers>();
            hand_ = engine::GameObject::Create("Hand")->AddComponent<RisingHand>();
            engine::GameObject::Create("GameInput")->AddComponent<GameInput>();
            engine::GameObject::Create("GameLoop")->AddComponent<GameLoop>();
        });
        // The wait has to come before the start request, so that the request falls after the input
        // grace. The assertion then stops the setup if the run did not begin.
        RunFrames(GraceFrames);
        GameLoop::Current()->StartFromUi();
        ASSERT_TRUE(GameLoop::Current()->IsPlaying());
        // Clears any invulnerability left from the start, which could otherwise swallow the first
        // hit of a test.
        health_->EndIframes();
    }
    // One call is one card with one effect, so it raises the revision by one.
    void Apply(std::string_view stat, float amount) {
        modifiers_->Apply(Card({{std::string(stat), amount}}));
    }
    // Adding a half before the cast rounds to the nearest frame: 1.3 s gives 78 frames even if the
    // product comes out just under 78.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * FramesPerSecond + 0.5f)); }
    // A saw hit counts as a hazard, so shields, the saw and hazard factors and hit care all
    // respond to it. Pass bypass to land a hit while the player is still invulnerable from the
    // last one.
    void Hazard(float amount, bool bypass = false) {
        health_->TakeDamage(amount, bypass, "saw", DamageSource::Saw);
    }

    // The scene's components, not owned here. SetUp overwrites all five pointers, so a copy taken
    // before a rebuild must not be used after it.
    PlayerHealth* health_ = nullptr;
    RopeGun* rope_ = nullptr;
    PlayerMotor* motor_ = nullptr;
    RunModifiers* modifiers_ = nullptr;
    RisingHand* hand_ = nullptr;
};

// Table test: each row applies its amounts one after another to a fresh run, then compares one
// getter with the expected value. Rows with extreme amounts pin the lower or upper bound, the
// others the way amounts combine.
TEST_F(RunModifiersTest, EveryStatCombinesByItsRuleWithinItsBounds) {
    using Read = std::function<float()>;
    // Each amount becomes a card of its own, applied in the order listed.
    struct Case {
        const char* stat;
        std::vector<float> amounts;
        Read read;
        float expected;
    };
    // Wraps a getter so that it goes through the fixture's pointer when called, not when the table
    // is built. The scene is rebuilt for every row, so a reader that had captured the component
    // itself would be left with the old one. The three wrappers below work the same way.
    auto mods = [this](float (RunModifiers::*get)() const) {
        return Read([this, get] { return (modifiers_->*get)(); });
    };
    auto rope = [this](float (RopeGun::*get)() const) {
        return Read([this, get] { return (rope_->*get)(); });
    };
    auto hand = [this](float (RisingHand::*get)() const) {
        return Read([this, get] { return (hand_->*get)(); });
    };
    auto motor = [this](float (PlayerMotor::*get)() const) {
        return Read([this, get] { return (motor_->*get)(); });
    };
    // The dot count is converted to float so that it fits the common reader type.
    const Read dots = [this] { return float(rope_->AimDotCount()); };
    const Read hp = [this] { return health_->Current(); };
    const Read maxHp = [this] { return health_->MaxHealth(); };
    // Factors multiply and are then clamped: handResist 0.5 twice gives 0.25, raised to 0.35, and
    // four laserWarning cards of 1.35 give about 3.32, cut to 2.5. Others add: regen 0.05 twice
    // gives 0.1, cut to 0.09. handResist and handDamageTaken feed the same factor. Raising
    // maxHealth by 1 lifts current health from 3 to 4 as well, while a large cut or cost stops at
    // 1. The dots start at 9, so 2.5 adds 2 and 3.5 adds 4.
    const Case cases[] = {
        {"handResist", {0.5f, 0.5f}, mods(&RunModifiers::HandDamage), 0.35f},
        {"handDamageTaken", {1.5f, 2}, mods(&RunModifiers::HandDamage), 2.5f},
        {"hazardDamage", {0.8f}, mods(&RunModifiers::HazardDamage), 0.8f},
        {"sawDamage", {1.2f, 1.5f}, mods(&RunModifiers::SawDamage), 1.8f},
        {"lowHealthDamage", {1.5f}, mods(&RunModifiers::LowHealthDamage), 1.5f},
        {"handCap", {0.9f}, mods(&RunModifiers::HandCap), 0.9f},
        {"aimingHand", {0.5f}, mods(&RunModifiers::AimingHand), 0.5f},
        {"lowHealthHand", {1.4f}, mods(&RunModifiers::LowHealthHand), 1.4f},
        {"sawSpeed", {0.2f}, mods(&RunModifiers::SawSpeed), 0.35f},
        {"laserWarning", {1.35f, 1.35f, 1.35f, 1.35f}, mods(&RunModifiers::LaserWarning), 2.5f},
        {"laserActive", {0.7f}, mods(&RunModifiers::LaserActive), 0.7f},
        {"rockWarning", {1.2f}, mods(&RunModifiers::RockWarning), 1.2f},
        {"rockSpeed", {0.9f}, mods(&RunModifiers::RockSpeed), 0.9f},
        {"catchVulnerability", {2}, mods(&RunModifiers::CatchVulnerability), 2},
        {"sawSize", {2}, mods(&RunModifiers::SawSize), 1.35f},
        {"sawSize", {0.1f}, mods(&RunModifiers::SawSize), 0.65f},
        {"knockback", {3}, mods(&RunModifiers::Knockback), 1.8f},
        {"knockback", {0.1f}, mods(&RunModifiers::Knockback), 0.4f},
        {"regen", {0.05f, 0.05f}, mods(&RunModifiers::Regen), 0.09f},
        {"iframes", {-1}, mods(&RunModifiers::IframeBonus), -0.6f},
        {"iframes", {0.7f, 0.7f}, mods(&RunModifiers::IframeBonus), 1.0f},
        {"gapWidth", {2}, mods(&RunModifiers::GapBonus), 1.5f},
        {"maxHealth", {-5}, maxHp, 1},
        {"maxHealth", {-5}, hp, 1},
        {"maxHealth", {1}, hp, 4},
        {"healthCost", {5}, hp, 1},
        {"healthCost", {-2}, hp, 3},
        {"ropeLength", {20}, rope(&RopeGun::MaxLength), 25},
        {"ropeLength", {-20}, rope(&RopeGun::MaxLength), 6},
        {"returnSpeed", {3}, rope(&RopeGun::ReturnSpeed), 110},
        {"returnSpeed", {0.1f}, rope(&RopeGun::ReturnSpeed), 25},
        {"pullSpeed", {-100}, rope(&RopeGun::PullSpeed), 6},
        {"bounce", {1}, rope(&RopeGun::BounceRetention), 1.15f},
        {"bounce", {-1}, rope(&RopeGun::BounceRetention), 0.4f},
        {"flightTime", {5}, rope(&RopeGun::FlightTime), 3},
        {"flightTime", {-5}, rope(&RopeGun::FlightTime), 0.8f},
        {"flightGravity", {1}, rope(&RopeGun::FlightGravity), 1.55f},
        {"flightGravity", {-1}, rope(&RopeGun::FlightGravity), 0.62f},
        {"shotLift", {1}, rope(&RopeGun::ShotLift), 1.85f},
        {"shotLift", {-1}, rope(&RopeGun::ShotLift), 0.85f},
        {"catchRadius", {1}, rope(&RopeGun::CatchRadius), 1.7f},
        {"catchRadius", {-1}, rope(&RopeGun::CatchRadius), 0.55f},
        {"aimDots", {2.5f}, dots, 11},  // a half goes to the even neighbour
        {"aimDots", {3.5f}, dots, 13},
        {"aimDots", {100}, dots, 30},
        {"aimDots", {-100}, dots, 3},
        {"moveSpeed", {2}, motor(&PlayerMotor::WalkSpeed), 10.5f},
        {"moveSpeed", {10}, motor(&PlayerMotor::WalkSpeed), 14},
        {"moveSpeed", {-10}, motor(&PlayerMotor::WalkSpeed), 4},
        {"airControl", {10}, motor(&PlayerMotor::AirControl), 12},
        {"airControl", {-10}, motor(&PlayerMotor::AirControl), 2},
        {"jumpSpeed", {1.5f}, motor(&PlayerMotor::JumpSpeed), 15},
        {"jumpSpeed", {-20}, motor(&PlayerMotor::JumpSpeed), 4},
        {"handSpeed", {0.1f}, hand(&RisingHand::ExtraSpeedMul), 0.2f},
        {"handDamage", {2}, hand(&RisingHand::ExtraDamageMul), 2},
        {"handRetreat", {2}, hand(&RisingHand::SurfaceY), -5.5f},
        {"handPause", {2, -5}, hand(&RisingHand::PauseRemaining), 0},
        {"handPause", {2}, hand(&RisingHand::PauseRemaining), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat);
        // Without the rebuild, the amounts of earlier rows would still be in force and the
        // revision would not start from zero.
        TearDown();
        SetUp();
        for (float amount : c.amounts)
            Apply(c.stat, amount);
        EXPECT_NEAR(c.read(), c.expected, 1e-4f);
        // The revision counts applied cards, so a row with two amounts must end at 2.
        EXPECT_EQ(modifiers_->Revision(), static_cast<int>(c.amounts.size()));
    }
}

// Names are checked through ApplyEffect, whose result tells whether the stat was recognised. The
// list is kept by hand, so a new stat needs an entry here and a higher count below.
TEST_F(RunModifiersTest, KnowsEveryStatOfItsTableAndNoOther) {
    const char* known[] = {
        "handResist",
        "handDamageTaken",
        "hazardDamage",
        "sawDamage",
        "lowHealthDamage",
        "handCap",
        "aimingHand",
        "lowHealthHand",
        "sawSpeed",
        "laserWarning",
        "laserActive",
        "rockWarning",
        "rockSpeed",
        "catchVulnerability",
        "sawSize",
        "knockback",
        "regen",
        "iframes",
        "gapWidth",
        "catchHealth",
        "floorHealth",
        "hitCare",
        "longCatchHealth",
        "preciseCatchHealth",
        "offCenterCatchHealth",
        "catchGrace",
        "shieldEvery",
        "catchTaxEvery",
        "maxHealth",
        "heal",
        "healthCost",
        "ropeLength",
        "returnSpeed",
        "pullSpeed",
        "bounce",
        "flightTime",
        "flightGravity",
        "shotLift",
        "catchRadius",
        "aimDots",
        "moveSpeed",
        "airControl",
        "jumpSpeed",
        "handSpeed",
        "handDamage",
        "handRetreat",
        "handPause",
    };
    EXPECT_EQ(std::size(known), 47u);
    for (const char* stat : known)
        EXPECT_TRUE(modifiers_->ApplyEffect(stat, 1)) << stat;
    // Names must match whole and in exact case: another spelling, an empty name and a mere prefix
    // of known stats are all refused.
    for (const char* stat : {"RopeLength", "rope_length", "", "hand"})
        EXPECT_FALSE(modifiers_->ApplyEffect(stat, 1)) << stat;
}

// The same card is applied twice. The rope starts at 16, so two additions of 2 make 20, which
// shows that the unknown effect ahead of them did not stop the rest. Both cards are recorded and
// counted, yet the message appears once.
TEST_F(RunModifiersTest, AnUnknownStatIsReportedOnceAndTheRestOfTheCardStillApplies) {
    // The capture must exist before the first card is applied, or the single report would be
    // missed.
    engine::LogCapture log;
    const AugmentRow card = Card({{"notAStat", 1}, {"ropeLength", 2}});
    modifiers_->Apply(card);
    modifiers_->Apply(card);
    EXPECT_FLOAT_EQ(rope_->MaxLength(), 20);
    EXPECT_EQ(modifiers_->Revision(), 2);
    EXPECT_EQ(modifiers_->Applied().size(), 2u);
    EXPECT_EQ(log.Count("Unknown augment stat: notAStat"), 1);
}

// OnCatch takes the distance of the catch and how far off centre it was. The per-catch amounts add
// up: from 1 health, a long precise catch gives 0.3 + 0.2 + 0.1, and a short off-centre one gives
// 0.3 - 0.05.
TEST_F(RunModifiersTest, CatchesHealByDistanceAndPrecisionAndPayShieldsAndTax) {
    Apply("catchHealth", 0.3f);
    Apply("longCatchHealth", 0.2f);
    Apply("preciseCatchHealth", 0.1f);
    Apply("offCenterCatchHealth", -0.05f);
    // Takes health down from 3 to 1 to leave room for healing, which could not be measured at full
    // health.
    health_->TakeDamage(2, true, "", DamageSource::Generic);
    ASSERT_FLOAT_EQ(health_->Current(), 1);
    modifiers_->OnCatch(6, 0.2f);  // long and precise
    EXPECT_NEAR(health_->Current(), 1.6f, 1e-5f);
    modifiers_->OnCatch(2, 0.5f);  // short and off centre: the off-centre cost bypasses iframes
    EXPECT_NEAR(health_->Current(), 1.85f, 1e-5f);

    // The two catches above already count, so the loop begins with the third. Charges come on
    // catches 4 and 6, and the one due on catch 8 is lost to the limit.
    Apply("shieldEvery", 2.5f);  // rounds to 2
    std::vector<int> charges;
    for (int i = 0; i < 6; ++i) {
        modifiers_->OnCatch(1, 0);
        charges.push_back(modifiers_->ShieldCharges());
    }
    // Catches 3 to 8 of the run; a charge on every second, never more than two.
    EXPECT_EQ(charges, (std::vector<int>{0, 1, 1, 2, 2, 2}));

    const float before = health_->Current();
    Apply("catchTaxEvery", 0.4f);  // rounds to 0, raised to 1: every catch is taxed
    // These three cancel the earlier bonuses, so the tax is the only change left on the next
    // catch. Two shield charges are still held at that point, and the tax is paid from health all
    // the same.
    Apply("catchHealth", -0.3f);
    Apply("preciseCatchHealth", -0.1f);
    Apply("longCatchHealth", -0.2f);
    modifiers_->OnCatch(1, 0);
    EXPECT_NEAR(health_->Current(), before - RunModifiers::CatchTax, 1e-5f);
}

// Health staying at 3 shows that a charge absorbs its hit whole. The second half keeps one charge
// in hand while the hand takes 1 and a card takes 0.5, leaving 1.5 health and the charge unspent.
TEST_F(RunModifiersTest, ShieldsTakeHazardsAndMissesButNotTheHandOrACard) {
    modifiers_->SetShieldCharges(2);
    Hazard(1);
    // Removes any invulnerability the first hit may have left, so that the miss meets the shield
    // alone.
    health_->EndIframes();
    health_->TakeDamage(1, true, "", DamageSource::Miss);
    EXPECT_FLOAT_EQ(health_->Current(), 3);
    EXPECT_EQ(modifiers_->ShieldCharges(), 0);
    modifiers_->SetShieldCharges(1);
    health_->TakeDamage(1, true, "", DamageSource::Hand);
    modifiers_->ChangeHealth(-0.5f);
    EXPECT_FLOAT_EQ(health_->Current(), 1.5f);
    EXPECT_EQ(modifiers_->ShieldCharges(), 1);
}

// Factors multiply by source: a saw gets hazard 1.2 times saw 1.5, so 1.8, and low health doubles
// that to 3.6. The hand uses only its own factor and the low-health one, and a miss stays at 1
// throughout.
TEST_F(RunModifiersTest, DamageFactorsForLowHealthAndTheWindowAfterACatch) {
    Apply("handResist", 0.5f);
    Apply("hazardDamage", 1.2f);
    Apply("sawDamage", 1.5f);
    Apply("lowHealthDamage", 2);
    Apply("catchVulnerability", 2);
    struct Case {
        DamageSource source;
        float healthy;
        float low;
    };
    // The columns are the factor at full health and at low health, both outside the window after a
    // catch.
    const Case cases[] = {
        {DamageSource::Hand, 0.5f, 1.0f}, {DamageSource::Laser, 1.2f, 2.4f},
        {DamageSource::Saw, 1.8f, 3.6f},  {DamageSource::Debuff, 1, 2},
        {DamageSource::Generic, 1, 2},    {DamageSource::Miss, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        EXPECT_NEAR(modifiers_->DamageMultiplier(c.source), c.healthy, 1e-5f);
    }
    // The catch opens the window: a laser goes from 1.2 to 2.4, and 1.3 s later it is back at 1.2.
    // The window must have closed before the low-health pass, or its factor would be multiplied in
    // there too.
    modifiers_->OnCatch(1, 0);
    EXPECT_NEAR(modifiers_->DamageMultiplier(DamageSource::Laser), 2.4f, 1e-5f);
    EXPECT_FLOAT_EQ(modifiers_->DamageMultiplier(DamageSource::Miss), 1);
    Seconds(1.3f);
    EXPECT_NEAR(modifiers_->DamageMultiplier(DamageSource::Laser), 1.2f, 1e-5f);

    health_->TakeDamage(2, true, "", DamageSource::Generic);  // a third left: low
    ASSERT_TRUE(modifiers_->IsLowHealth());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        EXPECT_NEAR(modifiers_->DamageMultiplier(c.source), c.low, 1e-5f);
    }
}

TEST_F(RunModifiersTest, HitCareLandsAfterItsDelayThroughInvulnerabilityAndAddsUpToItsCap) {
    Apply("hitCare", -0.25f);
    Hazard(0.5f);
    ASSERT_TRUE(health_->IsInvincible());
    EXPECT_FLOAT_EQ(health_->Current(), 2.5f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(health_->Current(), 2.5f);
    Seconds(0.3f);
    EXPECT_NEAR(health_->Current(), 2.25f, 1e-5f);

    // Three quick hits queue at most -0.6, and each restarts the delay.
    health_->EndIframes();
    // The hits bypass invulnerability because they come only half a second apart. At the end 1.5 s
    // have passed since the first, longer than the delay, yet nothing has been paid because later
    // hits restarted it. Three times 0.25 would be 0.75, so the cap of 0.6 shows.
    for (int i = 0; i < 3; ++i) {
        Hazard(0.1f, true);
        Seconds(0.5f);
    }
    EXPECT_NEAR(modifiers_->QueuedCare(), -0.6f, 1e-5f);
    EXPECT_NEAR(health_->Current(), 1.95f, 1e-5f);
    // This makes 1.3 s since the last hit, so the whole queue is paid at once: 1.95 - 0.6 = 1.35.
    Seconds(0.8f);
    EXPECT_NEAR(health_->Current(), 1.35f, 1e-5f);
    EXPECT_EQ(modifiers_->QueuedCare(), 0);

    // The hand is not a hazard: no care follows it.
    health_->TakeDamage(0.1f, true, "", DamageSource::Hand);
    EXPECT_EQ(modifiers_->QueuedCare(), 0);
}

// The rate is per second: 0.09 lifts health from 1 to 1.09 and, after a pause that adds nothing,
// to 1.18. The comparisons allow for the small error of summing many frames.
TEST_F(RunModifiersTest, RegenerationTicksOnlyWhileTheRunIsLiveAndTheCreatureAlive) {
    health_->TakeDamage(2, true, "", DamageSource::Generic);
    Apply("regen", 0.09f);
    Seconds(1);
    EXPECT_NEAR(health_->Current(), 1.09f, 1e-3f);

    GameLoop::Current()->PauseFromUi();
    ASSERT_EQ(GameLoop::Current()->State(), E_PHASE::PAUSED);
    Seconds(1);
    EXPECT_NEAR(health_->Current(), 1.09f, 1e-3f);
    GameLoop::Current()->ResumeFromUi();
    Seconds(1);
    EXPECT_NEAR(health_->Current(), 1.18f, 2e-3f);

    GameLoop::Current()->BeginAugmentOffer(E_AUGMENT::PLAYER);
    ASSERT_TRUE(GameLoop::Current()->IsChoosingAugment());
    Time::SetScale(1);  // even a running clock does not tick it while the offer is open
    Seconds(1);
    EXPECT_NEAR(health_->Current(), 1.18f, 2e-3f);
    // Closes the offer first, so that death alone accounts for the missing regeneration in the
    // last step.
    GameLoop::Current()->FinishAugmentSelection();

    health_->Kill("test");
    Seconds(1);
    EXPECT_FLOAT_EQ(health_->Current(), 0);
}

// A floor heals by its stat, from 1 to 1.5, and catchGrace gives that many seconds of
// invulnerability, so 0.5 s has run out after 0.6 s.
TEST_F(RunModifiersTest, FloorsAndCatchGraceHealAndProtect) {
    health_->TakeDamage(2, true, "", DamageSource::Generic);
    Apply("floorHealth", 0.5f);
    modifiers_->OnFloorReached();
    EXPECT_FLOAT_EQ(health_->Current(), 1.5f);

    Apply("catchGrace", 0.5f);
    modifiers_->OnCatch(1, 0);
    EXPECT_TRUE(health_->IsInvincible());
    Seconds(0.6f);
    EXPECT_FALSE(health_->IsInvincible());

    health_->Kill("test");
    // The count is taken after the death, and an unchanged count shows that the later catch was
    // ignored.
    const int catches = modifiers_->CatchCount();
    modifiers_->OnCatch(1, 0);
    modifiers_->OnFloorReached();
    EXPECT_EQ(modifiers_->CatchCount(), catches) << "nothing happens to a dead creature";
}

// The game's own deck: twelve cards, six of each kind, every effect a known stat that moves the
// rope or a factor without reaching the end of its range.
TEST_F(RunModifiersTest, EveryCardOfTheGameIsFeltAndStaysInsideItsBounds) {
    const std::vector<AugmentRow>& rows = GameTables::Augments();
    int players = 0;
    int hardships = 0;
    for (const AugmentRow& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_TRUE(row.InPlimoLeap());
        EXPECT_FALSE(row.TouchesHand());
        EXPECT_FALSE(row.family.empty());
        // The fallback text is empty, so a key without an entry in the text table fails here.
        EXPECT_NE(GameTables::Text(row.nameKey, ""), "");
        EXPECT_NE(GameTables::Text(row.descKey, ""), "");
        players += row.kind == "player";
        hardships += row.kind == "hardship";

        TearDown();
        SetUp();
        // Reads six values through the fixture's pointers at the time of the call, so it can be
        // used before and after the effects. The bounds further down are listed in the same order
        // and must be changed together with it.
        auto tuning = [this] {
            return std::vector<float>{rope_->MaxLength(),       rope_->CatchRadius(),
                                      rope_->FlightGravity(),   float(rope_->AimDotCount()),
                                      rope_->BounceRetention(), modifiers_->LaserWarning()};
        };
        const std::vector<float> before = tuning();
        for (const AugmentEffect& effect : row.AllEffects())
            EXPECT_TRUE(modifiers_->ApplyEffect(effect.stat, effect.amount)) << effect.stat;
        // Twice, as after a renewal: still inside the bounds.
        for (const AugmentEffect& effect : row.AllEffects())
            modifiers_->ApplyEffect(effect.stat, effect.amount);
        const std::vector<float> after = tuning();
        // One changed value among the six is enough for a card to count as felt.
        EXPECT_NE(before, after);
        const std::vector<float> lowest = {6, 0.55f, 0.62f, 3, 0.4f, 0.35f};
        const std::vector<float> highest = {25, 1.7f, 1.55f, 30, 1.15f, 2.5f};
        for (size_t i = 0; i < after.size(); ++i) {
            // The comparisons are strict because clamping puts a value exactly on its bound: a
            // rope of 25 would mean that part of the card was lost.
            EXPECT_GT(after[i], lowest[i]) << i;
            EXPECT_LT(after[i], highest[i]) << i;
        }
    }
    EXPECT_EQ(players, 6);
    EXPECT_EQ(hardships, 6);
    EXPECT_EQ(rows.size(), AugmentRow::PlimoLeapCards().size());
}

}  // namespace
}  // namespace plimo::test
