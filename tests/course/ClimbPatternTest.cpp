/*
 * Checks the segment table, the properties derived from one step, and the sequence of jumps an
 * instance hands out. The static queries take the height, the rope and a roll or random source as
 * arguments, so each rule is tested alone; an instance keeps its own place in a segment between
 * calls to Next. Segments are named by their index in the table, so reordering it breaks these
 * numbers even when the rules still hold.
 */
#include "course/ClimbPattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace plimo::test {
namespace {

using Jump = ClimbPattern::Jump;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(ClimbPatternTest, TheTableHoldsTwentySevenSegmentsWithAnAnchorPerCup) {
    const std::vector<ClimbPattern::Segment>& segments = ClimbPattern::Segments();
    ASSERT_EQ(segments.size(), 27u);
    for (const ClimbPattern::Segment& s : segments) {
        // Steps join cups, so four steps need five anchors; a segment without anchors has no count
        // to match.
        if (s.Anchored()) {
            EXPECT_EQ(s.anchors.size(), s.steps.size() + 1) << s.id;
        }
    }
    EXPECT_EQ(segments[12].id, "n_stone");
    EXPECT_EQ(segments[12].name, "가운데 징검다리");
    EXPECT_EQ(segments[0].id, segments[0].name);
    // The third argument mirrors the segment: this anchor is -1.07 with 1 and flips sign with -1.
    EXPECT_FLOAT_EQ(ClimbPattern::At(12, 0, -1, false).Anchor(), 1.07f);
    EXPECT_FLOAT_EQ(ClimbPattern::At(12, 0, 1, false).Anchor(), -1.07f);
}

TEST(ClimbPatternTest, ColumnGapsAndObstacleSteps) {
    // The narrow gaps act only on wall-bank steps.
    EXPECT_FLOAT_EQ(ClimbPattern::At(10, 0, 1, false).ColumnGap(), 1.6f);
    EXPECT_FLOAT_EQ(ClimbPattern::At(23, 0, 1, false).ColumnGap(), 0.8f);
    // A default-made Jump must act as a plain step: wide gap, no bounce and, checked last,
    // obstacles allowed.
    EXPECT_FLOAT_EQ(Jump{}.ColumnGap(), 1.6f);
    EXPECT_EQ(ClimbPattern::At(23, 0, 1, false).Bounce(), BounceKind::Turn);
    EXPECT_EQ(Jump{}.Bounce(), BounceKind::None);

    struct Case {
        int segment;
        std::vector<bool> ok;  // per step
    };
    const std::array<Case, 5> cases{{
        {12, {true, false, true, false}},  // anchored: steps 1 and 3 listed
        {13, {true, true, true}},          // listed but unanchored: any plain step
        {16, {false, false, false}},       // anchored and hard, nothing listed
        {23, {false, false}},              // a bounce step never, nothing listed
        {9, {true, true, true, true}},     // a rest segment
    }};
    for (const Case& c : cases) {
        // Steps count from 0 here, so steps 1 and 3 in the note on segment 12 are indexes 0 and 2.
        // A step left out of the list goes unchecked.
        for (size_t step = 0; step < c.ok.size(); ++step) {
            EXPECT_EQ(ClimbPattern::At(c.segment, static_cast<int>(step), 1, false).ObstacleOK(),
                      c.ok[step])
                << "segment " << c.segment << " step " << step;
        }
    }
    EXPECT_TRUE(Jump{}.ObstacleOK());
}

TEST(ClimbPatternTest, TheDifficultyCurveRisesWithHeight) {
    for (double roll : {0.0, 0.5, 0.999}) {
        EXPECT_EQ(ClimbPattern::DrawDifficulty(0, roll), 0);
        EXPECT_EQ(ClimbPattern::DrawDifficulty(49.9f, roll), 0);
        EXPECT_EQ(ClimbPattern::DrawDifficulty(-5, roll), 0);
    }
    // The two rolls lie on either side of the border near 0.6, clear of the exact value where
    // rounding could tip the result.
    EXPECT_EQ(ClimbPattern::DrawDifficulty(50, 0.59), 0);
    EXPECT_EQ(ClimbPattern::DrawDifficulty(50, 0.61), 1);
    EXPECT_EQ(ClimbPattern::DrawDifficulty(149, 0.999), 1);  // no hard weight yet
    EXPECT_EQ(ClimbPattern::DrawDifficulty(150, 0.81), 2);
    // The same two rolls gave 0 and 1 at height 50; here each lands one difficulty higher.
    EXPECT_EQ(ClimbPattern::DrawDifficulty(300, 0.59), 1);
    EXPECT_EQ(ClimbPattern::DrawDifficulty(300, 0.61), 2);
}

TEST(ClimbPatternTest, TheOrderHoldsEveryOpenSegmentOnceAvoidingTheRecentOnes) {
    engine::SeededRandom random(3);
    std::vector<int> rest = ClimbPattern::Order(0, 0, std::nullopt, 16, random);
    // The order is random, so it is sorted before comparing; equality then also rules out
    // duplicates and gaps.
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<int>{0, 1, 8, 9, 10}));

    // Three segments of difficulty 2 are open at height 0, so two recent ones leave just 7.
    const std::array<int, 2> recent{5, 6};
    EXPECT_EQ(ClimbPattern::Order(0, 2, recent, 16, random), (std::vector<int>{7}));
    // With nothing left but the recent ones, they come back.
    const std::array<int, 3> all{5, 6, 7};
    EXPECT_EQ(ClimbPattern::Order(0, 2, all, 16, random).size(), 3u);

    // Wall-bank segments need the rope: 16 for the turn and the high bank, 20 for the others.
    EXPECT_FALSE(Contains(ClimbPattern::Order(200, 2, std::nullopt, 15.9f, random), 26));
    const std::vector<int> start = ClimbPattern::Order(200, 2, std::nullopt, 16, random);
    EXPECT_TRUE(Contains(start, 26));
    EXPECT_FALSE(Contains(start, 25));
    EXPECT_TRUE(Contains(ClimbPattern::Order(200, 2, std::nullopt, 20, random), 25));
    // The rope is 20 in both calls, so height alone decides: segment 23 is shut at 61 and open at
    // 62.
    EXPECT_FALSE(Contains(ClimbPattern::Order(61, 1, std::nullopt, 20, random), 23));
    EXPECT_TRUE(Contains(ClimbPattern::Order(62, 1, std::nullopt, 20, random), 23));

    // Heavier segments come first more often.
    std::map<int, int> firsts;
    // All calls in this test share one random source, so adding an Order call above can change
    // these counts; hence a loose factor of two, not exact numbers.
    for (int i = 0; i < 2000; ++i)
        ++firsts[ClimbPattern::Order(0, 0, std::nullopt, 16, random).front()];
    EXPECT_GT(firsts[9], firsts[0] * 2);
}

TEST(ClimbPatternTest, AHardSegmentIsFollowedByARestAndNoSegmentComesThreeTimesInARow) {
    for (int seed = 0; seed < 20; ++seed) {
        ClimbPattern pattern(seed);
        pattern.SetRope(20);
        std::vector<int> segments;
        bool afterHard = false;
        for (int n = 0; n < 300; ++n) {
            const Jump jump = pattern.Next(400);
            // At step 0 afterHard still speaks of the segment just finished; on later steps it
            // speaks of the current one, whose own jumps must not be marked resting.
            if (jump.step == 0) {
                if (afterHard) {
                    EXPECT_EQ(jump.Of().difficulty, 0) << "seed " << seed;
                    EXPECT_TRUE(jump.resting);
                }
                segments.push_back(jump.segmentIndex);
                afterHard = jump.Of().difficulty > 1;
            } else if (afterHard) {
                EXPECT_FALSE(jump.resting);
            }
        }
        for (size_t i = 2; i < segments.size(); ++i) {
            // Two in a row are allowed: 4, 4, 7 passes and 4, 4, 4 fails.
            EXPECT_FALSE(segments[i] == segments[i - 1] && segments[i] == segments[i - 2]);
        }
    }
}

TEST(ClimbPatternTest, ACandidateWhoseStartDoesNotFitIsSkipped) {
    ClimbPattern pattern(11);
    int tested = 0;
    // Refusing every candidate is the extreme case: Next must still return a jump, and one without
    // an anchor.
    auto never = [&](const Jump& first) {
        ++tested;
        EXPECT_EQ(first.step, 0);
        return false;
    };
    for (int n = 0; n < 200; ++n) {
        const Jump jump = pattern.Next(120, never);
        EXPECT_FALSE(jump.Anchored());
    }
    // Without this the loop could pass with the predicate never called.
    EXPECT_GT(tested, 0);

    // A segment given up mid-way: the next jump starts a new one.
    ClimbPattern cut(5);
    Jump jump = cut.Next(0);
    // Stops at a jump with steps still to come; after a segment's last jump, step 0 would follow
    // anyway and prove nothing about EndSegment.
    while (!jump.HasNext())
        jump = cut.Next(0);
    cut.EndSegment();
    EXPECT_EQ(cut.Next(0).step, 0);
}

TEST(ClimbPatternTest, TheSameSeedGivesTheSameJumps) {
    ClimbPattern a(99);
    ClimbPattern b(99);
    for (int n = 0; n < 100; ++n) {
        // Heights run from 0 to 495, so the sequences are compared across the whole difficulty
        // curve tested above.
        const Jump x = a.Next(static_cast<float>(n) * 5);
        const Jump y = b.Next(static_cast<float>(n) * 5);
        EXPECT_EQ(x.segmentIndex, y.segmentIndex);
        EXPECT_EQ(x.mirror, y.mirror);
        EXPECT_EQ(x.step, y.step);
    }
    engine::SeededRandom random(4);
    EXPECT_NE(ClimbPattern::Pick(0, 9, false, random), 9);
}

}  // namespace
}  // namespace plimo::test
