#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace plimo::test {

// The settings database as another process sees it once the store's writer has caught up:
// read straight from the file with SQLite, so only what was saved shows.
class SettingsFile {
  public:
    // Every stored key with its value as text; empty when the file cannot be read.
    static std::map<std::string, std::string> Read(const std::filesystem::path& file);
};

}  // namespace plimo::test
