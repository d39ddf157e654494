/*
 * Runs a probe by starting this same executable again with the probe flag, and gathers its
 * standard output, exit status and peak memory into one result. SpawnProbe blocks until the
 * child's output ends and it exits; ProbeValue then picks single figures out of the collected
 * lines.
 */
#include "process/FreshProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace plimo::bench {

ProbeResult SpawnProbe(const std::vector<std::string>& args) {
    ProbeResult result;
    int out[2];
    if (pipe(out) != 0) return result;
    std::vector<std::string> all{"plimo_bench", kProbeFlag};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    // While the parent held this write end open, the read loop would never see the end of the
    // output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    bool first = true;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        if (first) {
            result.firstLineSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            first = false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    // Linux gives ru_maxrss in KiB, so 2048 becomes 2 MiB.
    result.peakResidentMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        result.lines.push_back(line);
    return result;
}

double ProbeValue(const ProbeResult& result, const std::string& name) {
    for (const std::string& line : result.lines) {
        // The added space keeps "height" from matching a line such as "height_max 3".
        if (line.rfind(name + " ", 0) == 0) return std::atof(line.c_str() + name.size() + 1);
    }
    return -1;
}

}  // namespace plimo::bench
