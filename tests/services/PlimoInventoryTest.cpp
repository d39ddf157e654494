/*
 * Drives the player's coins and owned items through PlimoInventory's calls and checks both the
 * answers and the JSON text that ends up in the settings file. Each test starts the engine afresh,
 * and a restart inside a test drops the inventory in memory but keeps the file, so later reads
 * show what was really saved. The save prefix is shared, static state that chooses the storage
 * key, so teardown puts it back for the next test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "EngineFixture.h"
#include "SettingsFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/PlimoInventory.h"
#include "services/SaveSpace.h"
#include "services/ShopItem.h"

namespace plimo::test {
namespace {

using engine::Prefs;

const std::string InventoryKey = "PlimoLeap.Inventory.v1.guest";
const std::string WelcomeKey = "PlimoLeap.WelcomeCoins.v1";

ShopItem Item(std::string id, int price) {
    ShopItem item;
    item.id = std::move(id);
    item.price = price;
    return item;
}

class PlimoInventoryTest : public EngineTest {
  protected:
    void SetUp() override { Restart(); }
    // A new start of the game on the same settings file.
    void Restart() {
        // The engine comes up first and the inventory is dropped after it, so the next Inv() call
        // loads its record from the settings of the new start.
        StartEngine(DefaultOptions());
        PlimoInventory::Reset();
    }
    void TearDown() override {
        SaveSpace::SetPrefix(SaveSpace::PlimoLeap);
        EngineTest::TearDown();
    }
    // Fetched anew at each use instead of kept as a reference, because a restart or a prefix
    // change in between can put another record behind it.
    static PlimoInventory& Inv() { return PlimoInventory::Current(); }
    // What another process finds in the settings file.
    std::string StoredRecord() const {
        // Reads the file itself, past the values Prefs holds in memory. The map's operator[]
        // yields an empty string for an absent key, so a record that was not saved shows up as a
        // failed comparison.
        return SettingsFile::Read(DataDir() / Prefs::kFileName)[InventoryKey];
    }
};

TEST_F(PlimoInventoryTest, TheRecordIsCompactJsonInItsFieldOrderAndSurvivesARestart) {
    Inv().AddCoins(1200);
    const ShopItem ribbon = Item("plimo_ribbon", 500);
    const ShopItem star = Item("plimo_star", 300);
    ASSERT_TRUE(Inv().Buy(&ribbon));
    ASSERT_TRUE(Inv().Buy(&star));
    ASSERT_TRUE(Inv().Equip(ShopCategory::Character, "plimo_star"));
    ASSERT_TRUE(Inv().Equip(ShopCategory::Effect, "plimo_ribbon"));
    // 1200 coins less 500 and 300 leave 400. The owned list keeps the order of purchase, and the
    // rope slot that was not filled is written as an empty string.
    const std::string expected =
        R"({"coins":400,"owned":["plimo_ribbon","plimo_star"],"character":"plimo_star",)"
        R"("rope":"","effect":"plimo_ribbon"})";
    EXPECT_EQ(StoredRecord(), expected) << "saved at once, in the field order";
    // A copy, since the inventory it comes from is dropped by the restart below.
    const PlimoInventory::Data before = Inv().Record();

    Restart();
    EXPECT_EQ(Inv().Record(), before);
    EXPECT_EQ(Inv().Coins(), 400);
    EXPECT_EQ(Inv().Equipped(ShopCategory::Character), "plimo_star");
    EXPECT_EQ(StoredRecord(), expected) << "reading writes nothing";
}

TEST_F(PlimoInventoryTest, CoinsNeverGoBelowZeroOrPastTheTopOfAnInt) {
    // Stored before the first Inv() call, so the negative balance passes through loading, which
    // raises it to 0.
    Prefs::SetString(InventoryKey, R"({"coins":-50,"owned":[]})");
    EXPECT_EQ(Inv().Coins(), 0);
    EXPECT_FALSE(Inv().SpendCoins(1));
    Inv().AddCoins(10);
    EXPECT_EQ(Inv().Coins(), 10);
    // Zero and negative amounts change nothing in either direction; otherwise spending -3 would
    // add 3 coins.
    Inv().AddCoins(0);
    Inv().AddCoins(-5);
    EXPECT_FALSE(Inv().SpendCoins(0));
    EXPECT_FALSE(Inv().SpendCoins(-3));
    EXPECT_EQ(Inv().Coins(), 10);
    // Spending the exact balance is allowed and leaves 0.
    EXPECT_TRUE(Inv().SpendCoins(10));
    EXPECT_EQ(Inv().Coins(), 0);

    // The balance is 0 here, so this fills it to INT_MAX, and the next coin must stop there
    // instead of overflowing.
    Inv().AddCoins(INT_MAX);
    Inv().AddCoins(1);
    EXPECT_EQ(Inv().Coins(), INT_MAX);
}

TEST_F(PlimoInventoryTest, BuyingAndEquippingFollowOwnership) {
    Inv().AddCoins(100);
    const ShopItem dear = Item("dear", 150);
    // A negative price counts as 0: the balance stays at 100 and does not grow to 120.
    const ShopItem free = Item("free", -20);
    // An empty id is refused even at price 0, since an empty id means "nothing" in the equip
    // slots.
    const ShopItem nameless = Item("", 0);
    EXPECT_FALSE(Inv().Buy(&dear));
    EXPECT_FALSE(Inv().Buy(&nameless));
    EXPECT_FALSE(Inv().Buy(nullptr));
    EXPECT_TRUE(Inv().Buy(&free));
    EXPECT_FALSE(Inv().Buy(&free)) << "already owned";
    EXPECT_EQ(Inv().Coins(), 100) << "a free item costs nothing";
    EXPECT_TRUE(Inv().Owns("free"));
    EXPECT_FALSE(Inv().Owns("Free"));
    EXPECT_FALSE(Inv().Owns(""));
    EXPECT_EQ(Inv().Equipped(ShopCategory::Character), "") << "buying does not equip";

    EXPECT_FALSE(Inv().Equip(ShopCategory::Character, "dear"));
    // All is no slot of its own, so even an owned item cannot go there.
    EXPECT_FALSE(Inv().Equip(ShopCategory::All, "free"));
    EXPECT_TRUE(Inv().Equip(ShopCategory::Rope, "free"));
    EXPECT_EQ(Inv().Equipped(ShopCategory::Rope), "free");
    // Equipping the empty id takes the item off and needs no ownership.
    EXPECT_TRUE(Inv().Equip(ShopCategory::Rope, ""));
    EXPECT_EQ(Inv().Equipped(ShopCategory::Rope), "");

    Inv().ResetProgress();
    EXPECT_EQ(Inv().Record(), PlimoInventory::Data{});
    // A reset writes a full record of defaults; the key does not vanish from the file.
    EXPECT_EQ(StoredRecord(), R"({"coins":0,"owned":[],"character":"","rope":"","effect":""})");
}

TEST_F(PlimoInventoryTest, WelcomeCoinsComeOnceAndOnlyToANewPlayerUnderTheGamePrefix) {
    EXPECT_TRUE(PlimoInventory::GiveWelcomeCoins());
    EXPECT_EQ(Inv().Coins(), 3000);
    EXPECT_FALSE(PlimoInventory::GiveWelcomeCoins());
    Restart();
    EXPECT_FALSE(PlimoInventory::GiveWelcomeCoins());
    EXPECT_EQ(Inv().Coins(), 3000);
    std::map<std::string, std::string> stored = SettingsFile::Read(DataDir() / Prefs::kFileName);
    EXPECT_EQ(stored[WelcomeKey], "1");

    // A player who already had an inventory gets the mark but no coins.
    Prefs::DeleteAll();
    Prefs::SetString(InventoryKey, R"({"coins":7})");
    EXPECT_FALSE(PlimoInventory::GiveWelcomeCoins());
    EXPECT_EQ(Prefs::GetInt(WelcomeKey, 0), 1);
    Restart();

    // Clears the mark and the record together, so only the prefix can be the reason for the
    // refusal below, which also leaves no mark behind.
    Prefs::DeleteAll();
    SaveSpace::SetPrefix("Other");
    EXPECT_FALSE(PlimoInventory::GiveWelcomeCoins());
    EXPECT_FALSE(Prefs::HasKey("Other.WelcomeCoins.v1"));
}

TEST_F(PlimoInventoryTest, EachSavePrefixHasItsOwnInventory) {
    Inv().AddCoins(5);
    // No restart here: the inventory has to notice the new prefix by itself.
    SaveSpace::SetPrefix("Other");
    EXPECT_EQ(Inv().Coins(), 0);
    Inv().AddCoins(9);
    EXPECT_EQ(Prefs::GetString("Other.Inventory.v1.guest", ""),
              R"({"coins":9,"owned":[],"character":"","rope":"","effect":""})");
    SaveSpace::SetPrefix(SaveSpace::PlimoLeap);
    EXPECT_EQ(Inv().Coins(), 5);
}

TEST_F(PlimoInventoryTest, AnUnreadableRecordIsReportedAndLeftStoredUntilAChangeReplacesIt) {
    struct Case {
        const char* name;
        const char* stored;
        int coins;
        size_t owned;
        bool warns;
    };
    // Values of the wrong type cost only themselves and raise a warning. Numbers out of range,
    // absent fields and nulls are settled quietly: 99999999999 becomes INT_MAX with no log line.
    const Case cases[] = {
        {"not JSON", R"({"coins":120,"owned":["a")", 0, 0, true},
        {"not an object", R"([1,2,3])", 0, 0, true},
        {"a broken owned list keeps the coins", R"({"coins":120,"owned":"a"})", 120, 0, true},
        {"a stray element is skipped", R"({"coins":120,"owned":["a",3,"b"]})", 120, 2, true},
        {"coins of the wrong type", R"({"coins":"120","owned":["a"]})", 0, 1, true},
        {"a slot of the wrong type", R"({"coins":8,"character":5})", 8, 0, true},
        {"coins beyond an int", R"({"coins":99999999999})", INT_MAX, 0, false},
        {"missing fields", R"({})", 0, 0, false},
        {"null fields", R"({"coins":3,"owned":null,"character":null})", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Prefs::SetString(InventoryKey, c.stored);
        ASSERT_TRUE(Prefs::Save());
        // The second restart makes the load start from the saved file instead of the state that
        // the previous case left.
        Restart();
        // Has to exist before the first Inv() call, which loads the record and logs the warning.
        // Two reads follow, yet one line is expected, so the record is parsed once.
        engine::LogCapture log;
        EXPECT_EQ(Inv().Coins(), c.coins);
        EXPECT_EQ(Inv().Record().owned.size(), c.owned);
        EXPECT_EQ(log.Count("[PlimoInventory]"), c.warns ? 1 : 0);
        EXPECT_EQ(StoredRecord(), c.stored) << "loading leaves the stored text alone";
        EXPECT_FALSE(PlimoInventory::GiveWelcomeCoins()) << "a record exists: no gift";
        Inv().AddCoins(1);
        // The first change writes a readable record over the old text. The "not JSON" case goes
        // from 0 to 1; a balance at INT_MAX stays there.
        EXPECT_EQ(PlimoInventory::FromJson(StoredRecord())->coins,
                  c.coins == INT_MAX ? INT_MAX : c.coins + 1);
    }
}

}  // namespace
}  // namespace plimo::test
