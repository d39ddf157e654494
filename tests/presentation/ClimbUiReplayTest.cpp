/*
 * Plays runs through injected touches on two screen sizes and checks what the interface shows and
 * what ends up stored. Prepare writes a known amount of coins and a best height before the run;
 * the helpers then pause, change the music volume, die, revive once, die again and let the second
 * offer lapse. One test also goes through the card offers and reads the stored values in this
 * process. The other records its touches, stops the engine and has the game binary replay them
 * from the same stored start, so both must arrive at the same progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SettingsFile.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiModule.h"
#include "presentation/PlimoClimbUi.h"
#include "run/ClimbPlay.h"
#include "run/GameProcess.h"
#include "run/RunModifiers.h"
#include "services/PlimoInventory.h"
#include "services/PlimoPreferences.h"
#include "services/RunRecords.h"
#include "ui/PlimoFigmaScreen.h"

namespace plimo::test {
namespace {

using engine::Vec2;

constexpr const char* InventoryKey = "PlimoLeap.Inventory.v1.guest";
// The first revive costs 100 and leaves 50, short of the 200 the second one asks.
constexpr int StartCoins = 150;
constexpr int StartBest = 1;
// An upper limit for waiting, about 5.3 seconds at 60 frames a second; the wait ends as soon as
// the offer does.
constexpr int ReviveFrames = 320;
// Waited out after every new offer before a card button is tapped.
constexpr int OfferGraceFrames = 16;

// Stored progress the runs begin from: enough coins for the first revive only, and a best
// height the first cup beats.
void StoreStart() {
    // The coins in this text must agree with StartCoins, since the later sums are worked out from
    // that constant.
    engine::Prefs::SetString(InventoryKey, R"({"coins":150,"owned":[],"character":"",)"
                                           R"("rope":"","effect":""})");
    engine::Prefs::SetInt("PlimoLeap.BestHeight", StartBest);
    engine::Prefs::Save();
}

// The canvases placed on the screen each frame, as the game does, and the stored start.
void Prepare() {
    // Added only when the engine has none yet, so the canvases are not handled by two modules.
    if (!engine::Engine::Current().FindModule<engine::UiModule>())
        engine::Engine::Current().AddModule(std::make_unique<engine::UiModule>());
    StoreStart();
}

struct Screen {
    const char* name;
    Vec2 size;
};

// The run scene played only by taps on what its interface shows: pause, settings, cards, the
// revive offer and the result screen.
class ClimbUiReplayTest : public ClimbPlay, public ::testing::WithParamInterface<Screen> {
  protected:
    // Looked up at each call and not kept, so it is the current interface even after a retry has
    // begun a new run.
    static PlimoClimbUi& Ui() { return *PlimoClimbUi::Current(); }

    void TapAt(Vec2 p) {
        engine::InputDevices* devices = engine::InputDevices::Get();
        // Press and release go into separate frames, so that each is handled by an update of its
        // own.
        devices->Inject(engine::TouchEvent{1, engine::TouchAction::Down, p});
        RunFrames(1);
        devices->Inject(engine::TouchEvent{1, engine::TouchAction::Up, {}});
        RunFrames(1);
    }
    // Taps the middle of a button's face, then waits out the loop's input grace.
    void Tap(const engine::Button* button) {
        // A failed ASSERT leaves only this helper, not the test that called it; the checks after
        // the call still run and may fail as a consequence.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << button->gameObject().Name();
        const engine::Graphic* face = button->TargetGraphic();
        ASSERT_NE(face, nullptr);
        TapAt(engine::RectTransformUtility::WorldCenter(face->rectTransform()));
        RunFrames(GraceFrames);
    }
    // Looks in the group of one settings row, where row 0 is the music; null when the row has no
    // part of that name.
    static engine::RectTransform* SettingsPart(int row, const char* name) {
        for (PlimoFigmaScreen::Entry* e :
             Ui().PauseScreens().Settings()->In("setting/" + std::to_string(row))) {
            if (e->Name() == name) return e->rect.Get();
        }
        return nullptr;
    }
    bool ResultShowing() const {
        engine::GameObject* root = Ui().Result().Root();
        return root && root->ActiveInHierarchy();
    }
    // A missing entry, or one without text, reads as an empty string, so the comparison fails with
    // a message instead of a crash.
    std::string ResultText(const char* name) const {
        PlimoFigmaScreen::Entry* e = Ui().Result().Screen()->Find(name);
        return e && e->text ? e->text->GetText() : "";
    }

    void PauseSetMusicAndResume() {
        Tap(Ui().Hud().PauseButton());
        ASSERT_EQ(Loop().State(), E_PHASE::PAUSED);
        Tap(Ui().PauseScreens().SettingsButton());
        ASSERT_TRUE(Ui().PauseScreens().SettingsOpen());
        // A quarter along the music track.
        engine::RectTransform* track = SettingsPart(0, "slider-track");
        ASSERT_NE(track, nullptr);
        const auto corners = track->WorldCorners();
        // Corners 0 to 3 run along the track and 0 to 1 across it. A track 200 long and 20 thick
        // starting at (100, 50) is tapped at (150, 60).
        const Vec2 quarter =
            corners[0] + (corners[3] - corners[0]) * 0.25f + (corners[1] - corners[0]) * 0.5f;
        TapAt(quarter);
        EXPECT_NEAR(PlimoPreferences::MusicVolume(), 0.25f, 0.03f);
        Tap(Ui().PauseScreens().ConfirmButton());
        EXPECT_FALSE(Ui().PauseScreens().SettingsOpen());
        // Confirming closes the settings alone; the run stays paused until Resume is tapped.
        EXPECT_EQ(Loop().State(), E_PHASE::PAUSED);
        Tap(Ui().PauseScreens().ResumeButton());
        ASSERT_EQ(Loop().State(), E_PHASE::PLAYING);
    }

    // Misses until the creature dies and the revive is offered.
    void MissUntilOffered() {
        // Eight shots are just a bound on the loop, which ends with the miss that uses up the last
        // health.
        for (int shot = 0; shot < 8 && !Health().IsDead(); ++shot) {
            Shoot(Weak);
            ASSERT_TRUE(SeatedAgain());
            RunFrames(30);
        }
        ASSERT_TRUE(RunUntil([] { return Loop().IsOfferingRevive(); }, 10));
        // One more frame lets the interface follow the loop's state before the caller looks at it.
        RunFrames(1);
    }

    // The revive bought with the prepared coins, the second offer too dear and left to lapse,
    // the result counted up.
    void DieReviveDieAndLapse() {
        MissUntilOffered();
        ClimbRevive& revive = Ui().Revive();
        ASSERT_TRUE(revive.Layer()->gameObject().ActiveInHierarchy()) << "shown at once";
        EXPECT_GT(revive.Timer()->SizeDelta().x, 0);
        EXPECT_TRUE(revive.ReviveButton()->Interactable());
        Tap(revive.ReviveButton());
        ASSERT_EQ(Loop().State(), E_PHASE::PLAYING);
        EXPECT_EQ(PlimoInventory::Current().Coins(), StartCoins - 100);
        EXPECT_FALSE(revive.Layer()->gameObject().ActiveInHierarchy());
        RunFrames(GraceFrames);

        MissUntilOffered();
        EXPECT_EQ(Loop().ReviveCost(), 200);
        EXPECT_FALSE(revive.ReviveButton()->Interactable());
        const engine::Graphic* face = revive.ReviveButton()->TargetGraphic();
        // TapAt leaves out the grace wait of Tap, so the two taps use up only four frames of the
        // offer's time.
        TapAt(engine::RectTransformUtility::WorldCenter(face->rectTransform()));
        TapAt(engine::RectTransformUtility::WorldCenter(face->rectTransform()));
        EXPECT_TRUE(Loop().IsOfferingRevive()) << "too few coins buy nothing";
        EXPECT_EQ(PlimoInventory::Current().Coins(), StartCoins - 100);
        ASSERT_TRUE(RunUntil([] { return !Loop().IsOfferingRevive(); }, ReviveFrames));
        RunFrames(2);
        ASSERT_TRUE(ResultShowing());
        // A full second, longer than the result's count takes, so the final number is on show.
        RunFrames(60);
        const int height = Loop().Height();
        EXPECT_EQ(ResultText("height-value"), std::to_string(height) + " m");
        // The payout is one coin for each metre climbed, the same sum ExpectStored looks for.
        EXPECT_EQ(ResultText("row-value/3"), "+" + std::to_string(height));
    }

    // Coins, best height and the one top run, as stored.
    static void ExpectStored(const std::map<std::string, std::string>& stored, int height) {
        std::optional<PlimoInventory::Data> inventory =
            PlimoInventory::FromJson(stored.count(InventoryKey) ? stored.at(InventoryKey) : "");
        ASSERT_TRUE(inventory);
        // With a height of 7 this is 150 - 100 + 7 = 57 coins: one revive paid and one payout
        // received.
        EXPECT_EQ(inventory->coins, StartCoins - 100 + height);
        ASSERT_TRUE(stored.count("PlimoLeap.BestHeight"));
        EXPECT_EQ(stored.at("PlimoLeap.BestHeight"), std::to_string(std::max(height, StartBest)));
        std::vector<RunRecords::Run> top = RunRecords::Parse(stored.at("PlimoLeap.TopRuns"));
        // The revive continued the same run, so both deaths together leave a single entry.
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0].height, height);
        ASSERT_TRUE(stored.count(PlimoPreferences::MusicKey));
        EXPECT_NEAR(std::stod(stored.at(PlimoPreferences::MusicKey)), 0.25, 0.03);
    }

    std::map<std::string, std::string> StoredHere() const {
        return SettingsFile::Read(DataDir() / engine::Prefs::kFileName);
    }
};

TEST_P(ClimbUiReplayTest, TapsThroughPauseCardsReviveAndResultAndStoresThePayoutOnce) {
    heightGap = GameLoop::IntPair{1, 4};
    Start({}, GetParam().size, Prepare);
    ASSERT_NE(PlimoClimbUi::Current(), nullptr);
    PauseSetMusicAndResume();

    ASSERT_TRUE(ClimbOneCup());
    RunFrames(2);
    EXPECT_GT(Loop().Height(), StartBest);
    EXPECT_TRUE(Ui().RecordToast().Showing()) << "the first cup beats the stored best";

    // The sweet offer: select the second card, take it; then the grumpy one, dealt again.
    ASSERT_TRUE(RunUntil([] { return Loop().IsChoosingAugment(); }, 60));
    RunFrames(OfferGraceFrames);
    ClimbCardScreen& cards = Ui().Cards();
    EXPECT_FALSE(Ui().Hud().PauseButton()->gameObject().ActiveInHierarchy());
    // Copied before the tap, because taking the card replaces the offer it is read from.
    const std::string second = Loop().Offer()[1]->id;
    Tap(cards.CardButton(1));
    EXPECT_EQ(cards.SelectedCard(), 1);
    EXPECT_EQ(Loop().OfferKind(), E_AUGMENT::PLAYER) << "a tap only selects";
    Tap(cards.SelectButton());
    ASSERT_TRUE(Loop().IsChoosingAugment());
    // Taking the sweet card leads straight into the second offer, so the loop is still choosing
    // and only the kind has changed.
    ASSERT_EQ(Loop().OfferKind(), E_AUGMENT::HARDSHIP);
    ASSERT_EQ(Loop().Modifiers()->Applied().size(), 1u);
    EXPECT_EQ(Loop().Modifiers()->Applied()[0].id, second);
    RunFrames(OfferGraceFrames);
    EXPECT_EQ(cards.SelectedCard(), 0) << "a new offer selects its first card";
    EXPECT_EQ(cards.Step()->GetText(), "2 / 2");
    const int rerolls = Loop().RerollsLeft();
    ASSERT_GT(rerolls, 0);
    Tap(cards.RerollButton());
    EXPECT_EQ(Loop().RerollsLeft(), rerolls - 1);
    RunFrames(OfferGraceFrames);
    // The reroll dealt new cards within the same step, so one more selection ends the choosing.
    Tap(cards.SelectButton());
    ASSERT_FALSE(Loop().IsChoosingAugment());
    EXPECT_EQ(Loop().Modifiers()->Applied().size(), 2u);
    RunFrames(GraceFrames);

    DieReviveDieAndLapse();
    // Read before the retry, which sets the height back to 0.
    const int height = Loop().Height();
    EXPECT_EQ(ResultText("row-value/2"), "2장");
    ExpectStored(StoredHere(), height);

    Tap(Ui().Result().RetryButton());
    RunFrames(2);
    ASSERT_NE(GameLoop::Current(), nullptr);
    EXPECT_EQ(Loop().Height(), 0) << "a fresh run";
    // A second payout on leaving the result screen would show here as another height's worth of
    // coins.
    EXPECT_EQ(PlimoInventory::Current().Coins(), StartCoins - 100 + height) << "paid once";
}

// The same taps without the cards, recorded here and replayed by the game binary on its own
// data folder, whose stored progress is read back from outside.
TEST_P(ClimbUiReplayTest, TheGameReplaysTheTapsAndStoresTheSameProgress) {
    GameProcess game;
    const auto recording = game.DataDir() / "taps.jsonl";
    Start(recording, GetParam().size, Prepare);
    PauseSetMusicAndResume();
    ASSERT_TRUE(ClimbOneCup());
    RunFrames(GraceFrames);
    DieReviveDieAndLapse();
    const int height = Loop().Height();
    ExpectStored(StoredHere(), height);
    Tap(Ui().Result().RetryButton());
    RunFrames(2);
    // Taken while the engine still runs; the replay is given this number so that it covers the
    // whole recording.
    const long long frames = engine::Time::FrameCount() + 1;
    StopEngine();

    // The replay must begin from the same stored values as the recording. They are written into
    // the game's own folder once this process has let go of its engine, and closed before the game
    // starts.
    engine::Prefs::Open(game.DataDir() / engine::Prefs::kFileName);
    StoreStart();
    engine::Prefs::Close();
    // Cast to whole numbers because std::to_string of a float would give 390.000000.
    const std::string screen = std::to_string(static_cast<int>(GetParam().size.x)) + "x" +
                               std::to_string(static_cast<int>(GetParam().size.y));
    ASSERT_EQ(game.Play(frames, recording, "--seed 1234 --screen " + screen), 0);
    // Read from the files the game process left behind and held to the height reached in the
    // recording.
    ExpectStored(game.Stored(), height);
}

// The names become part of the test names, which GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ClimbUiReplayTest,
                         ::testing::Values(Screen{"Phone390x844", {390, 844}},
                                           Screen{"Tall1170x2532", {1170, 2532}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plimo::test
