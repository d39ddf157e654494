#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SettingsFile.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/InputDevices.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/PlimoClimbScene.h"
#include "run/RopeGun.h"
#include "run/RunModifiers.h"
#include "services/GameScenes.h"
#include "services/PlimoInventory.h"
#include "services/RunRecords.h"

namespace plimo::test {
namespace {

using engine::Key;
using engine::Vec2;

constexpr int GraceFrames = 13;
constexpr int OfferGraceFrames = 16;
// The default phone screen shows the 13-unit shaft across 1170 pixels.
constexpr float PixelsPerUnit = 90;
const Vec2 PressAt{585, 1266};
// From the start cup into the second cup, and a weak shot that always misses.
constexpr float IntoSecondCupAngle = 22;
constexpr float IntoSecondCupPull = 0.85f;
constexpr float MissAngle = -75;
constexpr float MissPull = 0.16f;

const std::filesystem::path kReplay =
    std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/run/payout_run.jsonl";

// The rope's tuning that the game's cards move, and the one factor they move.
struct Tuning {
    float maxLength;
    float catchRadius;
    float flightGravity;
    float aimDots;
    float bounce;
    float laserWarning;
    bool operator==(const Tuning&) const = default;
};

Tuning Read(const RopeGun& rope, const RunModifiers& modifiers) {
    return {rope.MaxLength(),          rope.CatchRadius(),     rope.FlightGravity(),
            float(rope.AimDotCount()), rope.BounceRetention(), modifiers.LaserWarning()};
}

// What a card does to the tuning by the rules of its stats.
Tuning After(Tuning t, const AugmentRow& card) {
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
            if (e.stat != r.stat) continue;
            float amount = r.field == &Tuning::aimDots ? std::nearbyint(e.amount) : e.amount;
            float v = r.multiplies ? t.*r.field * amount : t.*r.field + amount;
            t.*r.field = std::clamp(v, r.lo, r.hi);
        }
    }
    return t;
}

// The run scene on its fixed column of cups, played through the input devices.
class CardRunTest : public EngineTest {
  protected:
    void TearDown() override {
        GameLoop::AugmentHeightGap = {0, 0};
        EngineTest::TearDown();
    }
    void Start() {
        // The run settings put offers 60 to 100 above the last; the fixed column is 23 high,
        // so here the first offer falls due from height 1 to 4.
        GameLoop::AugmentHeightGap = {1, 4};
        engine::EngineOptions options = DefaultOptions();
        options.withPhysics = true;
        StartEngine(options);
        PlimoInventory::Reset();
        engine::SceneManager::Register(GameScenes::PlimoRun, PlimoClimbScene::Build);
        engine::SceneManager::Register(GameScenes::PlimoMenu, [] {});
        ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
        RunFrames(GraceFrames);
        Press(Key::Enter);
        ASSERT_TRUE(Loop().IsPlaying());
        RunFrames(GraceFrames);
    }
    static GameLoop& Loop() { return *GameLoop::Current(); }
    static engine::GameObject& Player() { return *engine::GameObject::Find("Player"); }
    static RopeGun& Rope() { return *Player().GetComponent<RopeGun>(); }
    static PlayerHealth& Health() { return *Player().GetComponent<PlayerHealth>(); }

    void Press(Key key) {
        engine::InputDevices::Get()->Inject(engine::KeyEvent{key, true});
        RunFrames(1);
        engine::InputDevices::Get()->Inject(engine::KeyEvent{key, false});
        RunFrames(1);
    }
    // A mouse pull against the aim: `pull` of a full pull, `degrees` from straight up.
    void Shoot(float degrees, float pull) {
        const float r = degrees * 3.14159265f / 180;
        const Vec2 end =
            PressAt - Vec2{std::sin(r), std::cos(r)} * (RopeGun::FullPull * pull * PixelsPerUnit);
        engine::InputDevices* devices = engine::InputDevices::Get();
        devices->Inject(engine::MouseMoveEvent{PressAt});
        devices->Inject(engine::MouseButtonEvent{true});
        RunFrames(1);
        for (int i = 1; i <= 10; ++i) {
            devices->Inject(engine::MouseMoveEvent{PressAt + (end - PressAt) * (i / 10.f)});
            RunFrames(1);
        }
        RunFrames(20);
        devices->Inject(engine::MouseButtonEvent{false});
        RunFrames(1);
    }
    // Frames until the condition holds, at most `limit`.
    template <class Condition>
    bool RunUntil(Condition done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            RunFrames(1);
        return done();
    }
    bool SeatedAgain() {
        return RunUntil([] { return !Rope().IsSeated(); }, 30) &&
               RunUntil([] { return Rope().IsSeated() || Health().IsDead(); }, 600);
    }
};

TEST_F(CardRunTest, ARunPicksACardByDigitThenAHardshipCardAndPaysItsHeightAtTheEnd) {
    Start();
    const Tuning defaults = Read(Rope(), *Loop().Modifiers());

    Shoot(IntoSecondCupAngle, IntoSecondCupPull);
    ASSERT_TRUE(RunUntil([] { return Loop().IsChoosingAugment(); }, 400));
    EXPECT_EQ(Rope().LastSeat()->gameObject().Name(), "Ring_1");
    EXPECT_GE(Rope().SeatedSeconds(), GameLoop::CardSettleSeconds);
    EXPECT_GE(Loop().Height(), 4);

    RunFrames(OfferGraceFrames);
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
    EXPECT_EQ(tuned, After(After(defaults, sweet), grumpy)) << sweet.id << " then " << grumpy.id;

    // The run goes on: three missed shots, a heart each, end it.
    RunFrames(GraceFrames);
    for (int shot = 0; shot < 6 && !Health().IsDead(); ++shot) {
        Shoot(MissAngle, MissPull);
        ASSERT_TRUE(SeatedAgain());
        RunFrames(30);
    }
    ASSERT_TRUE(Health().IsDead());
    ASSERT_TRUE(RunUntil([] { return Loop().State() == E_PHASE::GAME_OVER; }, 10));
    EXPECT_TRUE(Loop().IsOfferingRevive());
    EXPECT_FALSE(Loop().CanAffordRevive());
    ASSERT_TRUE(RunUntil([] { return !Loop().IsOfferingRevive(); }, 400));

    const int height = Loop().Height();
    EXPECT_EQ(PlimoInventory::Current().Coins(), height);
    EXPECT_EQ(Loop().RunPlace(), 1);
    std::map<std::string, std::string> stored =
        SettingsFile::Read(DataDir() / engine::Prefs::kFileName);
    EXPECT_EQ(PlimoInventory::FromJson(stored["PlimoLeap.Inventory.v1.guest"])->coins, height);
    std::vector<RunRecords::Run> top = RunRecords::Parse(stored["PlimoLeap.TopRuns"]);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].height, height);
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    EXPECT_LE(std::chrono::abs(top[0].when - now), std::chrono::seconds(60));
}

TEST_F(CardRunTest, AReviveIsPaidFromTheCoinsAndSeatsTheCreatureAgain) {
    Start();
    PlimoInventory::Current().AddCoins(150);
    Shoot(IntoSecondCupAngle, IntoSecondCupPull);
    ASSERT_TRUE(SeatedAgain());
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
    EXPECT_FALSE(Loop().Revive()) << "50 coins do not pay 200";
    EXPECT_EQ(PlimoInventory::Current().Coins(), 50);
    EXPECT_TRUE(Loop().IsOfferingRevive());
    Loop().DeclineRevive();
    EXPECT_EQ(PlimoInventory::Current().Coins(), 50 + Loop().Height());
}

// The game binary as a player runs it, twice on one settings file, read from outside.
class PayoutProcessTest : public ::testing::Test {
  protected:
    int RunGame() const {
        std::string command =
            std::string("'") + PLIMO_GAME_BINARY +
            "' --headless --screen 390x844 --scene PlimoClimb --frames 850 --data-dir '" +
            data_.Path().string() + "' --input '" + kReplay.string() + "' > /dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::map<std::string, std::string> Stored() const {
        return SettingsFile::Read(data_.Path() / engine::Prefs::kFileName);
    }
    TempDir data_;
};

TEST_F(PayoutProcessTest, EachRunPaysItsHeightIntoTheInventoryTheNextRunReadsBack) {
    const std::string key = "PlimoLeap.Inventory.v1.guest";
    engine::Prefs::Open(data_.Path() / engine::Prefs::kFileName);
    engine::Prefs::SetString(
        key,
        R"({"coins":1000,"owned":["plimo_star"],"character":"plimo_star","rope":"","effect":""})");
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::Close();

    ASSERT_EQ(RunGame(), 0);
    std::map<std::string, std::string> first = Stored();
    std::vector<RunRecords::Run> top = RunRecords::Parse(first["PlimoLeap.TopRuns"]);
    ASSERT_EQ(top.size(), 1u);
    const int height = top[0].height;
    ASSERT_GT(height, 0);
    EXPECT_EQ(first[key],
              R"({"coins":)" + std::to_string(1000 + height) +
                  R"(,"owned":["plimo_star"],"character":"plimo_star","rope":"","effect":""})");
    EXPECT_EQ(first["PlimoLeap.BestHeight"], std::to_string(height));

    // The second run starts from what the first one wrote and adds its own height to it.
    ASSERT_EQ(RunGame(), 0);
    std::map<std::string, std::string> second = Stored();
    std::optional<PlimoInventory::Data> before = PlimoInventory::FromJson(first[key]);
    std::optional<PlimoInventory::Data> after = PlimoInventory::FromJson(second[key]);
    ASSERT_TRUE(before && after);
    before->coins += height;
    EXPECT_EQ(*after, *before);
    std::vector<RunRecords::Run> both = RunRecords::Parse(second["PlimoLeap.TopRuns"]);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], top[0]) << "an equal height goes after the earlier run";
    EXPECT_EQ(both[1].height, height);
}

}  // namespace
}  // namespace plimo::test
