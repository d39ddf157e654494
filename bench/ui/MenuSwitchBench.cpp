#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchOptions.h"
#include "GameRegistration.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/render/Screen.h"
#include "services/GameScenes.h"

namespace {

using plimo::GameScenes;
using plimo::bench::HeadlessOptions;

// Home to the shop and back, as a tap on a page button pays for it: the page's scene loaded, its
// page built from the layout export, bound and fitted to a tall phone, and one frame drawn.
// The figure is per switch and must stay under one 60 fps frame (16.7 ms).
void BM_MenuPageSwitch(benchmark::State& state) {
    engine::Engine engine(
        HeadlessOptions(std::filesystem::temp_directory_path() / "plimo-bench-menus", false));
    engine::Screen::SetSize(1170, 2532);
    plimo::RegisterGame();
    engine::SceneManager::LoadNow(GameScenes::PlimoMenu);
    engine.Frame();
    bool shop = false;
    for (auto _ : state) {
        shop = !shop;
        engine::SceneManager::LoadNow(shop ? GameScenes::PlimoShop : GameScenes::PlimoMenu);
        engine.Frame();
    }
}
BENCHMARK(BM_MenuPageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
