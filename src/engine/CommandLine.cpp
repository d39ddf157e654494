/*
 * Turns argv into EngineOptions, or into an error text that names the option at fault. Parse walks
 * the arguments once and stops at the first error, so the options beside an error may be only
 * partly filled. Checks that need several options together, SafeAreaOutsideScreen and
 * MissingOutputFolder, run after the loop, when the order of the arguments no longer matters.
 */
#include "engine/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/render/Screen.h"

namespace engine {
namespace {

// The whole text must be the number: "12x" and an empty text fail, as does a value too large for
// T. After "12x" out already holds 12, so callers must go by the result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// std::stof throws when there is no number or it is out of range, which becomes false here.
// Comparing used with the length rejects trailing text such as "1.5x".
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

// Parse matches the option names on its own, so an option added or renamed there must be changed
// here as well.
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
           "  --help                    show this text\n"
           "A value may also follow an \"=\" (--frames=120).\n";
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    Result r;
    EngineOptions& o = r.options;
    if (argc > 0) o.executable = argv[0];
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // "--name=value" is "--name value"; an option with two values takes the second after it.
        std::optional<std::string_view> attached;
        // Only the first "=" splits, so "--data-dir=a=b" gives the path "a=b".
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            attached = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const std::string name(arg);
        // Must pass before next is called, since next reads argv without a bounds check. An
        // attached value counts too: a final "--screenshot-every=5 shots" has 1 + 1 = 2 values.
        auto value = [&](int count = 1) -> bool {
            if ((attached ? 1 : 0) + (argc - 1 - i) < count) {
                r.error = name + " needs a value";
                return false;
            }
            return true;
        };
        auto next = [&]() -> std::string_view {
            // Emptying attached sends a second call on to argv, and lets the check at the end of
            // the loop tell a used value from an unwanted one.
            if (attached) return *std::exchange(attached, std::nullopt);
            return argv[++i];
        };
        // A folder or file named by an empty value would silently mean "none".
        auto path = [&](std::filesystem::path& out) {
            // Returning with the error set is enough, because the end of the loop body returns it
            // from Parse.
            if (!value()) return;
            std::string_view v = next();
            if (v.empty()) r.error = name + " needs a path, not an empty value";
            out = v;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option after this one still sets an error.
            r.showHelp = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--scene") {
            if (!value()) return r;
            o.scene = next();
        } else if (arg == "--frames") {
            if (!value()) return r;
            if (!ParseNumber(next(), o.frames) || o.frames < 0) r.error = "--frames needs a count";
        } else if (arg == "--seed") {
            if (!value()) return r;
            uint64_t seed = 0;
            // The type is unsigned, so std::from_chars refuses a minus sign and "-1" is an error.
            if (!ParseNumber(next(), seed)) r.error = "--seed needs a number";
            o.seed = seed;
        } else if (arg == "--data-dir") {
            path(o.dataDir);
        } else if (arg == "--resources") {
            path(o.resourcesDir);
        } else if (arg == "--screen") {
            if (!value()) return r;
            std::string_view v = next();
            // Splits at the first "x"; in "1x2x3" the rest, "2x3", is not a whole number and
            // fails.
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
            std::string_view v = next();
            std::array<int, 4> insets{};
            for (int k = 0; k < 4; ++k) {
                size_t comma = v.find(',');
                // The first three parts end at a comma and the last takes all that remains, so a
                // fifth number fails: "1,2,3,4,5" leaves "4,5" for the last part.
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
            if (!ParseFloat(next(), o.windowScale) || o.windowScale <= 0)
                r.error = "--window-scale needs a factor";
        } else if (arg == "--screenshot") {
            path(o.screenshot);
        } else if (arg == "--screenshot-every") {
            // Both values are counted up front, so a missing folder is reported before N is read.
            if (!value(2)) return r;
            if (!ParseNumber(next(), o.screenshotEvery) || o.screenshotEvery <= 0) {
                r.error = "--screenshot-every needs N and a folder";
            }
            // Skipped after a bad count, so that a complaint about the folder can't replace the
            // first error.
            if (r.error.empty()) path(o.screenshotDir);
        } else if (arg == "--input") {
            path(o.inputReplay);
        } else if (arg == "--input-window") {
            // Shares its field with --input, so the later of the two names the file, but the flag
            // below stays set once given.
            path(o.inputReplay);
            o.replayThroughWindow = true;
        } else if (arg == "--record") {
            path(o.inputRecord);
        } else if (arg == "--audio-out") {
            path(o.audioOut);
        } else {
            // Uses argv[i] rather than name, so the message shows an attached value as it was
            // typed.
            r.error = "unknown option " + std::string(argv[i]);
        }
        // Catches a value that nothing consumed, as in "--headless=1". An earlier error is kept,
        // so an unknown option with a value is still reported as unknown.
        if (r.error.empty() && attached) r.error = name + " takes no value";
        if (!r.error.empty()) return r;
    }
    // Help needs no usable screen or folders, so the checks below are skipped.
    if (r.showHelp) return r;
    r.error = SafeAreaOutsideScreen(o);
    if (r.error.empty()) r.error = MissingOutputFolder(o);
    return r;
}

std::string CommandLine::SafeAreaOutsideScreen(const EngineOptions& o) {
    if (!o.safeAreaInsets) return {};
    // The screen is known now when it is emulated or drawn offscreen; a window's own size is
    // only known once it is open, where oversized insets leave the whole window in use.
    int width = o.screenWidth, height = o.screenHeight;
    if (!o.EmulatesScreen()) {
        if (!o.headless) return {};
        // An offscreen run with no emulated screen is measured against the default size.
        width = Screen::kDefaultWidth;
        height = Screen::kDefaultHeight;
    }
    const auto [left, top, right, bottom] = *o.safeAreaInsets;
    // The sums are 64-bit because two large int insets could overflow. At least one pixel must
    // remain each way: with a width of 100, 60 + 39 passes and 60 + 40 does not.
    if (int64_t{left} + right < width && int64_t{top} + bottom < height) return {};
    return "--safe-area " + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(right) + "," + std::to_string(bottom) + " leaves nothing of the " +
           std::to_string(width) + "x" + std::to_string(height) + " screen";
}

std::string CommandLine::MissingOutputFolder(const EngineOptions& o) {
    // Found before the run, not after minutes of frames with nothing written.
    auto missing = [](const std::filesystem::path& folder) {
        std::error_code ec;
        // A bare file name such as "shot.png" has an empty parent path, meaning the current
        // folder, and passes. The error_code overload keeps a failed lookup from throwing; it
        // counts as missing.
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
    // This option names the folder itself, so it is tested directly and not through its parent.
    if (o.screenshotEvery > 0 && missing(o.screenshotDir))
        return "--screenshot-every: the folder " + o.screenshotDir.string() + " does not exist";
    return {};
}

}  // namespace engine
