/*
 * Checks how the game's data tables are loaded, indexed and searched, and how rows are read from
 * JSON. GameTables keeps its state in statics, so the fixture resets it around each test and can
 * restart the engine on a temporary folder holding a database of the test's own. A text lookup
 * tries the override texts, then the database, then the caller's fallback, and an empty value
 * counts as not found at both of the first two steps. The last two tests parse rows directly and
 * need no engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/GameDatabase.h"
#include "services/GameTables.h"

namespace plimo::test {
namespace {

using engine::Prefs;

class GameTablesTest : public EngineTest {
  protected:
    void SetUp() override {
        GameTables::Reset();
        StartEngine(DefaultOptions());
    }
    void TearDown() override {
        GameTables::Reset();
        EngineTest::TearDown();
    }
    // An engine whose resources hold only this GameDatabase text (nothing when null).
    void StartWithDatabase(const char* text) {
        // The file is written before the engine starts. The stream is a temporary, so it is closed
        // and flushed at the end of this statement, and opening it again replaces the earlier
        // contents.
        if (text) std::ofstream(resources_.Path() / "GameDatabase.json") << text;
        engine::EngineOptions options = DefaultOptions();
        options.resourcesDir = resources_.Path();
        StartEngine(options);
        // Drops whatever was loaded from the previous engine's resources, so the next lookup reads
        // the new folder.
        GameTables::Reset();
    }
    // One folder for the whole test: a database written by one StartWithDatabase call is still
    // there for the next.
    TempDir resources_;
};

TEST_F(GameTablesTest, TheShippedDatabaseHasTheNormalModeAndTheRunTexts) {
    ASSERT_NE(GameTables::CurrentMode(), nullptr);
    EXPECT_EQ(GameTables::CurrentMode()->id, "normal");
    // The normal mode has a gold multiplier of 1, so amounts come back unchanged.
    EXPECT_FLOAT_EQ(GameTables::ScaleGold(10), 10);
    EXPECT_EQ(GameTables::Text("death_fall", "x"), "추락");
    EXPECT_EQ(GameTables::Text("death_unknown", "x"), "사망");
    EXPECT_EQ(GameTables::Text("death_hand", "x"), "손");
    EXPECT_EQ(GameTables::Text("death_miss", "x"), "앗, 놓쳤다!");
}

TEST_F(GameTablesTest, MissingOrBrokenAssetLeavesTablesEmptyWithOneLogLine) {
    // The null case has to come first. The folder is shared by the three rounds, so after a file
    // has been written there would be no missing file to test. The last text is valid JSON but not
    // an object.
    for (const char* text : {static_cast<const char*>(nullptr), "{ not json", "[1, 2]"}) {
        SCOPED_TRACE(text ? text : "(no file)");
        engine::LogCapture log;
        StartWithDatabase(text);
        // Stores a mode id that would normally be found, so the null mode below comes from the
        // empty table and not from an unset preference.
        Prefs::SetString(GameTables::ModePref(), "normal");
        EXPECT_TRUE(GameTables::Modes().empty());
        EXPECT_TRUE(GameTables::Augments().empty());
        EXPECT_EQ(GameTables::CurrentMode(), nullptr);
        EXPECT_EQ(GameTables::Text("death_fall", "추락"), "추락");
        EXPECT_EQ(GameTables::Text("death_fall", "추락"), "추락");
        EXPECT_FLOAT_EQ(GameTables::ScaleGold(7), 7);
        // Several lookups ran in this round, yet the failed load is logged once and not again for
        // each call.
        EXPECT_EQ(log.Count("GameDatabase"), 1);
    }
}

TEST_F(GameTablesTest, RowsAreIndexedInOrderWithLaterDuplicatesWinning) {
    // The null row and the row with an empty id are dropped, which leaves hard, hard and old.
    // Looking up "hard" finds the second of them, so 10 gold becomes 30.
    StartWithDatabase(R"({
      "defaultModeId": "hard",
      "modes": [null, {"id": "hard", "goldMul": 2}, {"id": ""}, {"id": "hard", "goldMul": 3},
                {"id": "old", "gasSpeedMul": 1.5, "gasDamageMul": "x"}],
      "texts": [{"key": "a", "value": "1"}, {"key": "a", "value": "2"}, {"key": "", "value": "z"},
                {"key": "empty", "value": ""}, 7],
      "augments": [{"id": "long_rope"}, {"id": ""}, null, {"id": "custom"}]
    })");
    ASSERT_EQ(GameTables::Modes().size(), 3u);  // duplicates stay in the list
    EXPECT_FLOAT_EQ(GameTables::CurrentMode()->goldMul, 3);
    EXPECT_FLOAT_EQ(GameTables::ScaleGold(10), 30);
    // The gas names in the JSON fill the hand fields. A value of the wrong type, such as "x",
    // leaves the field at its default of 1.
    EXPECT_FLOAT_EQ(GameTables::Modes()[2].handSpeedMul, 1.5f);
    EXPECT_FLOAT_EQ(GameTables::Modes()[2].handDamageMul, 1);
    EXPECT_EQ(GameTables::Text("a", "f"), "2");
    EXPECT_EQ(GameTables::Text("empty", "f"), "f");
    // Rows without a usable id are dropped here too. A row with an unknown id such as "custom" is
    // kept, but does not belong to the Plimo Leap set.
    ASSERT_EQ(GameTables::Augments().size(), 2u);
    EXPECT_TRUE(GameTables::Augments()[0].InPlimoLeap());
    EXPECT_FALSE(GameTables::Augments()[1].InPlimoLeap());

    GameTables::SetMode("hard");
    EXPECT_EQ(engine::Prefs::GetString(GameTables::ModePref()), "hard");
    // A stored id that no row has: no mode, and the default is not used instead.
    GameTables::SetMode("gone");
    EXPECT_EQ(GameTables::CurrentMode(), nullptr);
}

TEST_F(GameTablesTest, OverrideAndDatabaseEmptyValuesFallThrough) {
    StartWithDatabase(R"({"texts": [{"key": "k", "value": "db"}, {"key": "e", "value": ""}]})");
    // The override for "k" is empty, so the database value shows through. Both values for "e" are
    // empty, so the fallback is used. "o" exists in the override alone.
    GameTables::UseTexts(GameTables::TextMap{{"k", ""}, {"e", ""}, {"o", "over"}});
    EXPECT_EQ(GameTables::Text("k", "f"), "db");
    EXPECT_EQ(GameTables::Text("e", "f"), "f");
    EXPECT_EQ(GameTables::Text("o", "f"), "over");
    GameTables::UseTexts(GameTables::TextMap{{"k", "over"}});
    EXPECT_EQ(GameTables::Text("k", "f"), "over");
    // Passing no map removes the overrides, so "k" returns to the database value and "o" to its
    // fallback.
    GameTables::UseTexts(std::nullopt);
    EXPECT_EQ(GameTables::Text("k", "f"), "db");
    EXPECT_EQ(GameTables::Text("o", "f"), "f");
}

TEST_F(GameTablesTest, FormattedTextsUseCompositeItems) {
    EXPECT_EQ(GameTables::Text("ui_hand_count", "손 {0}", 3), "손 3");
    // Items are filled by index and not by position, so {1} takes the 2 and {0} takes the "a".
    EXPECT_EQ(GameTables::Text("ui_two", "{1}-{0}", "a", 2), "2-a");
    // A text that does not fit its arguments comes back unformatted.
    EXPECT_EQ(GameTables::Text("ui_bad", "손 {1}", 3), "손 {1}");
    // Without arguments the text is not formatted at all, so its braces stay as they are.
    EXPECT_EQ(GameTables::Text("ui_plain", "{0}"), "{0}");
}

TEST(AugmentRowTest, EffectsAndTheHand) {
    // The dereference needs FromJson to return a row, so the texts given to this helper are JSON
    // objects.
    auto row = [](const char* json) { return *AugmentRow::FromJson(nlohmann::json::parse(json)); };

    AugmentRow single = row(R"({"id": "x", "stat": "handSpeed", "amount": 0.8})");
    ASSERT_EQ(single.AllEffects().size(), 1u);
    EXPECT_FLOAT_EQ(single.AllEffects()[0].amount, 0.8f);
    EXPECT_TRUE(single.TouchesHand());

    // The list wins over the older single effect, null entries dropped.
    AugmentRow listed = row(
        R"({"id": "x", "stat": "HANDSPEED", "effects": [{"stat": "ropeLength", "amount": 1}, null]})");
    ASSERT_EQ(listed.AllEffects().size(), 1u);
    EXPECT_EQ(listed.AllEffects()[0].stat, "ropeLength");
    // The single stat names the hand, but the list has replaced it, so the check must look at the
    // effects in use.
    EXPECT_FALSE(listed.TouchesHand());

    // The stat is matched on the word "hand" anywhere in it and in any letter case.
    EXPECT_TRUE(row(R"({"effects": [{"stat": "BigHANDCap"}]})").TouchesHand());
    EXPECT_TRUE(row(R"({"id": "x"})").AllEffects().empty());
    EXPECT_EQ(AugmentRow::PlimoLeapCards().size(), 12u);
    EXPECT_TRUE(row(R"({"id": "brief_warning"})").InPlimoLeap());
    EXPECT_FALSE(row(R"({"stat": "x"})").InPlimoLeap());
}

TEST(GameDatabaseTest, DefaultsForMissingFields) {
    // An empty object is a valid database filled with defaults. A JSON value that is not an
    // object, like the string at the end, gives no database.
    auto db = GameDatabase::FromJson(nlohmann::json::object());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->defaultModeId, "normal");
    auto mode = ModeRow::FromJson(nlohmann::json::parse(R"({"id": "m", "goldMul": "lots"})"));
    EXPECT_FLOAT_EQ(mode->goldMul, 1);
    EXPECT_FLOAT_EQ(mode->monsterStatMul, 1);
    EXPECT_FALSE(GameDatabase::FromJson(nlohmann::json("text")));
}

}  // namespace
}  // namespace plimo::test
