/*
 * Parses the command line, then prints the usage and returns 0, reports a bad argument on stderr
 * and returns 2, or registers the game and returns what the engine's run gives.
 */
#include <cstdio>

#include "GameRegistration.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
    engine::CommandLine::Result parsed = engine::CommandLine::Parse(argc, argv);
    if (parsed.showHelp) {
        std::fputs(engine::CommandLine::Usage(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "plimoleap: %s\n%s", parsed.error.c_str(),
                     engine::CommandLine::Usage());
        return 2;
    }
    plimo::RegisterGame();
    engine::Engine engine(parsed.options);
    return engine.Run();
}
