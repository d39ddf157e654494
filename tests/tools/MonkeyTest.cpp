/*
 * Checks that random input is repeatable and readable by the engine, then plays it into the real
 * game. Each soak case fills a store on disk, writes a replay, and runs the game binary as a child
 * process on both. The verdict comes from the exit status, the log and the store as read back from
 * the file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SettingsFile.h"
#include "engine/Prefs.h"
#include "engine/input/InputReplay.h"
#include "monkey/MonkeyInput.h"
#include "services/PlimoInventory.h"
#include "services/RunRecords.h"
#include "services/SaveSpace.h"

namespace plimo::test {
namespace {

using monkey::MonkeyInput;

TEST(MonkeyInputTest, TheSameSeedGivesTheSameReplayAndTheGameReadsIt) {
    // The text depends on the three constructor arguments and the length alone, which is what lets
    // a failed run be repeated.
    const std::string replay = MonkeyInput(11, 1170, 2532).Replay(3000);
    EXPECT_EQ(replay, MonkeyInput(11, 1170, 2532).Replay(3000));
    EXPECT_NE(replay, MonkeyInput(12, 1170, 2532).Replay(3000));
    std::string error;
    auto parsed = engine::InputReplay::Parse(replay, error);
    ASSERT_TRUE(parsed) << error;
    // Every kind of device gets used.
    for (const char* device : {"\"mouse\"", "\"touch\"", "\"keyboard\"", "\"gamepad\""})
        EXPECT_NE(replay.find(device), std::string::npos) << device;
}

struct MonkeyCase {
    const char* scene;
    int width;
    int height;
};

// Gives, for example, "PlimoHome_1170x2532". The text is also used as a test name, where only
// letters, digits and underscores are allowed.
std::string Describe(const MonkeyCase& c) {
    return std::string(c.scene) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
}

// GoogleTest finds this by argument type and uses it to print the parameter instead of its raw
// bytes.
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << Describe(c);
}

// The game on one scene and screen, driven by a seeded monkey for a few thousand frames, on a
// store that already holds progress.
class MonkeySoakTest : public ::testing::TestWithParam<MonkeyCase> {};

constexpr long long kFrames = 2000;
constexpr int kStoredCoins = 1234;

TEST_P(MonkeySoakTest, TheGameKeepsRunningAndTheStoredProgressReadsBack) {
    const MonkeyCase& c = GetParam();
    TempDir data;
    const auto store = data.Path() / engine::Prefs::kFileName;
    const std::string inventoryKey = SaveSpace::Key(PlimoInventory::KeyName);
    engine::Prefs::Open(store);
    engine::Prefs::SetString(
        inventoryKey, PlimoInventory::ToJson({kStoredCoins, {"plimo_cap"}, "plimo_cap", "", ""}));
    // Two records separated by a semicolon, each starting with its height; 500 must still come
    // first after the run.
    engine::Prefs::SetString(RunRecords::Key(), "500|1767000000;400|1766000000");
    ASSERT_TRUE(engine::Prefs::Save());
    // The store is saved and closed before the game starts, so the child process finds it complete
    // on disk.
    engine::Prefs::Close();

    // Kept beside the test's output so that a failure can be played again with --input.
    const std::string replay = "monkey-" + Describe(c) + ".jsonl";
    {
        // The enclosing block closes the stream, so the whole replay is written out before the
        // game opens it.
        std::ofstream out(replay, std::ios::binary | std::ios::trunc);
        out << MonkeyInput(2026, c.width, c.height).Replay(kFrames);
    }
    const auto log = data.Path() / "game.log";
    // Paths are quoted for the shell, and "2>&1" follows the redirection so that both output
    // streams land in the log.
    const std::string command = std::string("'") + PLIMO_GAME_BINARY + "' --headless --scene " +
                                c.scene + " --screen " + std::to_string(c.width) + "x" +
                                std::to_string(c.height) + " --seed 2026 --frames " +
                                std::to_string(kFrames) + " --data-dir '" + data.Path().string() +
                                "' --input '" + replay + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream output;
    output << in.rdbuf();
    // std::system returns a wait status, not an exit code, so a normal exit is tested before the
    // code is taken from it.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "replay " << replay << ":\n"
                                                               << output.str();
    std::string line;
    // The str() call above only copies the text, so reading still starts at the first line.
    while (std::getline(output, line)) {
        std::string lower = line;
        // Lower case lets one search match "Error" and "ERROR" alike; taking unsigned char keeps
        // bytes above 127 valid for tolower.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_EQ(lower.find("error"), std::string::npos) << line;
        EXPECT_EQ(lower.find("exception"), std::string::npos) << line;
    }

    auto stored = SettingsFile::Read(store);
    bool complete = false;
    auto inventory = PlimoInventory::FromJson(stored[inventoryKey], &complete);
    // A parsed inventory is not enough: the complete flag must have been set as well.
    ASSERT_TRUE(inventory && complete) << stored[inventoryKey];
    // Coins may be spent in play (a revive), never below nothing.
    EXPECT_GE(inventory->coins, 0);
    EXPECT_NE(std::find(inventory->owned.begin(), inventory->owned.end(), "plimo_cap"),
              inventory->owned.end());
    // Starting at -1 means a count that was never written cannot pass as zero.
    int skipped = -1;
    auto runs = RunRecords::Parse(stored[RunRecords::Key()], &skipped);
    EXPECT_EQ(skipped, 0);
    // Play may add runs, so two is the least; it also guards the index below.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].height, 500);
}

// Generated names must be unique, so a scene may repeat, as PlimoClimb does, only with another
// screen size.
INSTANTIATE_TEST_SUITE_P(
    Scenes, MonkeySoakTest,
    ::testing::Values(MonkeyCase{"PlimoHome", 1170, 2532}, MonkeyCase{"PlimoClimb", 1170, 2532},
                      MonkeyCase{"PlimoClimb", 1080, 2400}, MonkeyCase{"PlimoClimb", 390, 844},
                      MonkeyCase{"PlimoShop", 1080, 2400}, MonkeyCase{"PlimoThemes", 390, 844},
                      MonkeyCase{"PlimoPlimos", 1170, 2532},
                      MonkeyCase{"PlimoSettings", 1080, 2400},
                      MonkeyCase{"PlimoHazardDemo", 1080, 2400},
                      MonkeyCase{"MotionShowcase", 390, 844},
                      MonkeyCase{"FigmaViewer", 1080, 2400}),
    [](const auto& info) { return Describe(info.param); });

}  // namespace
}  // namespace plimo::test
