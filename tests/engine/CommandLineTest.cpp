/*
 * Checks how the game reads its command line, at two levels. The table tests hand argument lists
 * straight to the parser and compare the start of the error text, with an empty expectation
 * meaning that the arguments are accepted. The middle test starts the real game binary through the
 * shell instead, because the exit status and the text on stderr exist only for a whole process.
 * Folders come from a fresh temporary directory, so a path inside it that no test creates is known
 * to be absent.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"

namespace plimo::test {
namespace {

using engine::CommandLine;

CommandLine::Result Parse(std::vector<std::string> args) {
    // The program name goes in first, as argv[0], and before any pointer is taken: inserting moves
    // the strings, so pointers collected earlier would dangle.
    args.insert(args.begin(), "plimoleap");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    // The pointers borrow from args, which is a by-value parameter and so lives until this call
    // has returned.
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ScreenSizesAreBoundedAndOutputFoldersMustExist) {
    TempDir dir;
    const std::string here = dir.Path().string();
    const std::string gone = (dir.Path() / "missing").string();
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a prefix; empty: accepted
    };
    // 4096 is the last accepted size and 4097 the first refused, even when the other side is
    // small. A bare "a.png" names no folder, so there is none to be missing. The folder is the
    // parent of a file path for --screenshot, but the path itself for --screenshot-every.
    const Case cases[] = {
        {{"--screen", "1170x2532"}, ""},
        {{"--screen", "4096x4096"}, ""},
        {{"--screen", "4097x100"}, "--screen needs WxH, each from 1 to 4096"},
        {{"--screen", "100000x100000"}, "--screen needs WxH, each from 1 to 4096"},
        {{"--screen", "20000x20000"}, "--screen needs WxH"},
        {{"--screenshot", here + "/a.png"}, ""},
        {{"--screenshot", "a.png"}, ""},
        {{"--screenshot", gone + "/a.png"}, "--screenshot: the folder " + gone + " does not exist"},
        {{"--screenshot-every", "5", gone}, "--screenshot-every: the folder " + gone},
        {{"--screenshot-every", "5", here}, ""},
        {{"--audio-out", gone + "/x.wav"}, "--audio-out: the folder " + gone},
        {{"--record", gone + "/r.jsonl"}, "--record: the folder " + gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        CommandLine::Result r = Parse(c.args);
        // An empty prefix would match any text, so accepted cases need this exact comparison;
        // otherwise an unexpected error would pass.
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "");
        } else {
            // Searching backwards from position 0 can match only at the start, so 0 means that the
            // error begins with the prefix.
            EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        }
    }
    EXPECT_NE(std::string(CommandLine::Usage()).find("each 1 to 4096"), std::string::npos);
}

TEST(CommandLineTest, AnOutputThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    // A folder where the file should go: the folder exists, the write still fails.
    const std::filesystem::path taken = dir.Path() / "taken.png";
    std::filesystem::create_directory(taken);
    const std::filesystem::path log = dir.Path() / "stderr.txt";
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    // Two kinds of failure are told apart by status: 2 for arguments refused up front, and
    // kOutputFailedExitCode for a run whose output could not be written.
    const Case cases[] = {
        {"--screenshot '" + taken.string() + "'", engine::kOutputFailedExitCode,
         "cannot write " + taken.string()},
        {"--audio-out '" + taken.string() + "'", engine::kOutputFailedExitCode,
         "audio: cannot write"},
        {"--screenshot '" + (dir.Path() / "no" / "a.png").string() + "'", 2,
         "--screenshot: the folder"},
        {"--screen 100000x100000", 2, "--screen needs WxH"},
        {"--data-dir ''", 2, "--data-dir needs a path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The case's arguments come after the common ones, so the last case passes --data-dir
        // twice and its empty second value must still be refused. Paths are in single quotes to
        // reach the game as one argument. The redirection truncates the log, so a case reads its
        // own messages and not those of the case before.
        std::string command = std::string("'") + PLIMO_GAME_BINARY +
                              "' --headless --frames 3 --data-dir '" + dir.Path().string() + "' " +
                              c.args + " 2> '" + log.string() + "' > /dev/null";
        int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code. WEXITSTATUS has a meaning only after
        // a normal exit, so a crash by signal must stop the test here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.message), std::string::npos) << text.str();
    }
}

// Every option's value may follow an "=" instead; an empty path and a safe area that leaves
// nothing of a known screen are refused before the run.
TEST(CommandLineTest, ValuesAfterAnEqualsSignEmptyPathsAndOversizedSafeAreas) {
    TempDir dir;
    const std::string here = dir.Path().string();
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a prefix; empty: accepted
    };
    // Insets 1 and 3 share the width, 2 and 4 the height. On 390x844, 500 + 344 = 844 leaves no
    // row and is refused, while 499 + 344 = 843 leaves one and passes; 200 + 190 = 390 uses up the
    // width. That case names the safe area before the screen, so the check has to wait until both
    // options are read.
    const Case cases[] = {
        {{"--safe-area=0,44,0,34"}, ""},
        {{"--frames=5", "--screen=390x844", "--screenshot-every=5", here}, ""},
        {{"--data-dir", ""}, "--data-dir needs a path, not an empty value"},
        {{"--data-dir="}, "--data-dir needs a path"},
        {{"--resources", ""}, "--resources needs a path"},
        {{"--screenshot="}, "--screenshot needs a path"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames=x"}, "--frames needs a count"},
        {{"--screen", "390x844", "--safe-area", "0,500,0,344"},
         "--safe-area 0,500,0,344 leaves nothing of the 390x844 screen"},
        {{"--safe-area", "200,0,190,0", "--screen", "390x844"}, "--safe-area 200,0,190,0"},
        {{"--screen", "390x844", "--safe-area", "0,499,0,344"}, ""},
        {{"--headless", "--safe-area", "1170,0,0,0"}, "--safe-area 1170,0,0,0 leaves nothing"},
        // A window's size is its own until it opens.
        {{"--safe-area", "5000,0,0,0"}, ""},
    };
    for (const Case& c : cases) {
        // The whole list labels a failure here, since the last argument may be an empty string.
        std::string joined;
        for (const std::string& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        CommandLine::Result r = Parse(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "");
        } else {
            EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        }
    }
    const CommandLine::Result inset = Parse({"--safe-area=1,44,2,34", "--frames=7"});
    ASSERT_TRUE(inset.options.safeAreaInsets.has_value());
    EXPECT_EQ(*inset.options.safeAreaInsets, (std::array<int, 4>{1, 44, 2, 34}));
    EXPECT_EQ(inset.options.frames, 7);
}

}  // namespace
}  // namespace plimo::test
