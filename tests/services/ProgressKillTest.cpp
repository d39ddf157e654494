#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "KilledWriter.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/PlimoInventory.h"
#include "services/RunRecords.h"
#include "services/SaveSpace.h"
#include "services/ShopItem.h"

namespace plimo::test {
namespace {

using engine::Prefs;

// Each round pays out a finished run (2 coins and the run's record, stored together as the end
// of a run stores them), then buys one item for 1 coin. Run n is n metres high, so the best
// record tells how many payouts were stored.
constexpr int kPayout = 2;
constexpr int kPrice = 1;

TEST(ProgressKillChild, Writer) {
    const auto file = KilledWriter::ChildFile();
    if (!file) GTEST_SKIP() << "only runs as the child of the progress kill test";
    Prefs::Open(*file);
    PlimoInventory::Reset();
    const auto runs = RunRecords::Top();
    const std::chrono::sys_seconds when{std::chrono::seconds{1767000000}};
    for (int i = runs.empty() ? 1 : runs.front().height + 1;; ++i) {
        {
            Prefs::SaveGroup together;
            PlimoInventory::Current().AddCoins(kPayout);
            RunRecords::Add(i, when);
        }
        ShopItem item;
        item.id = "item" + std::to_string(i);
        item.price = kPrice;
        PlimoInventory::Current().Buy(&item);
        if (Prefs::WaitForWrites()) KilledWriter::Confirm(i);
    }
}

// Killed at any moment, the store holds the coins and the owned item of a purchase both or
// neither, and the payout and the run's record both or neither.
TEST(ProgressKillTest, APayoutAndAPurchaseAreStoredWholeOrNotAtAll) {
    TempDir dir;
    const auto file = dir.Path() / Prefs::kFileName;
    std::mt19937 rng(11);
    int lastConfirmed = 0;
    for (int round = 0; round < 40; ++round) {
        lastConfirmed = std::max(lastConfirmed,
                                 KilledWriter::RunAndKill("ProgressKillChild.Writer", file, rng));
        engine::LogCapture log;
        Prefs::Open(file);
        const bool readable = log.Count("could not be read") == 0;
        const auto runs = RunRecords::Top();
        const int payouts = runs.empty() ? 0 : runs.front().height;
        const auto data =
            PlimoInventory::FromJson(Prefs::GetString(SaveSpace::Key(PlimoInventory::KeyName)))
                .value_or(PlimoInventory::Data{});
        const int purchases = static_cast<int>(data.owned.size());
        Prefs::Close();
        ASSERT_TRUE(readable) << "round " << round;
        ASSERT_GE(payouts, lastConfirmed) << "round " << round;
        // Item n is bought after payout n.
        for (const std::string& id : data.owned)
            ASSERT_LE(std::stoi(id.substr(4)), payouts) << "round " << round << ": " << id;
        ASSERT_EQ(data.coins, payouts * kPayout - purchases * kPrice)
            << "round " << round << ": " << payouts << " payouts, " << purchases << " purchases";
    }
    EXPECT_GT(lastConfirmed, 0);
}

}  // namespace
}  // namespace plimo::test
