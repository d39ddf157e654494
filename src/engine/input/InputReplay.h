#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputReplayFormat.h"

namespace engine {

// A replay file: device events frame by frame, one JSON object a line (see README.md in this
// folder for the format). Blank lines and lines starting with '#' are skipped.
class InputReplay {
  public:
    // The replay, or nothing and an error message that names the offending line.
    static std::optional<InputReplay> Parse(std::string_view text, std::string& error);
    // Parse of a file; errors start with the file name.
    static std::optional<InputReplay> Load(const std::filesystem::path& file, std::string& error);

    // The events of every line not yet taken whose frame is at most this one, in file order.
    std::vector<InputEvent> TakeUpTo(long long frame);

  private:
    std::vector<InputReplayFormat::Line> lines_;
    size_t next_ = 0;
};

}  // namespace engine
