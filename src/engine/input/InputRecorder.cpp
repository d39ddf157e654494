#include "engine/input/InputRecorder.h"

#include "engine/input/InputReplayFormat.h"

namespace engine {

InputRecorder::InputRecorder(const std::filesystem::path& file) : out_(file, std::ios::trunc) {}

void InputRecorder::Record(long long frame, const std::vector<InputEvent>& events) {
    if (events.empty() || !out_.is_open()) return;
    // Flushed every frame so a run that is killed still leaves its input behind.
    out_ << InputReplayFormat::Format(frame, events) << '\n' << std::flush;
}

}  // namespace engine
