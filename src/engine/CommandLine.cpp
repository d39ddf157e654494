#include "engine/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <utility>
#include <string_view>

namespace engine {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

bool ParseFloat(std::string_view text, float& out) {
    try {
        size_t used = 0;
        std::string s(text);
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: plimoleap [options]\n"
           "  --scene NAME              open this scene first (default PlimoHome)\n"
           "  --headless                no window: render offscreen at a fixed 1/60 s per frame\n"
           "  --frames N                run N frames, then exit\n"
           "  --seed N                  seed the shared random source\n"
           "  --data-dir DIR            keep stored progress in DIR\n"
           "  --resources DIR           read baked resources from DIR\n"
           "  --screen WxH              emulate a device screen of W by H pixels (each 1 to 4096)\n"
           "  --safe-area L,T,R,B       emulate safe-area insets in pixels\n"
           "  --window-scale F          window size = screen size times F\n"
           "  --screenshot FILE.png     write the last frame to FILE.png\n"
           "  --screenshot-every N DIR  write every Nth frame into DIR\n"
           "  --input FILE              replay recorded input from FILE\n"
           "  --input-window FILE       replay FILE's mouse and keys through the window's events\n"
           "  --record FILE             record input into FILE\n"
           "  --audio-out FILE.wav      write everything played to FILE.wav\n"
           "  --verbose                 log more\n"
           "  --help                    show this text\n";
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    Result r;
    EngineOptions& o = r.options;
    if (argc > 0) o.executable = argv[0];
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](int count = 1) -> bool {
            if (i + count >= argc) {
                r.error = std::string(arg) + " needs a value";
                return false;
            }
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            r.showHelp = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--scene") {
            if (!value()) return r;
            o.scene = argv[++i];
        } else if (arg == "--frames") {
            if (!value()) return r;
            if (!ParseNumber(argv[++i], o.frames) || o.frames < 0)
                r.error = "--frames needs a count";
        } else if (arg == "--seed") {
            if (!value()) return r;
            uint64_t seed = 0;
            if (!ParseNumber(argv[++i], seed)) r.error = "--seed needs a number";
            o.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value()) return r;
            o.dataDir = argv[++i];
        } else if (arg == "--resources") {
            if (!value()) return r;
            o.resourcesDir = argv[++i];
        } else if (arg == "--screen") {
            if (!value()) return r;
            std::string_view v = argv[++i];
            size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.screenWidth) ||
                !ParseNumber(v.substr(x + 1), o.screenHeight) || o.screenWidth <= 0 ||
                o.screenHeight <= 0 || o.screenWidth > kMaxScreenSide ||
                o.screenHeight > kMaxScreenSide) {
                r.error = "--screen needs WxH, each from 1 to " + std::to_string(kMaxScreenSide) +
                          ", e.g. 1170x2532";
            }
        } else if (arg == "--safe-area") {
            if (!value()) return r;
            std::string_view v = argv[++i];
            std::array<int, 4> insets{};
            for (int k = 0; k < 4; ++k) {
                size_t comma = v.find(',');
                std::string_view part = k < 3 ? v.substr(0, comma) : v;
                if ((k < 3 && comma == std::string_view::npos) || !ParseNumber(part, insets[k]) ||
                    insets[k] < 0) {
                    r.error = "--safe-area needs L,T,R,B in pixels";
                    break;
                }
                if (k < 3) v = v.substr(comma + 1);
            }
            o.safeAreaInsets = insets;
        } else if (arg == "--window-scale") {
            if (!value()) return r;
            if (!ParseFloat(argv[++i], o.windowScale) || o.windowScale <= 0)
                r.error = "--window-scale needs a factor";
        } else if (arg == "--screenshot") {
            if (!value()) return r;
            o.screenshot = argv[++i];
        } else if (arg == "--screenshot-every") {
            if (!value(2)) return r;
            if (!ParseNumber(argv[++i], o.screenshotEvery) || o.screenshotEvery <= 0) {
                r.error = "--screenshot-every needs N and a folder";
            }
            o.screenshotDir = argv[++i];
        } else if (arg == "--input") {
            if (!value()) return r;
            o.inputReplay = argv[++i];
        } else if (arg == "--input-window") {
            if (!value()) return r;
            o.inputReplay = argv[++i];
            o.replayThroughWindow = true;
        } else if (arg == "--record") {
            if (!value()) return r;
            o.inputRecord = argv[++i];
        } else if (arg == "--audio-out") {
            if (!value()) return r;
            o.audioOut = argv[++i];
        } else {
            r.error = "unknown option " + std::string(arg);
        }
        if (!r.error.empty()) return r;
    }
    if (!r.showHelp) r.error = MissingOutputFolder(o);
    return r;
}

std::string CommandLine::MissingOutputFolder(const EngineOptions& o) {
    // Found before the run, not after minutes of frames with nothing written.
    auto missing = [](const std::filesystem::path& folder) {
        std::error_code ec;
        return !folder.empty() && !std::filesystem::is_directory(folder, ec);
    };
    const std::pair<const char*, const std::filesystem::path*> files[] = {
        {"--screenshot", &o.screenshot},
        {"--record", &o.inputRecord},
        {"--audio-out", &o.audioOut},
    };
    for (const auto& [option, file] : files) {
        if (!file->empty() && missing(file->parent_path()))
            return std::string(option) + ": the folder " + file->parent_path().string() +
                   " does not exist";
    }
    if (o.screenshotEvery > 0 && missing(o.screenshotDir))
        return "--screenshot-every: the folder " + o.screenshotDir.string() + " does not exist";
    return {};
}

}  // namespace engine
