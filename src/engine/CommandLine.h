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
    static Result Parse(int argc, const char* const* argv);
    static const char* Usage();
};

}  // namespace engine
