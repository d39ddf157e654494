#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace plimo::fuzz {

// A scratch resource root and data folder for one fuzzing process: each input is written where
// the game would find the real file, so the loader under test reads it the way it does in play.
class FuzzFiles {
  public:
    // Created once, made the resource root, and with the engine's log silenced.
    static const std::filesystem::path& Root();
    // Writes the bytes to the file (relative to the root) and drops the cached resources.
    static std::filesystem::path Write(std::string_view relative, const uint8_t* data, size_t size);
    static std::string_view Text(const uint8_t* data, size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
};

}  // namespace plimo::fuzz
