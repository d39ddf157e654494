#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Everything the command line can set. Tests fill it directly.
struct EngineOptions {
    std::filesystem::path executable;
    std::string scene = "PlimoHome";
    bool headless = false;
    // Frames to run before exiting; negative runs until the game quits.
    long long frames = -1;
    // Advance every frame by exactly 1/60 s (always so when headless).
    bool fixedClock = false;
    std::optional<uint64_t> seed;
    // Folder of the settings store; empty for the default ($XDG_DATA_HOME/PlimoLeap).
    std::filesystem::path dataDir;
    // Baked resources folder; empty to look it up (see Resources::FindRoot).
    std::filesystem::path resourcesDir;
    bool verbose = false;

    // Screen emulation: device pixel size, safe-area insets (left, top, right, bottom) in pixels.
    int screenWidth = 0;
    int screenHeight = 0;
    std::optional<std::array<int, 4>> safeAreaInsets;
    float windowScale = 0;  // 0: fit the display

    std::filesystem::path screenshot;     // written after the last frame
    std::filesystem::path screenshotDir;  // every screenshotEvery frames
    int screenshotEvery = 0;
    std::filesystem::path inputReplay;
    // With a window: the replay's mouse and key events are posted to the window's event queue
    // and read back from it like a person's, instead of replacing the devices.
    bool replayThroughWindow = false;
    std::filesystem::path inputRecord;
    std::filesystem::path audioOut;

    // Platform layers to start; tests of pure logic switch some off.
    bool withWindow = true;  // window or offscreen surface, rendering and device input
    bool withPhysics = true;
    bool withAudio = true;

    bool FixedStep() const { return fixedClock || headless; }
    // A device size was given (--screen): the picture keeps it whatever the window's size.
    bool EmulatesScreen() const { return screenWidth > 0 && screenHeight > 0; }
};

}  // namespace engine
