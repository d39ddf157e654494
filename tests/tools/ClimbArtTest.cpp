#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace plimo::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = fs::path(PLIMO_SOURCE_DIR) / "resources";

json LoadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// The committed climb frames and themed art are exactly what the generator writes from the
// looks' and the cup's sources, so a change to either cannot leave stale frames behind.
TEST(ClimbArt, CommittedArtMatchesTheGenerator) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 not found";
    }
    const std::string command =
        "python3 \"" PLIMO_SOURCE_DIR "/tools/climbart/climbart.py\" --check > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The themed run swaps the plain saw's pieces for the fan's. The saw sizes its hurting circle
// and its room from the blade picture and places the cover and lines by the blade's size, so
// each fan piece must cover the same world size about the same pivot as the piece it replaces.
TEST(ClimbArt, FanPiecesMatchThePlainSawPieces) {
    const json plain = LoadJson(kResources / "PlimoLeap" / "Climb" / "PlimoTheme.json");
    ASSERT_TRUE(plain.is_object());
    const struct {
        const char* field;
        const char* fan;
    } pieces[] = {{"saw", "fan_blades"},
                  {"sawHub", "fan_hub"},
                  {"sawCover", "fan_cover"},
                  {"sawLines", "fan_lines"}};
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.fan);
        const fs::path fan = kResources / "PlimoLeap" / "Climb" / piece.fan;
        ASSERT_TRUE(fs::exists(fs::path(fan).concat(".svg")));
        const json mine = LoadJson(fs::path(fan).concat(".sprite.json"));
        const json theirs =
            LoadJson(kResources / (plain.at(piece.field).get<std::string>() + ".sprite.json"));
        ASSERT_TRUE(mine.is_object());
        ASSERT_TRUE(theirs.is_object());
        for (int axis : {0, 1}) {
            EXPECT_FLOAT_EQ(mine["px"][axis].get<float>() / mine["ppu"].get<float>(),
                            theirs["px"][axis].get<float>() / theirs["ppu"].get<float>());
            EXPECT_FLOAT_EQ(mine["pivot"][axis].get<float>(), theirs["pivot"][axis].get<float>());
        }
    }
}

}  // namespace
}  // namespace plimo::test
