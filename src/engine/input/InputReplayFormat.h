#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// One line of a replay file: a JSON object with the frame number and that frame's device
// events (the format is described in README.md in this folder).
class InputReplayFormat {
  public:
    struct Line {
        long long frame = 0;
        std::vector<InputEvent> events;
    };

    // The line's frame and events, or an error message (without the line number).
    static std::string Parse(std::string_view text, Line& out);
    // A line that parses back to events that give the same snapshots; without the newline.
    static std::string Format(long long frame, const std::vector<InputEvent>& events);
};

}  // namespace engine
