/*
 * Checks that input can be recorded to a text file and replayed from it, and that faulty files are
 * refused with a message naming the line. Run() starts an engine with the given options, steps it
 * frame by frame and collects one InputSnapshot for each. The round trip calls it twice, first
 * with random events and recording, then with the recorded file as the sole source of input, and
 * compares the two lists. Files written by hand go through the same replay option, while malformed
 * text is passed straight to InputReplay::Parse() or to the game binary.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/SeededRandom.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputReplay.h"

namespace plimo::test {
namespace {

using engine::Input;
using engine::InputDevices;
using engine::InputEvent;
using engine::InputReplay;
using engine::InputSnapshot;
using engine::Key;
using engine::Vec2;

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before anyone opens it.
    std::ofstream(file) << text;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A random mix of every kind of event, a few per frame, some frames without any.
std::vector<InputEvent> RandomEvents(engine::SeededRandom& r) {
    std::vector<InputEvent> events;
    // Zero and negative counts skip the loop, which gives the frames without events that the line
    // count in the round trip test relies on.
    int count = r.Next(-2, 6);
    for (int i = 0; i < count; ++i) {
        // The braces here and in the events below fix the order of evaluation from left to right.
        // As function arguments, the draws could happen in a different order on another compiler
        // and the same seed would give other events.
        Vec2 p{r.NextFloatInclusive() * 1170, r.NextFloatInclusive() * 2532};
        // With so few finger ids, events often meet the same finger: a second down, a move of a
        // finger that is not down, or a lift without a press. The recording has to reproduce those
        // as well.
        int finger = r.Next(1, 4);
        switch (r.Next(10)) {
            case 0:
                events.push_back(
                    engine::KeyEvent{static_cast<Key>(r.Next(engine::kKeyCount)), r.Next(2) == 0});
                break;
            case 1:
                events.push_back(engine::MouseMoveEvent{p});
                break;
            case 2:
                events.push_back(engine::MouseButtonEvent{r.Next(2) == 0});
                break;
            case 3:
                // Maps 0 to 1 onto -1 to 1; a draw of 0.25, for example, becomes -0.5.
                events.push_back(engine::MouseWheelEvent{r.NextFloatInclusive() * 2 - 1});
                break;
            case 4:
                events.push_back(engine::TouchEvent{finger, engine::TouchAction::Down, p});
                break;
            case 5:
                events.push_back(engine::TouchEvent{finger, engine::TouchAction::Move, p});
                break;
            case 6:
                // The position is optional for a lift or cancel, so both forms go through the
                // recording.
                events.push_back(engine::TouchEvent{
                    finger, r.Next(3) == 0 ? engine::TouchAction::Cancel : engine::TouchAction::Up,
                    r.Next(2) == 0 ? std::optional<Vec2>(p) : std::nullopt});
                break;
            case 7:
                events.push_back(engine::GamepadButtonEvent{
                    static_cast<engine::GamepadButton>(r.Next(engine::kGamepadButtonCount)),
                    r.Next(2) == 0});
                break;
            case 8:
                events.push_back(engine::GamepadStickEvent{
                    static_cast<engine::GamepadStick>(r.Next(2)),
                    Vec2{r.NextFloatInclusive() * 2 - 1, r.NextFloatInclusive() * 2 - 1}});
                break;
            default:
                events.push_back(engine::PresenceEvent{static_cast<engine::InputDevice>(r.Next(4)),
                                                       r.Next(4) != 0});
                break;
        }
    }
    return events;
}

class InputReplayTest : public EngineTest {
  protected:
    // Element i of the result is the state after frame i + 1. Without a random source nothing is
    // injected, and input can come only from the options, such as a replay file.
    std::vector<InputSnapshot> Run(engine::EngineOptions options, int frames,
                                   engine::SeededRandom* inject = nullptr) {
        StartEngine(options);
        LoadScene([] {});
        std::vector<InputSnapshot> seen;
        for (int i = 0; i < frames; ++i) {
            // Injected before the frame runs, so the events belong to the snapshot taken right
            // after it.
            if (inject) InputDevices::Get()->Inject(RandomEvents(*inject));
            RunFrames(1);
            seen.push_back(Input::Snapshot());
        }
        // The engine that records is stopped before the caller reads the file or starts another
        // engine to replay it.
        StopEngine();
        return seen;
    }

    TempDir files_;
};

TEST_F(InputReplayTest, ARecordingReplaysToTheSameSnapshots) {
    const int kFrames = 400;
    engine::EngineOptions record = DefaultOptions();
    record.inputRecord = files_.Path() / "take.jsonl";
    // A fixed seed makes a failure repeatable, since each run of the test gets the same events.
    engine::SeededRandom script(77);
    std::vector<InputSnapshot> live = Run(record, kFrames, &script);

    engine::EngineOptions replay = DefaultOptions();
    replay.inputReplay = record.inputRecord;
    std::vector<InputSnapshot> replayed = Run(replay, kFrames);

    // Has to stop the test on a mismatch, because the loop below indexes both lists.
    ASSERT_EQ(replayed.size(), live.size());
    for (int i = 0; i < kFrames; ++i)
        ASSERT_TRUE(replayed[i] == live[i]) << "frame " << i + 1;
    // Frames without events leave no line.
    std::string text = ReadFile(record.inputRecord);
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), kFrames);
}

// Covers what the file format allows: comments, blank lines, frames left out, a key given as a
// single name or as a list, key names in either case, and a mouse entry without a position.
TEST_F(InputReplayTest, AHandWrittenDragPlaysFrameByFrame) {
    WriteFile(files_.Path() / "drag.jsonl",
              "# press, drag in two steps, let go\n"
              "{\"frame\": 2, \"mouse\": {\"x\": 585, \"y\": 600, \"down\": true}}\n"
              "{\"frame\": 3, \"mouse\": {\"x\": 585, \"y\": 500}}\n"
              "\n"
              "{\"frame\": 5, \"mouse\": {\"x\": 585, \"y\": 400}, \"keyboard\": {\"down\": "
              "\"Space\", \"up\": [\"space\"]}}\n"
              "{\"frame\": 6, \"mouse\": {\"down\": false}}\n");
    engine::EngineOptions options = DefaultOptions();
    options.inputReplay = files_.Path() / "drag.jsonl";
    std::vector<InputSnapshot> s = Run(options, 6);

    // The first line of the file is for frame 2, so in frame 1 the mouse has not shown up yet. The
    // index into s is one less than the frame number.
    EXPECT_FALSE(s[0].mouse.Present());
    EXPECT_TRUE(s[1].mouse.Present() && s[1].mouse.LeftWentDown() && s[1].mouse.LeftHeld());
    EXPECT_EQ(s[1].mouse.Position(), (Vec2{585, 600}));
    EXPECT_EQ(s[2].mouse.Position(), (Vec2{585, 500}));
    // Frame 4 has no line: the state carries over, without edges.
    EXPECT_TRUE(s[3].mouse.LeftHeld());
    EXPECT_FALSE(s[3].mouse.LeftWentDown());
    EXPECT_EQ(s[3].mouse.Position(), (Vec2{585, 500}));
    // Down and up of the same key on one line give both edges in that frame, just like a quick
    // tap.
    EXPECT_TRUE(s[4].keyboard.WentDown(Key::Space) && s[4].keyboard.WentUp(Key::Space));
    EXPECT_TRUE(s[5].mouse.LeftWentUp());
    EXPECT_FALSE(s[5].mouse.LeftHeld());
}

TEST_F(InputReplayTest, MalformedLinesAreNamed) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"{\"frame\": 1}\n{\"frame\": 2, \"mouse\": {\"x\": 1,}}", "line 2: not a JSON object"},
        {"[1, 2]", "line 1: not a JSON object"},
        {"{\"mouse\": {\"down\": true}}", "line 1: \"frame\" is missing"},
        {"{\"frame\": -1}", "line 1: \"frame\" must be a whole number"},
        {"# comment\n\n{\"frame\": 5}\n{\"frame\": 4}", "line 4: frame 4 comes after frame 5"},
        {"{\"frame\": 1, \"keyboard\": {\"down\": [\"Spase\"]}}", "line 1: unknown key \"Spase\""},
        {"{\"frame\": 1, \"mose\": {}}", "line 1: unknown field \"mose\""},
        {"{\"frame\": 1, \"mouse\": {\"x\": 3}}", "line 1: \"mouse\" needs both \"x\" and \"y\""},
        {"{\"frame\": 1, \"mouse\": {\"down\": 1}}",
         "line 1: mouse \"down\" must be true or false"},
        {"{\"frame\": 1, \"touch\": {\"x\": 1, \"y\": 2, \"down\": true}}",
         "line 1: \"touch\" needs an \"id\""},
        {"{\"frame\": 1, \"touch\": {\"id\": 1, \"down\": true}}",
         "line 1: a touch going down needs \"x\" and \"y\""},
        {"{\"frame\": 1, \"gamepad\": {\"leftStick\": [1]}}",
         "line 1: \"leftStick\" must be [x, y]"},
        {"{\"frame\": 1, \"gamepad\": {\"down\": \"north\"}}",
         "line 1: unknown gamepad button \"north\""},
        // Coordinates no pointer can have, and sticks and wheels out of their range.
        {"{\"frame\": 1, \"mouse\": {\"x\": 3e38, \"y\": 10}}", "line 1: \"x\" must lie within"},
        {"{\"frame\": 1, \"touch\": {\"id\": 1, \"x\": 5, \"y\": -1e9, \"down\": true}}",
         "line 1: \"y\" must lie within"},
        {"{\"frame\": 1, \"mouse\": {\"x\": 1e999, \"y\": 10}}",
         "line 1: \"1e999\" is not a valid number"},
        {"{\"frame\": 1, \"mouse\": {\"x\": NaN, \"y\": 10}}",
         "line 1: \"NaN\" is not a valid number"},
        {"{\"frame\": 1, \"touch\": {\"id\": 1, \"x\": 5, \"y\": -Infinity, \"down\": true}}",
         "line 1: \"-Infinity\" is not a valid number"},
        {"{\"frame\": 1, \"mouse\": {\"x\": nan, \"y\": 10}}",
         "line 1: \"nan\" is not a valid number"},
        {"{\"frame\": 1, \"gamepad\": {\"leftStick\": [0, 2]}}",
         "line 1: leftStick must lie within -1 and 1"},
        {"{\"frame\": 1, \"mouse\": {\"wheel\": 1e30}}", "line 1: mouse \"wheel\" must lie within"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputReplay::Parse(c.text, error)) << c.text;
        // rfind() with position 0 looks at the start of the string only, so this tests for a
        // prefix. The table can therefore leave out the end of a message, such as the limits after
        // "must lie within".
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " -> " << error;
    }
}

// The name comes from the file and may be of any length, so the message must not grow with it.
TEST_F(InputReplayTest, AnErrorQuotesOnlyAShortPrefixOfAHugeName) {
    const std::string huge(5 * 1024 * 1024, 'k');
    // A cut never splits a UTF-8 sequence: 39 ASCII bytes, then a three-byte syllable.
    const std::string korean = std::string(39, 'a') + "\xEA\xB0\x80\xEA\xB0\x80";
    for (const std::string& name : {huge, korean}) {
        std::string error;
        ASSERT_FALSE(InputReplay::Parse("{\"frame\": 1, \"" + name + "\": {}}", error));
        // Both names are compared over 39 bytes, the part that has to appear whichever way the cut
        // falls. In the second name the first syllable takes bytes 40 to 42, so a cut after byte
        // 40 or 41 would split it.
        EXPECT_EQ(error.rfind("line 1: unknown field \"" + name.substr(0, 39), 0), 0u);
        EXPECT_LT(error.size(), 120u);
        // The dots stand inside the closing quote and show that the name goes on.
        EXPECT_NE(error.find("...\""), std::string::npos) << error;
        // 0xEA is the first byte of the syllable; finding it would mean that part of the character
        // was kept.
        EXPECT_EQ(error.find("\xEA"), std::string::npos) << error;
    }
}

TEST_F(InputReplayTest, TheGameStopsOnAMalformedReplayNamingTheLine) {
    std::filesystem::path bad = files_.Path() / "bad.jsonl";
    std::filesystem::path log = files_.Path() / "stderr.txt";
    WriteFile(bad,
              "{\"frame\": 1, \"mouse\": {\"x\": 10, \"y\": 10}}\n{\"frame\": 2, \"mouse\": }\n");
    // The paths are put in single quotes for the shell, so spaces in them do not split the
    // arguments. Stderr goes to a file that is read back below.
    std::string command = std::string("'") + PLIMO_GAME_BINARY +
                          "' --headless --frames 5 --data-dir '" + DataDir().string() +
                          "' --input '" + bad.string() + "' 2> '" + log.string() + "' > /dev/null";
    int status = std::system(command.c_str());
    // std::system() returns a wait status, not the exit code. WEXITSTATUS has a meaning only after
    // a normal exit, hence this check first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), InputDevices::kBadReplayExitCode);
    EXPECT_NE(ReadFile(log).find(bad.string() + " line 2: not a JSON object"), std::string::npos)
        << ReadFile(log);
}

}  // namespace
}  // namespace plimo::test
