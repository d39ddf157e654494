#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "EngineFixture.h"

namespace plimo::test {

// The game binary as a player runs it: headless on the run scene, fed a recorded input file,
// with a data folder of its own whose settings another process reads back afterwards.
class GameProcess {
  public:
    // Plays `frames` frames; `options` go on the command line as they stand, and everything the
    // game prints goes to `output`. The exit code, or -1 when the game did not exit by itself.
    int Play(long long frames, const std::filesystem::path& input, const std::string& options = "",
             const std::filesystem::path& output = "/dev/null") const;
    // Every stored setting as text.
    std::map<std::string, std::string> Stored() const;
    const std::filesystem::path& DataDir() const { return data_.Path(); }

  private:
    TempDir data_;
};

}  // namespace plimo::test
