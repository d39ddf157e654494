#pragma once

#include <string>
#include <vector>

namespace plimo::bench {

// What a player sees starts in a process of its own: no picture loaded, no cache warm. These
// benchmarks run the bench executable again with this flag and a probe's name; the probe does
// its part of the game and prints its figures, one "name value" line each.
inline constexpr const char* kProbeFlag = "--plimo-probe";

struct ProbeResult {
    std::vector<std::string> lines;
    // From just before the process was started to the arrival of its first line.
    double firstLineSeconds = 0;
    // The process's peak resident memory.
    double peakResidentMiB = 0;
    bool ok = false;
};

// Starts the probe in a fresh process and waits for it.
ProbeResult SpawnProbe(const std::vector<std::string>& args);
// The value of the line "name value", or a negative number.
double ProbeValue(const ProbeResult& result, const std::string& name);

// In the started process: runs the probe named by args[0].
int RunProbe(int argc, char** argv);

}  // namespace plimo::bench
