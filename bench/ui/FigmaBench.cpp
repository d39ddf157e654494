#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "services/PlimoViewport.h"
#include "ui/PlimoFigmaScreen.h"

namespace {

using plimo::PlimoFigmaScreen;
using plimo::bench::HeadlessOptions;

// The page of the game's layout export with the most layers.
constexpr const char* kLargestPage = "Hud/Shop";

struct FigmaScene {
    engine::GameObject* canvas = nullptr;
    std::shared_ptr<engine::Font> font, bold;

    void Build() {
        engine::Screen::SetSize(1170, 2532);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->SetScaleFactor(3);
        font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
        bold = engine::Resources::Load<engine::Font>("PlimoLeap/Figma/Bold");
    }
    std::unique_ptr<PlimoFigmaScreen> Page() const {
        return std::make_unique<PlimoFigmaScreen>(kLargestPage, canvas, font, bold, nullptr, false);
    }
};

// One page built and its meshes made, as a page change pays for it in one frame (the export,
// sprites and fonts are loaded once, before timing).
void BM_FigmaBuildLargestPage(benchmark::State& state) {
    engine::Engine engine(
        HeadlessOptions(std::filesystem::temp_directory_path() / "plimo-bench-figma", false));
    FigmaScene scene;
    engine::SceneManager::Register("FigmaBench", [&] { scene.Build(); });
    engine::SceneManager::LoadNow("FigmaBench");
    scene.Page();  // warm the caches
    size_t entries = 0;
    for (auto _ : state) {
        auto page = scene.Page();
        engine::Canvas::ForceUpdateCanvases();
        entries = page->Entries().size();
        state.PauseTiming();
        engine::Objects::DestroyImmediate(&page->Root()->gameObject());
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_FigmaBuildLargestPage)->Unit(benchmark::kMicrosecond);

// The largest page fitted to a tall phone and back to the design frame: every top-level layer
// moved, the dims and backdrops resized.
void BM_FigmaRelayout(benchmark::State& state) {
    engine::Engine engine(
        HeadlessOptions(std::filesystem::temp_directory_path() / "plimo-bench-figma", false));
    FigmaScene scene;
    engine::SceneManager::Register("FigmaBench", [&] { scene.Build(); });
    engine::SceneManager::LoadNow("FigmaBench");
    auto page = scene.Page();
    const plimo::PlimoViewport tall({1080, 2400}, {0, 60, 1080, 2220});
    const plimo::PlimoViewport frame({390, 844}, {0, 0, 390, 844});
    bool flip = false;
    for (auto _ : state) {
        page->ApplyViewport((flip = !flip) ? tall : frame);
        benchmark::DoNotOptimize(page->Root());
    }
}
BENCHMARK(BM_FigmaRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
