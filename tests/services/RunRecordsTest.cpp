/*
 * Checks the table of best runs, which lives in the preference store as one string of height and
 * time pairs. Tests add runs and compare the returned place, the parsed list and the raw text,
 * since each can go wrong without the others. Others put text into the store directly, to show
 * what the parser accepts and when damaged parts are finally removed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SettingsFile.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/RunRecords.h"

namespace plimo::test {
namespace {

using engine::Prefs;
using std::chrono::seconds;
using std::chrono::sys_seconds;

sys_seconds At(long long s) {
    return sys_seconds(seconds(s));
}

// Top reads the store again at each call, so text a test has just put there shows up here.
std::vector<int> Heights() {
    std::vector<int> heights;
    for (const RunRecords::Run& run : RunRecords::Top())
        heights.push_back(run.height);
    return heights;
}

class RunRecordsTest : public EngineTest {
  protected:
    void SetUp() override { StartEngine(DefaultOptions()); }
    // The raw text, not passed through the parser, so that tests can tell what is stored from what
    // is read.
    static std::string Stored() { return Prefs::GetString("PlimoLeap.TopRuns", ""); }
};

TEST_F(RunRecordsTest, TheFirstRunIsStoredAsHeightBarSeconds) {
    EXPECT_EQ(RunRecords::Add(120, At(1700000000)), 1);
    EXPECT_EQ(Stored(), "120|1700000000");
    // Saved at once, where another process can read it.
    EXPECT_EQ(SettingsFile::Read(DataDir() / Prefs::kFileName)["PlimoLeap.TopRuns"],
              "120|1700000000");
}

TEST_F(RunRecordsTest, RunsKeepRankOrderTiesGoAfterAndOnlyTenStay) {
    EXPECT_EQ(RunRecords::Add(300, At(1)), 1);
    EXPECT_EQ(RunRecords::Add(100, At(2)), 2);
    EXPECT_EQ(RunRecords::Add(200, At(3)), 2);
    EXPECT_EQ(RunRecords::Add(300, At(4)), 2) << "equal to the best goes second";
    EXPECT_EQ(Stored(), "300|1;300|4;200|3;100|2");
    EXPECT_EQ(RunRecords::Add(0), 0);
    EXPECT_EQ(RunRecords::Add(-5), 0);
    EXPECT_EQ(Heights(), (std::vector<int>{300, 300, 200, 100}));

    Prefs::DeleteAll();
    // Ten equal runs fill the table in the order they came, at seconds 100 to 109. Another 500
    // finds no place, while 501 goes on top and pushes out 109, leaving 108 last.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(RunRecords::Add(500, At(100 + i)), i + 1);
    const std::string full = Stored();
    EXPECT_EQ(RunRecords::Add(500, At(999)), 0) << "it would be eleventh";
    EXPECT_EQ(Stored(), full);
    EXPECT_EQ(RunRecords::Add(501, At(1000)), 1);
    ASSERT_EQ(RunRecords::Top().size(), 10u);
    EXPECT_EQ(RunRecords::Top().front(), (RunRecords::Run{501, At(1000)}));
    EXPECT_EQ(RunRecords::Top().back(), (RunRecords::Run{500, At(108)})) << "the last 500 dropped";
}

TEST_F(RunRecordsTest, TheMomentRoundTripsAndReadsAsLocalTime) {
    // Records hold whole seconds, so the clock is cut to seconds too before comparing.
    const sys_seconds now = std::chrono::floor<seconds>(std::chrono::system_clock::now());
    ASSERT_EQ(RunRecords::Add(42), 1);
    const RunRecords::Run run = RunRecords::Top().at(0);
    EXPECT_LE(std::chrono::abs(run.when - now), seconds(2));

    const std::time_t t = 1700000000;
    std::tm expected{};
    localtime_r(&t, &expected);
    const std::tm local = RunRecords::Run{1, At(t)}.Local();
    EXPECT_EQ(std::mktime(const_cast<std::tm*>(&local)), t);
    EXPECT_EQ(local.tm_hour, expected.tm_hour);
    EXPECT_EQ(local.tm_mday, expected.tm_mday);

    // Both ends of the accepted range and a moment before 1970 must survive being written and
    // read.
    for (long long s :
         {0LL, -86400LL, 1700000000LL, RunRecords::LatestSeconds, RunRecords::EarliestSeconds}) {
        std::vector<RunRecords::Run> runs = {{7, At(s)}};
        EXPECT_EQ(RunRecords::Parse(RunRecords::Format(runs)), runs) << s;
    }
}

TEST_F(RunRecordsTest, BrokenPartsAreSkippedAndDropOutOnTheNextAdd) {
    struct Case {
        const char* stored;
        std::vector<int> heights;
    };
    // A bad part costs only itself: a third field, text for a number, a space before one, a height
    // just over the 32-bit int range, or a moment out of range. A negative height is read, though
    // Add refuses it. Of twelve good parts the first ten are kept.
    const Case cases[] = {
        {"", {}},
        {"300|5;nonsense;200|6", {300, 200}},
        {"300|5;;200|6;", {300, 200}},
        {"300|5|9;200|6", {200}},
        {"x|5;200|y;100|7", {100}},
        {"2147483648|5;100|7", {100}},
        {"100|253402300800;90|-62135596801;80|7", {80}},
        {"100| 7;80|7", {80}},
        {"-20|7", {-20}},
        {"12|1;11|1;10|1;9|1;8|1;7|1;6|1;5|1;4|1;3|1;2|1;1|1", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetString("PlimoLeap.TopRuns", c.stored);
        EXPECT_EQ(Heights(), c.heights);
        EXPECT_EQ(Stored(), c.stored) << "reading changes nothing";
    }
    Prefs::SetString("PlimoLeap.TopRuns", "300|5;nonsense;200|6");
    // Only the first Add meets the bad part. It writes back the three good runs, so the second has
    // nothing to report.
    engine::LogCapture log;
    EXPECT_EQ(RunRecords::Add(1000, At(1)), 1);
    EXPECT_EQ(RunRecords::Add(1, At(1)), 4) << "a run that places rewrites what it read";
    EXPECT_EQ(Stored(), "1000|1;300|5;200|6;1|1");
    EXPECT_EQ(log.Count("[RunRecords] 1 unreadable"), 1) << "the loss is reported once";

    RunRecords::Clear();
    EXPECT_FALSE(Prefs::HasKey("PlimoLeap.TopRuns"));
}

}  // namespace
}  // namespace plimo::test
