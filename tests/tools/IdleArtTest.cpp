#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace plimo::test {
namespace {

// The committed idle frames are exactly what the generator writes from the creatures' stills,
// so a change to a still (or to the generator) cannot leave stale frames behind.
TEST(IdleArt, CommittedFramesMatchTheGenerator) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 not found";
    }
    const std::string command =
        "python3 \"" PLIMO_SOURCE_DIR "/tools/idleart/make_idle.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace plimo::test
