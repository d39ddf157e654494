#pragma once

#include <filesystem>

#include "sfxsynth/AudioBuffer.h"

namespace sfxsynth {

// 16-bit PCM RIFF/WAVE output.
class WavFile {
  public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& path, const AudioBuffer& buffer);
};

}  // namespace sfxsynth
