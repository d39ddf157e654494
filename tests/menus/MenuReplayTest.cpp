#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "SettingsFile.h"
#include "engine/Prefs.h"
#include "run/GameProcess.h"
#include "services/PlimoInventory.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;

const fs::path kTour = fs::path(PLIMO_SOURCE_DIR) / "tests/menus/replays/menu_tour.jsonl";

// The tour's taps, written for 390 x 844, at `scale` times the size (the page scales evenly on a
// screen of the same shape).
fs::path ScaledTour(const fs::path& folder, int scale) {
    std::ifstream in(kTour);
    std::ostringstream out;
    static const std::regex point(R"("x": (\d+), "y": (\d+))");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, point)) {
            line = m.prefix().str() + "\"x\": " + std::to_string(std::stoi(m[1]) * scale) +
                   ", \"y\": " + std::to_string(std::stoi(m[2]) * scale) + m.suffix().str();
        }
        out << line << "\n";
    }
    const fs::path file = folder / ("tour_x" + std::to_string(scale) + ".jsonl");
    std::ofstream(file) << out.str();
    return file;
}

// A data folder whose store already holds this many coins and the welcome gift's mark.
void StoreCoins(const fs::path& dataDir, int coins) {
    engine::Prefs::Open(dataDir / engine::Prefs::kFileName);
    PlimoInventory::Data data;
    data.coins = coins;
    engine::Prefs::SetString(std::string("PlimoLeap.") + PlimoInventory::KeyName,
                             PlimoInventory::ToJson(data));
    engine::Prefs::SetInt(std::string("PlimoLeap.") + PlimoInventory::WelcomeKeyName, 1);
    engine::Prefs::Save();
    engine::Prefs::Close();
}

// The game binary from its home page, headless, with 5,000 coins already stored, touring the
// menus by taps alone; what it stored is read back with the game's own store format.
class MenuReplayTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { StoreCoins(game_.DataDir(), 5000); }

    std::string Play(int frames) {
        const int scale = GetParam();
        const fs::path logFile = game_.DataDir() / "log.txt";
        const std::string screen = std::to_string(390 * scale) + "x" + std::to_string(844 * scale);
        EXPECT_EQ(game_.Play(frames, ScaledTour(game_.DataDir(), scale),
                             "--scene PlimoHome --screen " + screen + " --verbose", logFile),
                  0);
        std::ifstream in(logFile);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    GameProcess game_;
};

TEST_P(MenuReplayTest, TheTourBuysAppliesSetsAndClimbsInTheAppliedLook) {
    const std::string log = Play(520);
    const auto stored = game_.Stored();
    EXPECT_EQ(stored.at("PlimoLeap.Theme"), "1");
    const auto inventory =
        PlimoInventory::FromJson(stored.at(std::string("PlimoLeap.") + PlimoInventory::KeyName));
    ASSERT_TRUE(inventory);
    // 600 for the choco theme, 500 and 800 for two creatures.
    EXPECT_EQ(inventory->coins, 5000 - 600 - 500 - 800);
    EXPECT_EQ(inventory->owned,
              (std::vector<std::string>{"theme_choco", "plimo_ribbon", "plimo_headphone"}));
    EXPECT_EQ(inventory->character, "plimo_ribbon") << "the headphones came off on the page";
    EXPECT_EQ(std::stof(stored.at("PlimoLeap.Settings.Music")), 0.25f);
    EXPECT_EQ(std::stof(stored.at("PlimoLeap.Settings.Effects")), 0.75f);
    EXPECT_EQ(stored.at("PlimoLeap.Settings.Vibration"), "0");
    EXPECT_EQ(stored.at("PlimoLeap.Settings.AimDots"), "0");
    EXPECT_EQ(stored.at("PlimoLeap.Language"), "ko") << "English, then back";
    EXPECT_NE(log.find("[PlimoClimb] backdrop PlimoLeap/Climb/Themes/choco/wall"),
              std::string::npos);
    EXPECT_NE(log.find("[PlimoRunCosmetics] wearing plimo_ribbon"), std::string::npos);
    EXPECT_NE(log.find("scene 'PlimoHome'"), std::string::npos) << "back home from the run";
}

TEST_P(MenuReplayTest, TheLanguageListSwitchesToEnglish) {
    // Stopped right after the English row's tap, before Korean is picked again.
    Play(330);
    EXPECT_EQ(game_.Stored().at("PlimoLeap.Language"), "en");
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuReplayTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

// The same tour in a real window on a virtual display, its clicks posted to the window's event
// queue and read back from it as a player's would be.
TEST(MenuWindowTest, TheTourPlaysThroughARealWindow) {
    if (std::system("xvfb-run -a true > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no virtual display: xvfb-run cannot start one here";
    }
    TempDir data;
    StoreCoins(data.Path(), 5000);
    const fs::path log = data.Path() / "log.txt";
    const std::string command = std::string("xvfb-run -a -s '-screen 0 1024x1024x24' '") +
                                PLIMO_GAME_BINARY +
                                "' --scene PlimoHome --screen 390x844 --window-scale 1 "
                                "--frames 520 --verbose --data-dir '" +
                                data.Path().string() + "' --input-window '" + kTour.string() +
                                "' > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto stored = SettingsFile::Read(data.Path() / engine::Prefs::kFileName);
    EXPECT_EQ(stored.at("PlimoLeap.Theme"), "1");
    const auto inventory =
        PlimoInventory::FromJson(stored.at(std::string("PlimoLeap.") + PlimoInventory::KeyName));
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->coins, 5000 - 600 - 500 - 800);
    EXPECT_EQ(inventory->character, "plimo_ribbon");
    EXPECT_EQ(stored.at("PlimoLeap.Settings.AimDots"), "0");
    std::ifstream in(log);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("backdrop PlimoLeap/Climb/Themes/choco/wall"), std::string::npos);
}

}  // namespace
}  // namespace plimo::test
