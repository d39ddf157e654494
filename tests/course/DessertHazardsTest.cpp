/*
 * Runs the cream, syrup, wind and rollcake hazards and the dessert pictures against worked
 * numbers. The three fields are reached through FlightFields, a registry shared by the whole
 * program: an enabled field component lists itself there, and Apply lets the listed fields change
 * a tip's place and velocity in turn. Because that list is shared, a field left behind by one row
 * would act on the next, so the tests watch its count. The rollcake bar stays outside the registry
 * and is tested by its angle and by the contact that does the damage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "HazardFixture.h"
#include "course/CreamCushion.h"
#include "course/DessertArt.h"
#include "course/FlightFields.h"
#include "course/ObstacleContact.h"
#include "course/RollcakeBar.h"
#include "course/SugarWind.h"
#include "course/SyrupPool.h"
#include "engine/Objects.h"
#include "engine/physics/Physics2D.h"
#include "run/PlayerHealth.h"
#include "services/PlimoAudio.h"
#include "services/Sfx.h"

namespace plimo::test {
namespace {

using engine::Vec2;

constexpr float Step = 1 / 60.f;

class DessertHazardsTest : public HazardTest {
  protected:
    void TearDown() override {
        // The override is static and its lambda holds this fixture's address, so it must be gone
        // before the fixture is.
        PlimoAudio::ClipOverride = nullptr;
        HazardTest::TearDown();
    }
    // Counts the plays of one sound from now on.
    int& CountPlays(std::string_view sound) {
        // Only a view of the name is captured, so the text passed in has to outlive the test, as a
        // constant does.
        PlimoAudio::ClipOverride = [this, sound](std::string_view name) {
            plays_ += name == sound;
            return std::optional<std::string>();
        };
        // Handed out by reference: the caller reads the running count after each step without
        // asking again.
        return plays_;
    }

  private:
    int plays_ = 0;
};

// Each field at (0, 10) acting on one flight step of a tip.
TEST_F(DessertHazardsTest, EachFieldChangesAFlightStepItsOwnWay) {
    struct Row {
        const char* what;
        int field;  // 0 cream, 1 syrup, 2 wind to the right, 3 wind with direction 0, 4 wind left
        Vec2 position, velocity;
        bool reflected;
        Vec2 positionAfter, velocityAfter;
    };
    // Drag is an exponential decay, so one factor scales both parts of the velocity. Taking it
    // from the constants keeps the rows right when Drag or Push is tuned.
    const float keep = std::exp(-SyrupPool::Drag * Step);
    const float push = SugarWind::Push * Step;
    // The centre is at y 10, so the cream circle of 1.65 ends at 11.65 and a tip at 11.7 is just
    // out of reach. The pairs 2.3 and 2.5 for syrup, 11.3 and 11.5 for wind, lie either side of an
    // edge. At the cream's exact centre there is no outward direction, so up is used: a sideways
    // speed of 3 keeps its direction and is raised to 16.
    const Row rows[] = {
        // Falling onto the cushion's top: reflected up at 16, put on the 1.65 circle.
        {"cream toward", 0, {0, 11}, {0, -10}, true, {0, 11.65f}, {0, 16}},
        // Fast enough already: the reflection keeps its speed.
        {"cream fast", 0, {0, 11}, {0, -20}, true, {0, 11.65f}, {0, 20}},
        {"cream away", 0, {0, 11}, {0, 10}, false, {0, 11}, {0, 10}},
        {"cream centre", 0, {0, 10}, {3, 0}, true, {0, 11.65f}, {16, 0}},
        {"cream out of reach", 0, {0, 11.7f}, {0, -10}, false, {0, 11.7f}, {0, -10}},
        {"syrup inside", 1, {2.3f, 10}, {4, -6}, false, {2.3f, 10}, {4 * keep, -6 * keep}},
        {"syrup outside", 1, {2.5f, 10}, {4, -6}, false, {2.5f, 10}, {4, -6}},
        {"wind in band", 2, {-5, 11.3f}, {1, 5}, false, {-5, 11.3f}, {1 + push, 5}},
        {"wind above", 2, {-5, 11.5f}, {1, 5}, false, {-5, 11.5f}, {1, 5}},
        {"wind of 0", 3, {0, 10}, {0, 5}, false, {0, 10}, {push, 5}},
        {"wind left", 4, {6, 9}, {0, 5}, false, {6, 9}, {-push, 5}},
    };
    for (const Row& row : rows) {
        engine::GameObject* object = engine::GameObject::Create("Field");
        object->transform().SetPosition({0, 10, 0});
        if (row.field == 0) object->AddComponent<CreamCushion>()->Configure();
        if (row.field == 1) object->AddComponent<SyrupPool>()->Configure();
        if (row.field >= 2) {
            // A direction of 0 has to blow to the right as 1 does; the "wind of 0" row expects a
            // positive push.
            object->AddComponent<SugarWind>()->Configure(row.field == 2   ? 1.f
                                                         : row.field == 3 ? 0.f
                                                                          : -1.f);
        }
        // Exactly one shows both that the component listed itself and that the row before left
        // nothing.
        ASSERT_EQ(FlightFields::Count(), 1) << row.what;
        Vec2 p = row.position;
        Vec2 v = row.velocity;
        // The first argument is where the tip was one step earlier; p and v are changed in place
        // and compared below.
        EXPECT_EQ(FlightFields::Apply(p - v * Step, p, v, Step), row.reflected) << row.what;
        EXPECT_NEAR(p.x, row.positionAfter.x, 1e-4f) << row.what;
        EXPECT_NEAR(p.y, row.positionAfter.y, 1e-4f) << row.what;
        EXPECT_NEAR(v.x, row.velocityAfter.x, 1e-4f) << row.what;
        EXPECT_NEAR(v.y, row.velocityAfter.y, 1e-4f) << row.what;
        engine::Objects::DestroyImmediate(object);
        EXPECT_EQ(FlightFields::Count(), 0) << row.what;
    }
}

TEST_F(DessertHazardsTest, ACushionHitAtItsCentreGoesStraightUp) {
    Vec2 p{0, 10};
    // Even a tiny speed gives a direction: 0.001 downward is reflected to 0.001 upward, then
    // raised to the least speed.
    Vec2 v{0, -0.001f};
    ASSERT_TRUE(CreamCushion::Bounce({0, 10}, p, v));
    EXPECT_NEAR(p.y, 11.65f, 1e-4f);
    EXPECT_NEAR(v.y, CreamCushion::MinSpeed, 1e-3f);
}

TEST_F(DessertHazardsTest, TheRegistryDropsFieldsThatGoWithoutBeingDisabled) {
    Vec2 p{0, 10};
    Vec2 v{0, -5};
    // With no field listed, a step reports no reflection and leaves the velocity alone.
    EXPECT_FALSE(FlightFields::Apply(p, p, v, Step));
    EXPECT_EQ(v, Vec2(0, -5));

    SyrupPool* pool = Place<SyrupPool>("Pool", {0, 10});
    SugarWind* wind = Place<SugarWind>("Wind", {0, 10});
    wind->Configure(1);
    EXPECT_EQ(FlightFields::Count(), 2);
    // Added twice, held once.
    FlightFields::Add(pool, pool);
    EXPECT_EQ(FlightFields::Count(), 2);
    wind->SetEnabled(false);
    EXPECT_EQ(FlightFields::Count(), 1);
    wind->SetEnabled(true);

    // A field whose owner dies without its disable hook stays listed until the next step.
    struct Stray : IFlightField {
        // Set if the registry still calls a field whose owner has died.
        bool called = false;
        bool Affect(Vec2, Vec2&, Vec2&, float) override {
            called = true;
            return false;
        }
    };
    Stray stray;
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    // The owner is a bare component that knows nothing of the field, so its death takes nothing
    // off the list. The field itself is a local and outlives it.
    FlightFields::Add(&stray, owner->AddComponent<engine::Component>());
    engine::Objects::DestroyImmediate(owner);
    // The pool, the wind and the stray: the dead entry still counts until Apply drops it, before
    // calling it.
    EXPECT_EQ(FlightFields::Count(), 3);
    FlightFields::Apply(p, p, v, Step);
    EXPECT_FALSE(stray.called);
    EXPECT_EQ(FlightFields::Count(), 2);
    // The same step still reached the living fields, as the tip is at the pool's centre.
    EXPECT_TRUE(pool->PlimoInside());
    engine::Objects::DestroyImmediate(&pool->gameObject());
    engine::Objects::DestroyImmediate(&wind->gameObject());
}

TEST_F(DessertHazardsTest, TheSyrupKnowsWhenTheTipComesAndGoesAndSplashesOnEachEntry) {
    SyrupPool* pool = Place<SyrupPool>("Pool", {0, 10});
    pool->Configure();
    const int& splashes = CountPlays(Sfx::Land);
    Vec2 v{0, 1};
    struct Visit {
        float x;
        bool inside;
        int splashes;
    };
    // Moving from 0 to 1 stays inside and makes no new splash; going out to 3 and back to 0 makes
    // the second.
    for (const Visit& s : {Visit{0, true, 1}, {1, true, 1}, {3, false, 1}, {0, true, 2}}) {
        Vec2 p{s.x, 10};
        FlightFields::Apply(p, p, v, Step);
        EXPECT_EQ(pool->PlimoInside(), s.inside) << s.x;
        EXPECT_EQ(splashes, s.splashes) << s.x;
    }
    // Disabling clears the flag at once, without another flight step to notice that the tip has
    // gone.
    pool->SetEnabled(false);
    EXPECT_FALSE(pool->PlimoInside());
}

TEST_F(DessertHazardsTest, ARollcakeBarSpinsWhileTheRunIsLiveAndHurtsOnContact) {
    RollcakeBar* bar = Place<RollcakeBar>("Rollcake", {0, 40});
    bar->Configure(1.45f, -70, 1);
    ASSERT_NE(bar->Bar(), nullptr);
    EXPECT_EQ(bar->Bar()->gameObject().Name(), "Rollcake");
    const float start = bar->Bar()->LocalRotation();
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 180);
    // Before the run is live it stands still.
    RunFrames(5);
    EXPECT_FLOAT_EQ(bar->Bar()->LocalRotation(), start);
    // Advance turns the bar even now; it is the frame update that waits for the run. At -70
    // degrees a second, half a second gives -35.
    bar->Advance(0.5f);
    // The angle is compared unwrapped: a start of 20 has to read -15, not 345.
    EXPECT_NEAR(bar->Bar()->LocalRotation(), start - 35, 1e-3f);

    StartPlaying();
    // Health ignores hits during its grace time, which would hide the damage checked below.
    Health().EndIframes();
    ASSERT_NE(bar->Contact(), nullptr);
    EXPECT_FALSE(bar->Contact()->BlocksRope());
    EXPECT_EQ(bar->Contact()->Damage(), 1);
    const float before = Health().Current();
    bar->Contact()->Hurt(&Health());
    EXPECT_EQ(Health().Current(), before - 1);
}

TEST_F(DessertHazardsTest, TheArtIsFittedToItsWidth) {
    for (const char* art :
         {"whipped_cream", "chocolate_syrup", "powder_gust", "rollcake_bar", "plimo_lid",
          "ice_cream_solid", "ice_cream_melting", "ice_cream_collapsed"}) {
        ASSERT_NE(DessertArt::Get(art), nullptr) << art;
    }
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::SpriteRenderer* r =
        DessertArt::Draw(parent->transform(), "Cream", "whipped_cream", 2.52f, 6);
    EXPECT_EQ(r->gameObject().Name(), "Cream");
    EXPECT_EQ(r->SortingOrder(), 6);
    // Width in the world is the sprite's own width times the scale gathered from all parents, so
    // the fit is checked as it appears on screen.
    EXPECT_NEAR(r->GetSprite()->Bounds().width * r->transform().LossyScale().x, 2.52f, 1e-3f);
    // A missing picture leaves the renderer empty and unscaled.
    engine::SpriteRenderer* none =
        DessertArt::Draw(parent->transform(), "None", "no_such_art", 3, 6);
    EXPECT_EQ(none->GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(none->transform().LocalScale().x, 1);
}

}  // namespace
}  // namespace plimo::test
