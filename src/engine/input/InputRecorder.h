#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Writes the events applied in each frame as replay lines (frames without events get none).
class InputRecorder {
  public:
    explicit InputRecorder(const std::filesystem::path& file);
    // False when the file could not be opened; nothing is recorded then.
    bool IsOpen() const { return out_.is_open(); }
    void Record(long long frame, const std::vector<InputEvent>& events);

  private:
    std::ofstream out_;
};

}  // namespace engine
