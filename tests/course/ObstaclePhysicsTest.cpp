/*
 * Checks the cast that finds what stops the rope, the sweep that moves the creature's box up to a
 * blocker and hurts it on the way, and the conditions under which a contact may hurt at all.
 * Hazards are plain boxes with a contact, made by one helper. Direct calls to Hurt test the
 * conditions one at a time, and the last test lets real physics frames produce the contacts.
 * Damage shows only once the invulnerability given at the start of a run has ended.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../run/RopeFixture.h"
#include "course/ObstacleContact.h"
#include "course/ObstaclePhysics.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameLoop.h"

namespace plimo::test {
namespace {

using engine::Vec2;

class ObstaclePhysicsTest : public RopeTest {
  protected:
    // With the default damage of 0 a hazard can block without costing health. The transforms are
    // synced at the end so that casts find the new box without a frame in between.
    ObstacleContact* Hazard(const char* name, Vec2 at, Vec2 size, bool blocks, float damage = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition({at.x, at.y, 0});
        object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        auto* contact = object->AddComponent<ObstacleContact>();
        contact->Configure(damage, name, blocks, DamageSource::Hazard);
        engine::Physics2D::SyncTransforms();
        return contact;
    }
};

TEST_F(ObstaclePhysicsTest, TheBlockerCastReportsOnlyTheNearestRopeBlocker) {
    Hazard("harmless", {0, 2}, {2, 0.2f}, false);
    // The far blocker is created before the near one, so taking the first one made would give the
    // wrong answer.
    Hazard("far", {0, 6}, {2, 0.2f}, true);
    Hazard("near", {0, 4}, {2, 0.2f}, true);
    engine::RaycastHit2D hit;
    ASSERT_TRUE(ObstaclePhysics::CastBlocker({0, 0}, {0, 8}, 0.08f, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "near");
    // The bar's lower edge is at 3.9, and the cast circle's radius of 0.08 leaves a distance of
    // 3.82.
    EXPECT_NEAR(hit.distance, 4 - 0.1f - 0.08f, 2e-3f);
    // This cast ends before the near bar and passes just the harmless one. The hit still holds the
    // earlier result, so it has to be cleared when nothing is found.
    EXPECT_FALSE(ObstaclePhysics::CastBlocker({0, 0}, {0, 3}, 0.08f, hit));
    EXPECT_FALSE(hit);
    // A cast of almost no length reports no blocker.
    EXPECT_FALSE(ObstaclePhysics::CastBlocker({0, 0}, {0, 0.0001f}, 0.08f, hit));
}

TEST_F(ObstaclePhysicsTest, TheSweepStopsShortOfABlockerAndHurtsWhatItTouches) {
    StartPlaying();
    Health().EndIframes();
    Float({0, 1});
    // The creature's box is 0.86 high: its top starts at 1.43.
    Hazard("bar", {0, 4.1f}, {3, 0.2f}, true);  // lower edge at 4
    struct Case {
        const char* name;
        float toY;
        bool blocked;
        float reachedY;
    };
    // The top has 4 - 1.43 = 2.57 of free way. A move of 2.56 ends before the bar and is not
    // shortened, although it comes closer than the gap of 0.03. A move cut short by the bar ends
    // at 3.54.
    const Case cases[] = {
        {"ending 0.01 before the bar", 1 + 2.56f, false, 1 + 2.56f},
        {"crossing it stops 0.03 short", 8, true, 1 + 2.57f - 0.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool blocked = false;
        const Vec2 reached = ObstaclePhysics::SweepPlayer(
            player_->GetComponent<engine::BoxCollider2D>(), &Health(), {0, 1}, {0, c.toY}, blocked);
        EXPECT_EQ(blocked, c.blocked);
        EXPECT_NEAR(reached.y, c.reachedY, 3e-3f);
    }

    Float({0, 3.56f});  // touching the bar already: no way up
    engine::Physics2D::SyncTransforms();
    bool blocked = false;
    const Vec2 reached = ObstaclePhysics::SweepPlayer(
        player_->GetComponent<engine::BoxCollider2D>(), &Health(), {0, 3.56f}, {0, 6}, blocked);
    EXPECT_TRUE(blocked);
    // The top is at 3.99, already inside the gap. The travel is held at zero, so the creature is
    // not pushed back down to 3.54.
    EXPECT_NEAR(reached.y, 3.56f, 1e-4f);
}

TEST_F(ObstaclePhysicsTest, TheSweepHurtsAHazardJustBeyondWhereItStops) {
    StartPlaying();
    Health().EndIframes();
    Float({0, 1});
    Hazard("bar", {0, 4.1f}, {3, 0.2f}, true);
    // A thorn above the blocker's lower edge by less than the slack of the shortened travel.
    Hazard("thorn", {0, 4.02f}, {0.2f, 0.04f}, false, 1);
    bool blocked = false;
    // The thorn spans 4.00 to 4.04 and the body halts with its top at 3.97, short of touching it.
    // The thorn still hurts, and the loss is its own since the bar does no damage.
    ObstaclePhysics::SweepPlayer(player_->GetComponent<engine::BoxCollider2D>(), &Health(), {0, 1},
                                 {0, 8}, blocked);
    EXPECT_TRUE(blocked);
    EXPECT_EQ(Health().Current(), 2);
}

TEST_F(ObstaclePhysicsTest, ContactsHurtOnlyWhileTheRunIsLiveAndTheHazardDangerous) {
    ObstacleContact* spike = Hazard("spike", {5, 5}, {1, 1}, false, 1);
    // The two events differ: Touched is raised for a contact that counts even if invulnerability
    // absorbs it, and Damaged when health is really lost.
    int touched = 0;
    int damaged = 0;
    spike->Touched().Add([&](PlayerHealth*) { ++touched; });
    spike->Damaged().Add([&](PlayerHealth*) { ++damaged; });
    spike->Hurt(&Health());  // on the title
    EXPECT_EQ(touched, 0);

    StartPlaying();
    spike->SetIsDangerous(false);
    spike->Hurt(&Health());
    EXPECT_EQ(touched, 0);
    spike->SetIsDangerous(true);
    spike->Hurt(&Health());  // the start's invulnerability takes it
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(damaged, 0);
    Health().EndIframes();
    spike->Hurt(&Health());
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(Health().Current(), 2);
}

TEST_F(ObstaclePhysicsTest, NoContactHurtsWhileTheGameStandsOrTheRopeReturnsOrIsOver) {
    StartPlaying();
    ObstacleContact* spike = Hazard("spike", {5, 5}, {1, 1}, false, 1);
    int touched = 0;
    spike->Touched().Add([&](PlayerHealth*) { ++touched; });
    // With the invulnerability gone, the state entered by each row is what holds the hazard back.
    Health().EndIframes();
    struct Case {
        const char* what;
        std::function<void()> enter, leave;
    };
    const Case cases[] = {
        {"paused time", [] { engine::Time::SetScale(0); }, [] { engine::Time::SetScale(1); }},
        // The offer stops time too: with time running again only the open choice holds.
        {"an augment choice",
         [] {
             GameLoop::Current()->BeginAugmentOffer(E_AUGMENT::PLAYER);
             engine::Time::SetScale(1);
         },
         [] { GameLoop::Current()->FinishAugmentSelection(); }},
        {"the rope returning", [this] { Rope().BeginReturn(); }, [this] { Rope().EndShot(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        spike->Hurt(&Health());
        // The state is left before the checks, so the next row starts from a live run. The Hurt
        // after the loop then counts, which shows that nothing stayed switched off.
        c.leave();
        EXPECT_EQ(touched, 0);
        EXPECT_EQ(Health().Current(), 3);
    }
    spike->Hurt(&Health());
    EXPECT_EQ(touched, 1);

    // After game over nothing hurts, not even a creature brought back to life by other means.
    Health().Kill("zap");
    // The loop needs a frame to turn the death into GAME_OVER.
    RunFrames(1);
    ASSERT_EQ(GameLoop::Current()->State(), E_PHASE::GAME_OVER);
    // The revive fills the health again, so a hit would show as a value below the maximum.
    Health().Revive(0);
    spike->Hurt(&Health());
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(Health().Current(), Health().MaxHealth());
}

TEST_F(ObstaclePhysicsTest, TouchingAHazardHurtsUntilTheHazardIsGone) {
    StartPlaying();
    auto* body = player_->GetComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);  // the creature hangs inside the hazard
    body->SetVelocity({0, 0});
    Health().SetIframeDuration(0.2f);
    Health().EndIframes();
    ObstacleContact* field = Hazard("field", BodyAt(), {3, 3}, false, 0.5f);
    // As a trigger the box overlaps the creature instead of pushing it out.
    field->gameObject().GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    RunFrames(3);
    EXPECT_EQ(Health().Current(), 2.5f);
    // The 23 frames so far have room for a second hit after the 0.2 s of invulnerability but not
    // for a third: 3, 2.5, 2.
    RunFrames(20);  // staying inside hurts again once the invulnerability is over
    EXPECT_EQ(Health().Current(), 2);

    engine::Objects::Destroy(&field->gameObject());
    RunFrames(60);
    EXPECT_EQ(Health().Current(), 2);
    // Sixty frames outlast the invulnerability of the last hit, so if it were still on, something
    // would have hit again.
    EXPECT_FALSE(Health().IsInvincible());
}

}  // namespace
}  // namespace plimo::test
