#pragma once

#include <optional>
#include <string>

#include "engine/EngineOptions.h"

namespace engine {

// Parses the game's command line into EngineOptions.
class CommandLine {
  public:
    struct Result {
        EngineOptions options;
        bool showHelp = false;
        std::string error;  // non-empty: print it and the usage, exit 2
    };
    static constexpr int kMaxScreenSide = 4096;  // pixels, either side of --screen

    static Result Parse(int argc, const char* const* argv);
    // The first output option whose folder does not exist, as an error; empty when all do.
    static std::string MissingOutputFolder(const EngineOptions& options);
    // Safe-area insets that leave no width or no height of a screen known before the run, as
    // an error; empty otherwise.
    static std::string SafeAreaOutsideScreen(const EngineOptions& options);
    static const char* Usage();
};

}  // namespace engine
