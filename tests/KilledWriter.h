#pragma once

#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace plimo::test {

// Runs a writer in a child process (a fresh exec of the test binary running one test) and kills
// it at a random moment while it saves (with SIGKILL, or the signal asked for). The child
// reports each value whose save has returned.
class KilledWriter {
  public:
    // The child's side: the store file to write, when this process is such a child.
    static std::optional<std::filesystem::path> ChildFile();
    // Tells the parent that everything up to `value` is saved.
    static void Confirm(int value);
    // Starts the child test `name` on `file`, kills it after its first confirmation and a random
    // wait, and returns the highest value it confirmed (0 when none). `status` gets the child's
    // wait status.
    static int RunAndKill(const std::string& name, const std::filesystem::path& file,
                          std::mt19937& random, int signal = SIGKILL, int* status = nullptr);
};

}  // namespace plimo::test
