#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiModule.h"
#include "presentation/PlimoClimbUi.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"

// One frame of the run's interface while the run plays: the HUD's update (height pill, hearts,
// hand warning, edge and hand glows), the bound view's mapping, and the canvas rebuilt and
// drawn into a draw list. Every 16 frames a heart is lost or won back, so the hearts, their
// break and the edge flash stay live.
namespace {

constexpr int kWidth = 1170;
constexpr int kHeight = 2532;

void BM_RunInterfaceFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "plimo-bench-ui";
    std::filesystem::remove_all(folder);
    engine::EngineOptions o = plimo::bench::HeadlessOptions(folder, true);
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    engine::Engine engine(o);
    engine.AddModule(std::make_unique<engine::UiModule>());
    engine::SceneManager::Register(plimo::GameScenes::PlimoRun, plimo::PlimoClimbScene::Build);
    engine::SceneManager::LoadNow(plimo::GameScenes::PlimoRun);
    for (int i = 0; i < 30; ++i)
        engine.Frame();
    plimo::PlimoClimbUi* ui = plimo::PlimoClimbUi::Current();
    plimo::PlayerHealth* health = ui ? ui->Health() : nullptr;
    auto* module = engine.FindModule<engine::UiModule>();
    if (!ui || !health || !module || !plimo::GameLoop::Current()) {
        state.SkipWithError("the run scene did not build its interface");
        return;
    }
    engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 16 == 0) {
            if (health->Current() > 1) {
                health->SpendHealth(1);
            } else {
                health->Heal(2);
            }
        }
        ui->OnLateUpdate();
        ui->View()->Refresh();
        list.Clear();
        module->Fill(list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_RunInterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
