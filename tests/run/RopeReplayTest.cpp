#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GameProcess.h"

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
        // The highest height the run reported, 0 when none.
        int Height() const {
            int height = 0;
            const std::string mark = "[GameLoop] height ";
            for (const std::string& line : log) {
                if (size_t at = line.find(mark); at != std::string::npos) {
                    height = std::max(height, std::stoi(line.substr(at + mark.size())));
                }
            }
            return height;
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
        const std::filesystem::path logFile = game_.DataDir() / "log.txt";
        Run run;
        run.exitCode = game_.Play(frames, kReplays / replay, "--screen 390x844 --verbose", logFile);
        std::ifstream in(logFile);
        for (std::string line; std::getline(in, line);)
            run.log.push_back(line);
        run.stored = game_.Stored();
        return run;
    }

    GameProcess game_;
};

// A finger's pull, the keys alone and the gamepad's stick alone each aim into the next cup.
TEST_F(RopeReplayTest, AnAimFromTheStartCupLandsInTheNextCup) {
    for (const char* replay :
         {"catch_next_cup.jsonl", "keys_catch_next_cup.jsonl", "stick_catch_next_cup.jsonl"}) {
        SCOPED_TRACE(replay);
        const Run run = Play(replay, 240);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.Count("[RopeGun] caught by Ring_02"), 1);
        // The next cup stands more than four above the start cup.
        EXPECT_GE(run.Height(), 4);
        EXPECT_EQ(run.Count("[PlayerHealth] hit"), 0);
        EXPECT_EQ(run.Count("[RopeGun] missed"), 0);
        // The run goes on: nothing is paid out or stored yet.
        EXPECT_FALSE(run.stored.contains("PlimoLeap.BestHeight"));
    }
}

TEST_F(RopeReplayTest, AMissCostsOneHeartAndPutsTheCreatureBackOnItsCup) {
    const Run run = Play("miss_once.jsonl", 240);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[PlayerHealth] hit: -1 (2/3)"), 1);
    EXPECT_EQ(run.Count("[PlayerHealth] hit"), 1);
    EXPECT_EQ(run.Count("[RopeGun] missed; back on "), 1);
    EXPECT_EQ(run.Count("[RopeGun] caught"), 0);
    EXPECT_EQ(run.Count("[PlayerHealth] dead"), 0);
}

TEST_F(RopeReplayTest, EnoughMissesEndTheRunAndTheLapsedReviveOfferPaysOut) {
    Run run = Play("miss_until_dead.jsonl", 960);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("[RopeGun] caught by "), 1);
    EXPECT_EQ(run.Count("[RopeGun] missed; back on "), 2);
    EXPECT_EQ(run.Count("[PlayerHealth] hit: -1"), 3);
    const int height = run.Height();
    ASSERT_GE(height, 4);
    const int dead = run.Find("[PlayerHealth] dead: ");
    const int offer = run.Find("[GameLoop] game over; revive offered for 100");
    const int over = run.Find("[GameLoop] run over at height " + std::to_string(height));
    ASSERT_GE(dead, 0);
    ASSERT_GT(offer, dead);
    ASSERT_GT(over, offer);
    EXPECT_EQ(run.Count("[PlayerHealth] revived"), 0);
    // Paid out: a coin a unit of height, and the height is the new best.
    EXPECT_EQ(run.stored["PlimoLeap.BestHeight"], std::to_string(height));
    EXPECT_NE(
        run.stored["PlimoLeap.Inventory.v1.guest"].find("\"coins\":" + std::to_string(height)),
        std::string::npos);
}

}  // namespace
}  // namespace plimo::test
