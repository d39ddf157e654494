#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "course/ClimbObstacles.h"
#include "course/CourseFixture.h"
#include "course/CourseScene.h"
#include "course/CupMover.h"
#include "course/InfiniteClimb.h"
#include "course/SectionFields.h"
#include "course/ShotCheck.h"
#include "run/RunModifiers.h"
#include "run/WallRing.h"
#include "services/GameTables.h"

namespace plimo::test {
namespace {

using engine::Vec2;

constexpr int Seeds = 40;

// The cards a run holds, by id, in the order they were chosen.
struct Deal {
    std::string name;
    std::vector<std::string> cards;
};

void PrintTo(const Deal& deal, std::ostream* out) {
    *out << deal.name;
}

std::vector<std::string> Times(int n, const std::vector<std::string>& cards) {
    std::vector<std::string> all;
    for (int i = 0; i < n; ++i)
        all.insert(all.end(), cards.begin(), cards.end());
    return all;
}

// Every card that changes how the rope flies, alone; the two hardship pairs that weaken it
// most; and the most of the weakening hardship cards a run holds through four rounds of its
// hardship deck (a card is dealt once a round, and a round is four picks).
const std::vector<Deal>& Deals() {
    static const std::vector<Deal> deals{
        {"long_rope", {"long_rope"}},
        {"feather_line", {"feather_line"}},
        {"elastic_tip", {"elastic_tip"}},
        {"frayed_rope", {"frayed_rope"}},
        {"soggy_line", {"soggy_line"}},
        {"dead_bounce", {"dead_bounce"}},
        {"frayed_then_soggy", {"frayed_rope", "soggy_line"}},
        {"two_frayed", {"frayed_rope", "frayed_rope"}},
        {"four_of_each_hardship", Times(4, {"frayed_rope", "soggy_line", "dead_bounce"})},
    };
    return deals;
}

Vec2 Home(const WallRing* ring) {
    return CupMover::HomeOf(ring->transform());
}

std::string At(Vec2 p) {
    std::ostringstream s;
    s.precision(3);
    s << std::fixed << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

const ClimbObstacles::Section* SectionTo(const ClimbObstacles& obstacles, const WallRing* to) {
    for (const ClimbObstacles::Section& section : obstacles.Sections()) {
        if (section.to == to) return &section;
    }
    return nullptr;
}

std::string KindOf(const ClimbObstacles::Section* section) {
    if (!section) return "nothing";
    return section->block ? "wall-bank cushion"
                          : std::string(ClimbObstacles::NameOf(section->kind));
}

// What the checks came across, so that none of them passes for want of cases: the jumps
// judged, and the different cups among them with a field in their own gap, with a field in
// the gap above, with a wall-bank cushion above, and placed as wall-bank landings.
struct Seen {
    int jumps = 0;
    std::set<std::pair<long, long>> ownFields, fieldsAbove, cushionsAbove, bounces;
    static std::pair<long, long> Key(Vec2 cup) {
        return {std::lround(cup.x * 1000), std::lround(cup.y * 1000)};
    }
};

class ProvenCourseTest : public CourseTest {
  protected:
    CourseScene Load(uint64_t seed) {
        CourseScene scene;
        LoadScene([&] { scene = CourseScene::Build(seed); });
        return scene;
    }
    // Takes the creature up the course, a cup a frame, so the cups far below it move to the top.
    void Climb(const CourseScene& scene, int cups) {
        for (int i = 0; i < cups; ++i) {
            ASSERT_TRUE(scene.StepUp());
            RunFrames(1);
        }
    }
    void Apply(const CourseScene& scene, const std::vector<std::string>& cards) {
        RunModifiers* modifiers = scene.player->AddComponent<RunModifiers>();
        for (const std::string& id : cards) {
            const std::vector<AugmentRow>& rows = GameTables::Augments();
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const AugmentRow& r) { return r.id == id; });
            ASSERT_NE(row, rows.end()) << id;
            modifiers->Apply(*row);
        }
    }
    // Every jump up to a cup above the creature, from where the cup below rests to where this
    // one rests, keeps the course's least number of landing shots with the field of its own gap
    // and the field of the gap above (which reaches down into it) in place.
    void ExpectProven(const CourseScene& scene, const std::string& deal, uint64_t seed,
                      const char* when, Seen& seen) {
        scene.course->KeepShotCheck();
        const ClimbObstacles& obstacles =
            *scene.course->gameObject().GetComponent<ClimbObstacles>();
        std::vector<WallRing*> rings = scene.course->Rings();
        std::stable_sort(rings.begin(), rings.end(),
                         [](WallRing* a, WallRing* b) { return Home(a).y < Home(b).y; });
        const float creature = scene.player->transform().Position().y;
        for (size_t i = 1; i < rings.size(); ++i) {
            const Vec2 from = Home(rings[i - 1]);
            const Vec2 to = Home(rings[i]);
            if (to.y <= creature) continue;
            ++seen.jumps;
            if (scene.course->IsBounce(rings[i])) seen.bounces.insert(Seen::Key(to));
            const ClimbObstacles::Section* own = SectionTo(obstacles, rings[i]);
            const ClimbObstacles::Section* above =
                i + 1 < rings.size() ? SectionTo(obstacles, rings[i + 1]) : nullptr;
            const ShotCheck::Fields ownFields = own ? SectionFields(*own) : ShotCheck::Fields{};
            const ShotCheck::Fields aboveFields =
                above ? SectionFields(*above) : ShotCheck::Fields{};
            if (!ownFields.Empty()) seen.ownFields.insert(Seen::Key(to));
            if (!aboveFields.Empty()) seen.fieldsAbove.insert(Seen::Key(to));
            if (above && above->block && aboveFields.cream)
                seen.cushionsAbove.insert(Seen::Key(to));

            std::string cause;
            if (!ShotCheck::Reaches(from, to, ShotCheck::MinShots)) {
                cause = "out of reach";
            } else if (!ShotCheck::Reaches(from, to, ShotCheck::MinShots, ownFields)) {
                cause = "shut by its own " + KindOf(own);
            } else if (!ShotCheck::Both(ownFields, aboveFields)) {
                cause = "two fields of a sort: its " + KindOf(own) + " and the " + KindOf(above) +
                        " above";
            } else if (!ShotCheck::Reaches(from, to, ShotCheck::MinShots, ownFields, aboveFields)) {
                cause = "shut by the " + KindOf(above) + " above";
            }
            if (!cause.empty()) {
                ADD_FAILURE() << deal << ", seed " << seed << ", " << when << ": "
                              << rings[i]->gameObject().Name() << " at " << At(to) << " from "
                              << At(from) << ": " << cause;
            }
        }
    }
};

class ProvenDealTest : public ProvenCourseTest, public ::testing::WithParamInterface<Deal> {};

// Many recycled courses with no card: besides being proven, every cup stays inside the shaft,
// keeps the placement rules, and no two tilted cups follow each other.
TEST_F(ProvenCourseTest, WithoutACardEveryCupKeepsThePlacementRules) {
    int recycled = 0;
    Seen seen;
    for (uint64_t seed = 100; seed < 100 + Seeds; ++seed) {
        CourseScene scene = Load(seed);
        const float firstTop = Home(scene.course->Rings().back()).y;
        // Judged every ten cups, so that every cup is judged at least once above the creature.
        for (int leg = 0; leg < 12; ++leg) {
            Climb(scene, 10);
            ExpectProven(scene, "no card", seed, "climbing", seen);
            std::vector<WallRing*> rings = scene.course->Rings();
            std::stable_sort(rings.begin(), rings.end(),
                             [](WallRing* a, WallRing* b) { return Home(a).y < Home(b).y; });
            const float reach = scene.course->Reach();
            for (size_t i = 1; i < rings.size(); ++i) {
                const Vec2 from = Home(rings[i - 1]);
                const Vec2 to = Home(rings[i]);
                EXPECT_LE(std::fabs(to.x), InfiniteClimb::RingSideLimit + 1e-4f) << seed;
                // A rise shortened by the first rope fitting keeps only its reachability.
                if (scene.course->IsBounce(rings[i]) || Vec2::Distance(from, to) > reach + 1e-3f) {
                    continue;
                }
                EXPECT_GE(std::fabs(to.x - from.x), InfiniteClimb::MinShift - 1e-4f) << seed;
                EXPECT_GE(to.y - from.y, InfiniteClimb::MinRise - 1e-4f) << seed;
                EXPECT_LE(to.y - from.y, 7 * 8.6f / 7.96f + 1e-4f) << seed;
                EXPECT_FALSE(rings[i]->RestTilt() != 0 && rings[i - 1]->RestTilt() != 0) << seed;
            }
        }
        recycled += Home(scene.course->Rings().front()).y > firstTop;
        EXPECT_EQ(scene.course->UnprovenCount(), 0) << seed;
    }
    EXPECT_EQ(recycled, Seeds);
    EXPECT_GT(seen.bounces.size(), 10u);
    EXPECT_GT(seen.cushionsAbove.size(), 10u);
    EXPECT_GT(seen.ownFields.size(), 400u);
}

// With the cards of a deal taken partway up, every cup above the creature is proven, those
// the rope fitting moved or placed anew and those placed for the changed rope as it climbs on.
TEST_P(ProvenDealTest, EveryCupAboveTheCreatureIsProvenWithTheFieldsAroundIt) {
    Seen seen;
    int unproven = 0;
    for (uint64_t seed = 300; seed < 300 + Seeds; ++seed) {
        CourseScene scene = Load(seed);
        Climb(scene, 30);
        Apply(scene, GetParam().cards);
        RunFrames(1);
        ExpectProven(scene, GetParam().name, seed, "after the cards", seen);
        Climb(scene, 22);
        ExpectProven(scene, GetParam().name, seed, "22 cups on", seen);
        unproven += scene.course->UnprovenCount();
    }
    EXPECT_EQ(unproven, 0) << "cups placed unproven";
    EXPECT_GT(seen.jumps, 40 * 30);
    EXPECT_GT(seen.fieldsAbove.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(Deals, ProvenDealTest, ::testing::ValuesIn(Deals()),
                         [](const ::testing::TestParamInfo<Deal>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace plimo::test
