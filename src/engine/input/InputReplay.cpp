/*
 * Turns replay text into lines ordered by frame and hands their events out as the frames pass.
 * Load reads a whole file and gives it to Parse, which stops at the first bad line. TakeUpTo
 * relies on the order Parse enforced and moves a cursor that does not go back.
 */
#include "engine/input/InputReplay.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<InputReplay> InputReplay::Parse(std::string_view text, std::string& error) {
    InputReplay replay;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // On a last line without a newline, npos + 1 would wrap to 0 and the loop would never end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;

        InputReplayFormat::Line parsed;
        error = InputReplayFormat::Parse(line, parsed);
        // Equal frames pass: 5, 5, 7 is accepted, 5 then 4 is not.
        if (error.empty() && !replay.lines_.empty() && parsed.frame < replay.lines_.back().frame) {
            error = "frame " + std::to_string(parsed.frame) + " comes after frame " +
                    std::to_string(replay.lines_.back().frame);
        }
        if (!error.empty()) {
            error = "line " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
        replay.lines_.push_back(std::move(parsed));
    }
    return replay;
}

std::optional<InputReplay> InputReplay::Load(const std::filesystem::path& file,
                                             std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::optional<InputReplay> replay = Parse(text.str(), error);
    if (!replay) error = file.string() + " " + error;
    return replay;
}

std::vector<InputEvent> InputReplay::TakeUpTo(long long frame) {
    std::vector<InputEvent> events;
    // With lines at frames 3, 5 and 9, a call with 6 takes two.
    for (; next_ < lines_.size() && lines_[next_].frame <= frame; ++next_) {
        const auto& line = lines_[next_].events;
        events.insert(events.end(), line.begin(), line.end());
    }
    return events;
}

}  // namespace engine
