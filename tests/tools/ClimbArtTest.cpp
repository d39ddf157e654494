#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace plimo::test {
namespace {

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

}  // namespace
}  // namespace plimo::test
