#include "KilledWriter.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace plimo::test {
namespace {

constexpr const char* FileVariable = "PLIMO_KILLED_WRITER_FILE";
constexpr const char* PipeVariable = "PLIMO_KILLED_WRITER_FD";

}  // namespace

std::optional<std::filesystem::path> KilledWriter::ChildFile() {
    const char* file = std::getenv(FileVariable);
    if (!file || !std::getenv(PipeVariable)) return std::nullopt;
    return std::filesystem::path(file);
}

void KilledWriter::Confirm(int value) {
    const int out = std::atoi(std::getenv(PipeVariable));
    if (write(out, &value, sizeof value) != sizeof value) _exit(3);
}

int KilledWriter::RunAndKill(const std::string& name, const std::filesystem::path& file,
                             std::mt19937& random, int signal, int* status) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        setenv(FileVariable, file.c_str(), 1);
        setenv(PipeVariable, std::to_string(fds[1]).c_str(), 1);
        const std::string filter = "--gtest_filter=" + name;
        execl("/proc/self/exe", "plimo_tests", filter.c_str(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    // Wait for the first save to come back (however slowly the child starts, e.g. under a
    // sanitizer), then kill at a random moment of the saves that follow.
    int confirmed = 0;
    int value = 0;
    pollfd ready{fds[0], POLLIN, 0};
    if (poll(&ready, 1, 20000) == 1 && read(fds[0], &value, sizeof value) == sizeof value)
        confirmed = std::max(confirmed, value);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    kill(child, signal);
    // Read to the end first: a child that finishes its work after the signal must never wait
    // on a full pipe.
    while (read(fds[0], &value, sizeof value) == sizeof value)
        confirmed = std::max(confirmed, value);
    close(fds[0]);
    int ended = 0;
    waitpid(child, &ended, 0);
    if (status) *status = ended;
    return confirmed;
}

}  // namespace plimo::test
