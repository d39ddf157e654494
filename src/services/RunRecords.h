#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// The ten best runs, best first, kept in one string of the settings store: each run its height,
// "|" and the moment in whole seconds since 1970 (UTC), the runs joined by ";".
class RunRecords {
  public:
    static constexpr int Count = 10;
    static constexpr const char* KeyName = "TopRuns";
    // The moments a stored run may carry: years 1 to 9999.
    static constexpr long long EarliestSeconds = -62135596800LL;
    static constexpr long long LatestSeconds = 253402300799LL;

    struct Run {
        int height = 0;
        // The moment the run ended.
        std::chrono::sys_seconds when{};

        // The moment as the player's local date and time.
        std::tm Local() const;
        bool operator==(const Run&) const = default;
    };

    static std::string Key();
    // In stored order, at most Count; parts that do not read as a run are left out.
    static std::vector<Run> Top();
    // The 1-based place of the run in the top ten, 0 when it did not enter (nothing changes then).
    static int Add(int height);
    static int Add(int height, std::chrono::sys_seconds when);
    // Deletes the key without saving the store.
    static void Clear();

    // `skipped` counts the parts that did not read as a run.
    static std::vector<Run> Parse(std::string_view text, int* skipped = nullptr);
    static std::string Format(const std::vector<Run>& runs);
};

}  // namespace plimo
