/*
 * Plays whole runs through simulated input and checks what they change: the rope's tuning after
 * card picks, the coins spent on a revive, and the records written when a run ends. The expected
 * tuning is worked out here from the cards' effects and compared with what the live game reports.
 * The last test records a run in this process, then has the game binary replay it twice on one
 * settings file, so that payouts can be followed from one process to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ClimbPlay.h"
#include "GameProcess.h"
#include "SettingsFile.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "run/RunModifiers.h"
#include "services/PlimoInventory.h"
#include "services/RunRecords.h"

namespace plimo::test {
namespace {

using engine::Key;

constexpr int OfferGraceFrames = 16;
// The seconds the revive offer stays open, in frames, with some to spare.
constexpr int ReviveFrames = 320;

// The rope's tuning that the game's cards move, and the one factor they move.
struct Tuning {
    float maxLength;
    float catchRadius;
    float flightGravity;
    float aimDots;
    float bounce;
    float laserWarning;
    // Floats are compared exactly, so After has to do the same arithmetic in the same order as the
    // game.
    bool operator==(const Tuning&) const = default;
};

// The dot count is turned into a float so that all six fields have one type and a single kind of
// member pointer can reach them.
Tuning Read(const RopeGun& rope, const RunModifiers& modifiers) {
    return {rope.MaxLength(),          rope.CatchRadius(),     rope.FlightGravity(),
            float(rope.AimDotCount()), rope.BounceRetention(), modifiers.LaserWarning()};
}

// What a card does to the tuning by the rules of its stats.
Tuning After(Tuning t, const AugmentRow& card) {
    // Each rule ties a stat's name to the field it moves, says whether the amount is multiplied or
    // added, and gives the range the result is held to.
    struct Rule {
        const char* stat;
        float Tuning::*field;
        bool multiplies;
        float lo;
        float hi;
    };
    static const Rule rules[] = {
        {"ropeLength", &Tuning::maxLength, false, 6, 25},
        {"catchRadius", &Tuning::catchRadius, false, 0.55f, 1.7f},
        {"flightGravity", &Tuning::flightGravity, false, 0.62f, 1.55f},
        {"aimDots", &Tuning::aimDots, false, 3, 30},
        {"bounce", &Tuning::bounce, false, 0.4f, 1.15f},
        {"laserWarning", &Tuning::laserWarning, true, 0.35f, 2.5f},
    };
    for (const AugmentEffect& e : card.AllEffects()) {
        for (const Rule& r : rules) {
            // An effect whose stat is not in the table leaves the tuning as it was.
            if (e.stat != r.stat) continue;
            // Dots are whole, so the amount is rounded before it is added: 2.6 adds 3.
            float amount = r.field == &Tuning::aimDots ? std::nearbyint(e.amount) : e.amount;
            float v = r.multiplies ? t.*r.field * amount : t.*r.field + amount;
            // The clamp follows each effect, not the sum, so order counts: a rope of 24 with +3
            // stops at 25, and a following -3 gives 22, not 24. A warning of 2 times 1.5 stops at
            // 2.5.
            t.*r.field = std::clamp(v, r.lo, r.hi);
        }
    }
    return t;
}

class CardRunTest : public ClimbPlay {
  protected:
    // Misses until the creature dies, then lets the revive offer lapse.
    void MissUntilTheEnd() {
        // Six shots are only an upper bound; the loop stops at death. SeatedAgain is also true
        // when the creature dies, so the fatal shot does not fail the check inside the loop.
        for (int shot = 0; shot < 6 && !Health().IsDead(); ++shot) {
            Shoot(Weak);
            ASSERT_TRUE(SeatedAgain());
            RunFrames(30);
        }
        ASSERT_TRUE(Health().IsDead());
        ASSERT_TRUE(RunUntil([] { return Loop().IsOfferingRevive(); }, 10));
        ASSERT_TRUE(RunUntil([] { return !Loop().IsOfferingRevive(); }, ReviveFrames));
    }
};

TEST_F(CardRunTest, ARunPicksACardByDigitThenAHardshipCardAndPaysItsHeightAtTheEnd) {
    // The run settings put offers 60 to 100 above the last; here the first falls due from
    // height 1 to 4, on the first cup.
    heightGap = GameLoop::IntPair{1, 4};
    Start();
    // Taken before any card is picked, as the starting point for After.
    const Tuning defaults = Read(Rope(), *Loop().Modifiers());

    ASSERT_TRUE(ClimbOneCup());
    EXPECT_FALSE(Loop().IsChoosingAugment()) << "not before the creature has sat a while";
    ASSERT_TRUE(RunUntil([] { return Loop().IsChoosingAugment(); }, 60));
    EXPECT_GE(Rope().SeatedSeconds(), GameLoop::CardSettleSeconds);
    EXPECT_GE(Loop().Height(), 4);

    RunFrames(OfferGraceFrames);
    // Copied by value, because the key press closes this offer and the hardship offer takes its
    // place. Digit1 picks index 0 here and Digit3 index 2 below.
    const AugmentRow sweet = *Loop().Offer()[0];
    Press(Key::Digit1);
    ASSERT_EQ(Loop().OfferKind(), E_AUGMENT::HARDSHIP);
    RunFrames(OfferGraceFrames);
    const AugmentRow grumpy = *Loop().Offer()[2];
    Press(Key::Digit3);
    ASSERT_FALSE(Loop().IsChoosingAugment());
    EXPECT_EQ(sweet.kind, "player");
    EXPECT_EQ(grumpy.kind, "hardship");

    const Tuning tuned = Read(Rope(), *Loop().Modifiers());
    EXPECT_NE(tuned, defaults);
    // Applied in the order of the picks, since clamping can make the other order end elsewhere.
    EXPECT_EQ(tuned, After(After(defaults, sweet), grumpy)) << sweet.id << " then " << grumpy.id;

    // The run goes on: missed shots, a heart each, end it.
    RunFrames(GraceFrames);
    MissUntilTheEnd();
    EXPECT_FALSE(Loop().CanAffordRevive());

    const int height = Loop().Height();
    // Coins equal to the height also show that the run began with none, which is why the revive
    // could not be afforded.
    EXPECT_EQ(PlimoInventory::Current().Coins(), height);
    EXPECT_EQ(Loop().RunPlace(), 1);
    std::map<std::string, std::string> stored =
        SettingsFile::Read(DataDir() / engine::Prefs::kFileName);
    EXPECT_EQ(PlimoInventory::FromJson(stored["PlimoLeap.Inventory.v1.guest"])->coins, height);
    std::vector<RunRecords::Run> top = RunRecords::Parse(stored["PlimoLeap.TopRuns"]);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].height, height);
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // A minute either way keeps the check from depending on how fast the test runs.
    EXPECT_LE(std::chrono::abs(top[0].when - now), std::chrono::seconds(60));
}

TEST_F(CardRunTest, AReviveIsPaidFromTheCoinsAndSeatsTheCreatureAgain) {
    Start();
    // Added after Start, which resets the inventory. The first revive takes 100 of the 150 and
    // leaves 50, too little for the second at 200.
    PlimoInventory::Current().AddCoins(150);
    ASSERT_TRUE(ClimbOneCup());
    Health().Kill("test");
    ASSERT_TRUE(RunUntil([] { return Loop().IsOfferingRevive(); }, 10));
    ASSERT_TRUE(Loop().CanAffordRevive());
    EXPECT_TRUE(Loop().Revive());
    EXPECT_EQ(PlimoInventory::Current().Coins(), 50);
    EXPECT_EQ(Loop().State(), E_PHASE::PLAYING);
    EXPECT_TRUE(Rope().IsSeated());
    EXPECT_EQ(Loop().ReviveCost(), 200);

    Health().Kill("again");
    ASSERT_TRUE(RunUntil([] { return Loop().IsOfferingRevive(); }, 10));
    // A refused revive takes no coins and leaves the offer open, so it still has to be declined.
    // Declining ends the run and pays its height on top of the 50.
    EXPECT_FALSE(Loop().Revive()) << "50 coins do not pay 200";
    EXPECT_EQ(PlimoInventory::Current().Coins(), 50);
    EXPECT_TRUE(Loop().IsOfferingRevive());
    Loop().DeclineRevive();
    EXPECT_EQ(PlimoInventory::Current().Coins(), 50 + Loop().Height());
}

// A run played here and recorded, then replayed twice by the game binary on one settings file
// that is read from outside afterwards.
class PayoutProcessTest : public CardRunTest {
  protected:
    int RunGame(long long frames) const {
        // The screen has the size Start uses by default. The recorded pulls are in pixels, so
        // another size would turn them into different shots.
        return game_.Play(frames, Recording(), "--screen 390x844");
    }
    std::filesystem::path Recording() const { return game_.DataDir() / "run.jsonl"; }
    std::map<std::string, std::string> Stored() const { return game_.Stored(); }
    GameProcess game_;
};

TEST_F(PayoutProcessTest, EachRunPaysItsHeightIntoTheInventoryTheNextRunReadsBack) {
    // One cup up, then misses to the end.
    Start(Recording());
    ASSERT_TRUE(ClimbOneCup());
    RunFrames(GraceFrames);
    MissUntilTheEnd();
    const int height = Loop().Height();
    ASSERT_GT(height, 0);
    // Read before StopEngine, while the count still belongs to the played run.
    const long long frames = engine::Time::FrameCount() + 1;
    StopEngine();

    const std::string key = "PlimoLeap.Inventory.v1.guest";
    engine::Prefs::Open(game_.DataDir() / engine::Prefs::kFileName);
    // The owned and worn character is there to show that a payout changes the coins and nothing
    // else.
    engine::Prefs::SetString(key, R"({"coins":1000,"owned":["plimo_star"],)"
                                  R"("character":"plimo_star","rope":"","effect":""})");
    ASSERT_TRUE(engine::Prefs::Save());
    // The file is saved and closed before another process opens it.
    engine::Prefs::Close();

    ASSERT_EQ(RunGame(frames), 0);
    std::map<std::string, std::string> first = Stored();
    std::vector<RunRecords::Run> top = RunRecords::Parse(first["PlimoLeap.TopRuns"]);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].height, height) << "the game replays the run as it was played";
    // The whole text is compared, so a lost or altered field fails too. A height of 9 would give
    // 1009 coins.
    EXPECT_EQ(first[key], R"({"coins":)" + std::to_string(1000 + height) +
                              R"(,"owned":["plimo_star"],"character":"plimo_star",)"
                              R"("rope":"","effect":""})");
    EXPECT_EQ(first["PlimoLeap.BestHeight"], std::to_string(height));

    // The second run starts from what the first one wrote and adds its own height to it.
    ASSERT_EQ(RunGame(frames), 0);
    std::map<std::string, std::string> second = Stored();
    std::optional<PlimoInventory::Data> before = PlimoInventory::FromJson(first[key]);
    std::optional<PlimoInventory::Data> after = PlimoInventory::FromJson(second[key]);
    ASSERT_TRUE(before && after);
    // Only the coins of the first result are raised, so the comparison also covers the other
    // fields. After both runs the total is 1000 plus twice the height.
    before->coins += height;
    EXPECT_EQ(*after, *before);
    std::vector<RunRecords::Run> both = RunRecords::Parse(second["PlimoLeap.TopRuns"]);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], top[0]) << "an equal height goes after the earlier run";
    EXPECT_EQ(both[1].height, height);
}

}  // namespace
}  // namespace plimo::test
