/*
 * Drives the jump statistics through pairs of Begin (tier, target cup, bounce flag) and End (the
 * cup landed in, or null), then compares the counters with the comma-separated text kept in Prefs.
 * The counters are static and outlive a test, so SetUp and TearDown drop the loaded values, and
 * Stored() drops them again before it reads the text. Counts checked after Stored() therefore have
 * to be parsed back from Prefs.
 */
#include "course/JumpStats.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "run/GameLoop.h"
#include "run/WallRing.h"

namespace plimo::test {
namespace {

using engine::Prefs;

class JumpStatsTest : public EngineTest {
  protected:
    void SetUp() override {
        LoadScene([this] {
            cup_ = engine::GameObject::Create("Cup")->AddComponent<WallRing>();
            other_ = engine::GameObject::Create("Other")->AddComponent<WallRing>();
        });
        JumpStats::ForgetLoaded();
    }
    void TearDown() override {
        // The flag is static as well, so it is put back here in case a test ends before its own
        // reset.
        GameLoop::IgnoreFocusLoss = false;
        JumpStats::ForgetLoaded();
        EngineTest::TearDown();
    }
    // What the store holds after a restart of the game.
    static std::string Stored() {
        JumpStats::ForgetLoaded();
        return Prefs::GetString(JumpStats::Key, "");
    }

    WallRing* cup_ = nullptr;
    WallRing* other_ = nullptr;
};

TEST_F(JumpStatsTest, CountsTriesAndFailsPerSlotAndSavesEachShot) {
    JumpStats::Begin(JumpTier::Normal, cup_, false);
    JumpStats::End(cup_);
    JumpStats::Begin(JumpTier::Hard, cup_, false);
    JumpStats::End(nullptr);
    JumpStats::Begin(JumpTier::Easy, cup_, true);  // a wall-bank landing counts as such
    JumpStats::End(other_);                        // landing in another cup misses the target
    EXPECT_EQ(JumpStats::TriesOf(JumpTier::Normal), 1);
    EXPECT_EQ(JumpStats::FailsOf(JumpTier::Normal), 0);
    EXPECT_EQ(JumpStats::FailsOf(JumpTier::Hard), 1);
    EXPECT_EQ(JumpStats::TriesOf(JumpTier::Easy), 0);
    EXPECT_FLOAT_EQ(JumpStats::BounceFailRate(), 1);
    // The bounced shot went to the bounce slot instead of Easy, so Easy has no tries, and its rate
    // is 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(JumpStats::FailRate(JumpTier::Easy), 0);

    // Saved to the file at once, and read back the same after a restart.
    Prefs::Close();
    Prefs::Open(DataDir() / Prefs::kFileName);
    // The text holds tries,fails pairs for Easy, Normal, Hard and bounce in that order: 0,0 then
    // 1,0 then 1,1 then 1,1.
    EXPECT_EQ(Stored(), "0,0,1,0,1,1,1,1");
    EXPECT_EQ(JumpStats::TriesAt(JumpStats::Bounce), 1);
    EXPECT_EQ(JumpStats::FailsOf(JumpTier::Hard), 1);

    // An end without a begun shot counts nothing more.
    JumpStats::End(cup_);
    EXPECT_EQ(Stored(), "0,0,1,0,1,1,1,1");
}

TEST_F(JumpStatsTest, ShotsWithoutATierOrWhileFocusLossIsIgnoredAreNotCounted) {
    JumpStats::Begin(std::nullopt, cup_, false);
    JumpStats::End(nullptr);
    GameLoop::IgnoreFocusLoss = true;
    JumpStats::Begin(JumpTier::Easy, cup_, false);
    JumpStats::End(nullptr);
    GameLoop::IgnoreFocusLoss = false;
    JumpStats::End(nullptr);  // the ignored shot was forgotten
    EXPECT_FALSE(Prefs::HasKey(JumpStats::Key));
    EXPECT_EQ(JumpStats::TriesOf(JumpTier::Easy), 0);
}

TEST_F(JumpStatsTest, ReadsTheOlderSixPartFormAndIgnoresOtherCounts) {
    struct Case {
        const char* stored;
        const char* afterOneEasyCatch;
    };
    // Six parts lack the bounce pair, which becomes 0,0, while seven parts are dropped whole. With
    // eight parts, an unreadable or blank one counts as 0 and a leading space is accepted: "5,x,2,
    // 3,,1,0,9" reads as 5,0,2,3,0,1,0,9, and the catch makes the first 6.
    const Case cases[] = {
        {"3,1,2,0,1,1", "4,1,2,0,1,1,0,0"},
        {"1,2,3,4,5,6,7", "1,0,0,0,0,0,0,0"},
        {"5,x,2, 3,,1,0,9", "6,0,2,3,0,1,0,9"},
        {"", "1,0,0,0,0,0,0,0"},
    };
    for (const Case& c : cases) {
        Prefs::SetString(JumpStats::Key, c.stored);
        JumpStats::ForgetLoaded();
        JumpStats::Begin(JumpTier::Easy, cup_, false);
        JumpStats::End(cup_);
        EXPECT_EQ(Stored(), c.afterOneEasyCatch) << c.stored;
    }
    Prefs::SetString(JumpStats::Key, "3,1,2,0,1,1");
    JumpStats::ForgetLoaded();
    EXPECT_EQ(JumpStats::TriesOf(JumpTier::Normal), 2);
    EXPECT_EQ(JumpStats::FailsOf(JumpTier::Hard), 1);
    EXPECT_EQ(JumpStats::TriesAt(JumpStats::Bounce), 0);
}

TEST_F(JumpStatsTest, TheReportGivesEachSlotsRateBesideItsAim) {
    Prefs::SetString(JumpStats::Key, "8,1,3,2,0,0,4,1");
    JumpStats::ForgetLoaded();
    // Percentages are rounded to whole numbers: 1/8 is 12.5 and prints as 13, 2/3 prints as 67,
    // and a slot without tries prints 0.
    EXPECT_EQ(JumpStats::Report(),
              "점프 난이도별 실패율\n"
              "쉬움: 1/8 실패 (13%) · 목표 5% 이하\n"
              "보통: 2/3 실패 (67%) · 목표 15% 정도\n"
              "어려움: 0/0 실패 (0%) · 목표 30% 정도\n"
              "벽 튕김: 1/4 실패 (25%) · 목표 15% 정도\n");

    JumpStats::Reset();
    EXPECT_FALSE(Prefs::HasKey(JumpStats::Key));
    EXPECT_EQ(JumpStats::TriesOf(JumpTier::Easy), 0);
}

}  // namespace
}  // namespace plimo::test
