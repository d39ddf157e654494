/*
 * Plays a run on a private copy of the baked resources in which just two of the player's cards can
 * be dealt, and checks how the card screen handles an offer with one slot empty and a card with no
 * picture. SetUp thins the card table and deletes one picture first, and only then starts the run
 * with the resource root and the game tables pointed at the copy. The tables are reset again after
 * the run, so the thinned set does not carry over into later tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "menus/PlimoPrototype.h"
#include "presentation/PlimoClimbUi.h"
#include "run/ClimbPlay.h"
#include "services/GameTables.h"
#include "ui/PlimoIdle.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;

// Two of the player's own cards: one with its picture, one whose picture is not installed.
constexpr const char* WithArt = "long_rope";
constexpr const char* WithoutArt = "wide_ring";

// The run on an install whose tables deal only those two of the player's cards.
class ClimbCardScreenTest : public ClimbPlay {
  protected:
    void SetUp() override {
        const fs::path root = resources_.Path();
        fs::copy(PLIMO_BAKED_RESOURCES, root, fs::copy_options::recursive);
        const fs::path tables = root / "GameDatabase.json";
        nlohmann::json data = nlohmann::json::parse(std::ifstream(tables));
        nlohmann::json kept = nlohmann::json::array();
        for (const nlohmann::json& card : data["augments"]) {
            const std::string id = card["id"];
            // Cards of other kinds all stay in the table; of the player's own only the two named
            // ones survive, so the first offer cannot fill its three slots.
            if (card["kind"] != "player" || id == WithArt || id == WithoutArt) kept.push_back(card);
        }
        data["augments"] = kept;
        std::ofstream(tables) << data.dump();
        fs::remove(root / "PlimoLeap/Cards" / (std::string(WithoutArt) + ".png"));

        heightGap = GameLoop::IntPair{1, 4};
        Start({}, {ScreenWidth, ScreenHeight}, [root] {
            engine::Resources::SetRoot(root);
            GameTables::Reset();
        });
    }
    void TearDown() override {
        // The run goes down first, then the tables it was reading are dropped.
        ClimbPlay::TearDown();
        GameTables::Reset();
    }
    TempDir resources_;
};

TEST_F(ClimbCardScreenTest, ATwoCardOfferHidesTheThirdAndACardWithoutArtShowsTheCreature) {
    Rope().SeatOn(CupAbove());
    ASSERT_TRUE(RunUntil([] { return Loop().IsChoosingAugment(); }, 60));
    ASSERT_EQ(Loop().Offer().size(), 2u);
    PlimoClimbUi& ui = *PlimoClimbUi::Current();
    ClimbCardScreen& cards = ui.Cards();
    const auto& choices = ui.View()->bind.augments;
    ASSERT_EQ(choices.size(), 3u);
    // Slots 0 and 1 must show and slot 2 must not, on the designed screen and in the view's bound
    // buttons alike.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards.CardButton(i)->gameObject().ActiveInHierarchy(), i < 2);
        EXPECT_EQ(choices[static_cast<size_t>(i)].button->gameObject().ActiveSelf(), i < 2);
    }
    for (int i = 0; i < 2; ++i) {
        // Which card lands in which slot is not assumed, so the expected picture is chosen by id.
        const std::string& id = Loop().Offer()[static_cast<size_t>(i)]->id;
        SCOPED_TRACE(id);
        engine::UiImage* sticker = cards.CardSticker(i);
        if (id == WithArt) {
            EXPECT_EQ(sticker->GetSprite(), ClimbCardScreen::CardArt(id));
        } else {
            EXPECT_EQ(sticker->GetSprite(), PlimoPrototype::EquippedHudPlimo());
            EXPECT_TRUE(sticker->gameObject().GetComponent<PlimoIdle>()) << "it breathes";
        }
        EXPECT_TRUE(sticker->Enabled());
    }

    // A selection of the card that is not there goes back to the first.
    cards.SelectCard(2);
    // The selection is corrected by a frame update, not expected from SelectCard itself.
    RunFrames(1);
    EXPECT_EQ(cards.SelectedCard(), 0);
}

}  // namespace
}  // namespace plimo::test
