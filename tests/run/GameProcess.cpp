/*
 * Builds a shell command that runs the game with its own data folder, waits for it to end, and
 * reads the settings it stored.
 */
#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>

#include "SettingsFile.h"
#include "engine/Prefs.h"

namespace plimo::test {

int GameProcess::Play(long long frames, const std::filesystem::path& input,
                      const std::string& options, const std::filesystem::path& output) const {
    const std::string command =
        std::string("'") + PLIMO_GAME_BINARY + "' --headless --scene PlimoClimb " + options +
        " --frames " + std::to_string(frames) + " --data-dir '" + data_.Path().string() +
        "' --input '" + input.string() + "' > '" + output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> GameProcess::Stored() const {
    return SettingsFile::Read(data_.Path() / engine::Prefs::kFileName);
}

}  // namespace plimo::test
