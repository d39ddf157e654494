#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SettingsFile.h"
#include "engine/Prefs.h"

namespace plimo::test {
namespace {

const std::filesystem::path kReplays =
    std::filesystem::path(PLIMO_SOURCE_DIR) / "tests/run/replays";

// The game binary playing a replay headless on a phone-sized screen; its log (the rope, the
// health and the run report what happens to them) and its stored settings are read afterwards.
class RopeReplayTest : public ::testing::Test {
  protected:
    struct Run {
        int exitCode = -1;
        std::vector<std::string> log;
        std::map<std::string, std::string> stored;

        int Count(const std::string& fragment) const {
            int n = 0;
            for (const std::string& line : log)
                n += line.find(fragment) != std::string::npos;
            return n;
        }
        // Index of the first line holding the fragment, or -1.
        int Find(const std::string& fragment) const {
            for (size_t i = 0; i < log.size(); ++i) {
                if (log[i].find(fragment) != std::string::npos) return static_cast<int>(i);
            }
            return -1;
        }
    };

    Run Play(const char* replay, int frames) const {
        const std::filesystem::path logFile = data_.Path() / "log.txt";
        const std::string command =
            std::string("'") + PLIMO_GAME_BINARY +
            "' --headless --scene PlimoClimb --screen 390x844 --verbose --frames " +
            std::to_string(frames) + " --data-dir '" + data_.Path().string() + "' --input '" +
            (kReplays / replay).string() + "' > '" + logFile.string() + "' 2>&1";
        Run run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(logFile);
        for (std::string line; std::getline(in, line);)
            run.log.push_back(line);
        run.stored = SettingsFile::Read(data_.Path() / engine::Prefs::kFileName);
        return run;
    }

    TempDir data_;
};

TEST_F(RopeReplayTest, ADragFromTheStartCupLandsInTheNextCup) {
    const Run run = Play("catch_next_cup.jsonl", 240);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[RopeGun] caught by Ring_1"), 1);
    EXPECT_EQ(run.Count("[GameLoop] height 4"), 1);
    EXPECT_EQ(run.Count("[PlayerHealth] hit"), 0);
    EXPECT_EQ(run.Count("[RopeGun] missed"), 0);
    // The run goes on: nothing is paid out or stored yet.
    EXPECT_FALSE(run.stored.contains("PlimoLeap.BestHeight"));
}

TEST_F(RopeReplayTest, AMissCostsOneHeartAndPutsTheCreatureBackOnItsCup) {
    const Run run = Play("miss_once.jsonl", 240);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[PlayerHealth] hit: -1 (2/3)"), 1);
    EXPECT_EQ(run.Count("[PlayerHealth] hit"), 1);
    EXPECT_EQ(run.Count("[RopeGun] missed; back on Ring_0"), 1);
    EXPECT_EQ(run.Count("[RopeGun] caught"), 0);
    EXPECT_EQ(run.Count("[PlayerHealth] dead"), 0);
}

TEST_F(RopeReplayTest, EnoughMissesEndTheRunAndTheLapsedReviveOfferPaysOut) {
    const Run run = Play("miss_until_dead.jsonl", 960);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[RopeGun] caught by Ring_1"), 1);
    EXPECT_EQ(run.Count("[RopeGun] missed; back on Ring_1"), 2);
    EXPECT_EQ(run.Count("[PlayerHealth] hit: -1"), 3);
    const int dead = run.Find("[PlayerHealth] dead: ");
    const int offer = run.Find("[GameLoop] game over; revive offered for 100");
    const int over = run.Find("[GameLoop] run over at height 4");
    ASSERT_GE(dead, 0);
    ASSERT_GT(offer, dead);
    ASSERT_GT(over, offer);
    EXPECT_EQ(run.Count("[PlayerHealth] revived"), 0);
    EXPECT_EQ(run.stored.at("PlimoLeap.BestHeight"), "4");
}

}  // namespace
}  // namespace plimo::test
