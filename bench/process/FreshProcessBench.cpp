#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "AutoPlayer.h"
#include "GameRegistration.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "menus/PlimoPrototype.h"
#include "process/FreshProcess.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/RecordedClimb.h"
#include "services/GameScenes.h"
#include "services/PlimoInventory.h"

// What a player meets first, each in a process of its own with nothing loaded before: the
// start-up to the first frame, the start button, the first visit of every menu page, the whole
// recorded climb, and the memory of a long climb.
namespace plimo::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::filesystem::path ProbeData(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "plimo-bench-fresh" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The options the game's command line gives a headless run.
engine::EngineOptions GameOptions(const std::string& scene, const std::string& screen,
                                  const std::filesystem::path& data) {
    const std::string dataDir = data.string();
    const char* argv[] = {"plimoleap",   "--headless",         "--scene",    scene.c_str(),
                          "--screen",    screen.c_str(),       "--data-dir", dataDir.c_str(),
                          "--resources", PLIMO_BAKED_RESOURCES};
    return engine::CommandLine::Parse(static_cast<int>(std::size(argv)), argv).options;
}

// Frames at a 60 fps pace, as a person waits between taps: a second at the least.
void Wait(engine::Engine& engine, int frames) {
    auto next = Clock::now();
    for (int i = 0; i < frames; ++i) {
        engine.Frame();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}

void Print(const std::string& name, double value) {
    std::printf("%s %.6f\n", name.c_str(), value);
    std::fflush(stdout);
}

// --- the probes, each in its own process ---

// The game as its command line starts it, up to the end of the first frame.
int StartProbe(const std::string& scene, const std::string& screen, const std::string& data) {
    RegisterGame();
    engine::Engine engine(GameOptions(scene, screen, data));
    if (!engine.Boot(scene)) return 1;
    engine.Frame();
    Print("first_frame", 1);
    std::_Exit(0);  // the time after the first frame is not measured
}

// A tap at a page's layout entry: pressed on one frame, let go on the next.
// The entry may be looked for inside another (a row of a list).
double TapAndTime(engine::Engine& engine, const std::string& within, const std::string& entry,
                  int framesAfter) {
    auto* menu = engine::Objects::FindFirstOfType<PlimoPrototype>();
    PlimoFigmaScreen* design = menu ? menu->Design() : nullptr;
    PlimoFigmaScreen::Entry* e = nullptr;
    if (design && within.empty()) e = design->Find(entry);
    if (design && !within.empty()) {
        for (PlimoFigmaScreen::Entry* part : design->In(within)) {
            if (part->Name() == entry) e = part;
        }
    }
    if (!e) {
        std::fprintf(stderr, "no %s on the page\n", entry.c_str());
        return -1;
    }
    const auto corners = e->rect->WorldCorners();
    engine::InputDevices* devices = engine::InputDevices::Get();
    devices->Inject(engine::MouseMoveEvent{(corners[0] + corners[2]) * 0.5f});
    devices->Inject(engine::MouseButtonEvent{true});
    double worst = 0;
    const auto frame = [&] {
        const auto start = Clock::now();
        engine.Frame();
        worst = std::max(worst, Since(start));
    };
    frame();
    devices->Inject(engine::MouseButtonEvent{false});
    for (int i = 0; i <= framesAfter; ++i)
        frame();
    return worst;
}

// Home, then the start button: from the frame that takes the tap to the end of the run
// scene's first frame.
int HomeToRunProbe(const std::string& screen, const std::string& data) {
    RegisterGame();
    engine::Engine engine(GameOptions(GameScenes::PlimoMenu, screen, data));
    if (!engine.Boot(GameScenes::PlimoMenu)) return 1;
    Wait(engine, 60);
    auto* menu = engine::Objects::FindFirstOfType<PlimoPrototype>();
    PlimoFigmaScreen::Entry* start = menu ? menu->Design()->Find("btn/게임 시작") : nullptr;
    if (!start) return 1;
    const auto corners = start->rect->WorldCorners();
    engine::InputDevices* devices = engine::InputDevices::Get();
    devices->Inject(engine::MouseMoveEvent{(corners[0] + corners[2]) * 0.5f});
    devices->Inject(engine::MouseButtonEvent{true});
    engine.Frame();
    devices->Inject(engine::MouseButtonEvent{false});
    const auto tap = Clock::now();
    for (int i = 0; i < 600 && !GameScenes::IsRun(engine::SceneManager::Active()->Name()); ++i)
        engine.Frame();
    engine.Frame();
    Print("home_to_run_s", Since(tap));
    std::_Exit(0);
}

// The first visit of a menu page or shop tab, or a theme bought: the home page, the taps of
// the route, and the slowest frame of the last one. Each route starts from a fresh process, so
// no page before it has loaded its pictures.
struct Route {
    const char* name;
    std::vector<const char*> taps;  // "buy": the price pill of the themes tab's second row
};
const std::vector<Route>& Routes() {
    static const std::vector<Route> routes{
        {"themes", {"btn/테마"}},
        {"plimos", {"btn/플리모"}},
        {"shop_creatures", {"btn/상점"}},
        {"shop_themes", {"btn/상점", "tab/1"}},
        {"shop_tab2", {"btn/상점", "tab/2"}},
        {"theme_purchase", {"btn/상점", "tab/1", "buy"}},
        {"settings", {"btn/설정"}},
    };
    return routes;
}

int MenuProbe(const std::string& route, const std::string& screen, const std::string& data) {
    const auto found = std::find_if(Routes().begin(), Routes().end(),
                                    [&](const Route& r) { return r.name == route; });
    if (found == Routes().end()) return 2;
    RegisterGame();
    engine::Engine engine(GameOptions(GameScenes::PlimoMenu, screen, data));
    if (!engine.Boot(GameScenes::PlimoMenu)) return 1;
    PlimoInventory::Current().AddCoins(5000);
    Wait(engine, 60);
    double worst = 0;
    for (const char* tap : found->taps) {
        const bool buy = std::string(tap) == "buy";
        worst = TapAndTime(engine, buy ? "row/1" : "", buy ? "btn/row-buy" : tap, 4);
        if (worst < 0) return 1;
        Wait(engine, 60);
    }
    Print("worst_s", worst);
    std::_Exit(0);
}

std::filesystem::path FreshRecording() {
    return ClimbFolder() / "fresh.replay";
}

int RecordClimbProbe() {
    std::filesystem::create_directories(ClimbFolder());
    engine::EngineOptions o = ClimbOptions(true);
    o.inputRecord = FreshRecording();
    {
        engine::Engine engine(o);
        LoadRun();
        test::AutoPlayer player;
        for (int frame = 0; frame < kClimbFrames; ++frame) {
            player.Step();
            engine.Frame();
        }
    }
    Print("recorded", 1);
    return 0;
}

// The recorded climb replayed twice in one fresh process: the first pass as a player has it,
// the second with everything already loaded once.
int ReplayClimbProbe() {
    for (const char* pass : {"fresh", "warm"}) {
        engine::EngineOptions o = ClimbOptions(true);
        o.inputReplay = FreshRecording();
        engine::Engine engine(o);
        LoadRun();
        std::vector<double> frames;
        frames.reserve(kClimbFrames);
        for (int frame = 0; frame < kClimbFrames; ++frame) {
            const auto start = Clock::now();
            engine.Frame();
            frames.push_back(Since(start));
        }
        const FrameStats stats(std::move(frames));
        const std::string p = pass;
        Print(p + "_mean_us", stats.meanUs);
        Print(p + "_p99_us", stats.p99Us);
        Print(p + "_max_us", stats.maxUs);
        Print(p + "_max_at_frame", stats.maxAtFrame);
        if (GameLoop* loop = GameLoop::Current()) Print(p + "_height", loop->Height());
    }
    return 0;
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// A long run ends as a player's does, this many frames before the last: the revive offer runs
// out and the result page stays up (its pictures come on top of the run's).
constexpr int kFramesAfterTheEnd = 3000;

// A long autoplayer climb on a tall phone, a picture rasterised every so many frames.
int MemoryProbe(int frames, int every) {
    engine::Engine engine(ClimbOptions(true, 1170, 2532));
    LoadRun();
    test::AutoPlayer player;
    std::vector<double> rasters;
    for (int frame = 1; frame <= frames; ++frame) {
        player.Step();
        if (frame == frames - kFramesAfterTheEnd) {
            if (engine::GameObject* p = engine::GameObject::Find("Player"))
                p->GetComponent<PlayerHealth>()->Kill("the long climb ends");
        }
        engine.Frame();
        if (frame % every == 0) {
            const auto start = Clock::now();
            engine::Renderer::RasteriseFrame();
            rasters.push_back(Since(start));
        }
        if (frame == frames / 6) Print("resident_early_mib", ResidentMiB());
    }
    Print("resident_end_mib", ResidentMiB());
    if (GameLoop* loop = GameLoop::Current()) {
        Print("height", loop->Height());
        Print("still_playing", loop->IsPlaying() || loop->IsOfferingRevive() ? 1 : 0);
    }
    // What drawing a frame into pixels takes at that size (the first ones upload pictures).
    if (!rasters.empty()) {
        std::sort(rasters.begin(), rasters.end());
        Print("raster_median_ms", rasters[rasters.size() / 2] * 1e3);
        Print("raster_max_ms", rasters.back() * 1e3);
    }
    std::_Exit(0);
}

// --- the benchmarks ---

const char* const kScreens[] = {"390x844", "1170x2532"};
const char* const kScenes[] = {GameScenes::PlimoMenu, GameScenes::PlimoRun};

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    const std::string screen = kScreens[state.range(1)];
    std::vector<double> times;
    for (auto _ : state) {
        ProbeResult r = SpawnProbe({"start", scene, screen, ProbeData("start").string()});
        if (!r.ok) state.SkipWithError("the probe failed");
        times.push_back(r.firstLineSeconds);
        state.SetIterationTime(r.firstLineSeconds);
    }
    std::sort(times.begin(), times.end());
    state.counters["min_ms"] = times.front() * 1e3;
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.SetLabel(scene + " " + screen);
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

void BM_HomeToRunByStartButton(benchmark::State& state) {
    const std::string screen = kScreens[state.range(0)];
    std::vector<double> times;
    for (auto _ : state) {
        ProbeResult r = SpawnProbe({"home-to-run", screen, ProbeData("home").string()});
        const double seconds = ProbeValue(r, "home_to_run_s");
        if (!r.ok || seconds < 0) state.SkipWithError("the probe failed");
        times.push_back(seconds);
        state.SetIterationTime(std::max(seconds, 1e-9));
    }
    std::sort(times.begin(), times.end());
    state.counters["min_ms"] = times.front() * 1e3;
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.SetLabel(screen);
}
BENCHMARK(BM_HomeToRunByStartButton)
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_MenuFirstVisit(benchmark::State& state) {
    const Route& route = Routes()[static_cast<size_t>(state.range(0))];
    const std::string screen = kScreens[state.range(1)];
    std::vector<double> times;
    for (auto _ : state) {
        ProbeResult r = SpawnProbe({"menu", route.name, screen, ProbeData("menu").string()});
        const double seconds = ProbeValue(r, "worst_s");
        if (!r.ok || seconds < 0) state.SkipWithError("the probe failed");
        times.push_back(seconds);
        state.SetIterationTime(std::max(seconds, 1e-9));
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2] * 1e3;
    state.SetLabel(std::string(route.name) + " " + screen);
}
BENCHMARK(BM_MenuFirstVisit)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_FreshProcessRecordedClimb(benchmark::State& state) {
    for (auto _ : state) {
        if (!SpawnProbe({"climb-record"}).ok) state.SkipWithError("recording failed");
        ProbeResult r = SpawnProbe({"climb-replay"});
        if (!r.ok) state.SkipWithError("the replay failed");
        for (const char* pass : {"fresh", "warm"}) {
            for (const char* figure : {"mean_us", "p99_us", "max_us", "max_at_frame", "height"}) {
                const std::string name = std::string(pass) + "_" + figure;
                state.counters[name] = ProbeValue(r, name);
            }
        }
        state.SetIterationTime(ProbeValue(r, "fresh_mean_us") * kClimbFrames * 1e-6);
    }
}
BENCHMARK(BM_FreshProcessRecordedClimb)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr int kLongClimbFrames = 36000;
constexpr int kRasteriseEvery = 600;

void BM_PeakResidentLongClimb(benchmark::State& state) {
    for (auto _ : state) {
        ProbeResult r = SpawnProbe(
            {"memory", std::to_string(kLongClimbFrames), std::to_string(kRasteriseEvery)});
        if (!r.ok) state.SkipWithError("the probe failed");
        state.counters["peak_mib"] = r.peakResidentMiB;
        state.counters["peak_mb"] = r.peakResidentMiB * 1.048576;
        state.counters["early_mib"] = ProbeValue(r, "resident_early_mib");
        state.counters["end_mib"] = ProbeValue(r, "resident_end_mib");
        state.counters["raster_median_ms"] = ProbeValue(r, "raster_median_ms");
        state.counters["raster_max_ms"] = ProbeValue(r, "raster_max_ms");
        state.counters["height"] = ProbeValue(r, "height");
        if (ProbeValue(r, "still_playing") != 0) state.SkipWithError("the run did not end");
        state.SetIterationTime(1);
    }
}
BENCHMARK(BM_PeakResidentLongClimb)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int RunProbe(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    const std::string probe = arg(0);
    if (probe == "start") return StartProbe(arg(1), arg(2), arg(3));
    if (probe == "home-to-run") return HomeToRunProbe(arg(1), arg(2));
    if (probe == "menu") return MenuProbe(arg(1), arg(2), arg(3));
    if (probe == "climb-record") return RecordClimbProbe();
    if (probe == "climb-replay") return ReplayClimbProbe();
    if (probe == "memory") return MemoryProbe(std::atoi(arg(1).c_str()), std::atoi(arg(2).c_str()));
    std::fprintf(stderr, "no probe called '%s'\n", probe.c_str());
    return 2;
}

}  // namespace plimo::bench
