#include <benchmark/benchmark.h>

#include <string_view>

#include "process/FreshProcess.h"

// A run of the benchmarks, or one of the fresh-process probes they start (see FreshProcess.h).
int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == plimo::bench::kProbeFlag)
        return plimo::bench::RunProbe(argc - 2, argv + 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
