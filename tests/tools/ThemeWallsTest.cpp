#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace plimo::test {
namespace {

// The committed theme walls are what their generator makes, so a change to it cannot leave the
// themed walls behind.
TEST(ThemeWalls, CommittedWallsMatchTheGenerator) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 not found";
    }
    const std::string command =
        "python3 \"" PLIMO_SOURCE_DIR "/tools/themewalls/make_walls.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace plimo::test
