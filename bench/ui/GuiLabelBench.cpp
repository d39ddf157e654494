#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiBehaviour.h"

namespace {

using plimo::bench::HeadlessOptions;

// The title page's immediate-mode texts on a 1170 x 2532 phone: a title, a subtitle, two lines of
// controls, a heading, four mode buttons, a hint, the start button and a best height (the one
// text that may change from frame to frame).
class TitleLabels : public engine::GuiBehaviour {
  public:
    long long bestHeight = 1234;

    void OnGui() override {
        const float w = 1170, h = 2532;
        auto band = [&](float y, float height) { return engine::Rect{0, y * h, w, height * h}; };
        const engine::Color light{0.93f, 0.91f, 0.85f, 0.95f};
        const engine::Color amber{0.96f, 0.7f, 0.3f, 1};
        engine::Gui::Fill({0, 0, w, h}, {0.045f, 0.055f, 0.045f, 0.97f});
        engine::Gui::Label(band(0.16f, 0.1f), "PLIMO LEAP", 93, amber, engine::FontStyle::Bold);
        engine::Gui::Label(band(0.27f, 0.06f), "손을 피해 끝없이 올라가세요", 35, light);
        engine::Gui::Label(band(0.34f, 0.08f),
                           "뒤로 당기면 로프가 날아갈 길이 점으로 보입니다\n손을 떼면 로프가 "
                           "그 점을 따라 나갑니다",
                           28, light);
        engine::Gui::Label(band(0.44f, 0.04f), "난이도  ·  1~4", 28, amber,
                           engine::FontStyle::Bold);
        const char* modes[] = {"쉬움\n손 x0.8", "보통\n손 x1", "어려움\n손 x1.25", "지옥\n손 x1.6"};
        for (int i = 0; i < 4; ++i) {
            engine::Gui::Label({100.f + i * 250.f, 0.47f * h, 220, 0.06f * h}, modes[i], 26, light,
                               engine::FontStyle::Bold);
        }
        engine::Gui::Label(band(0.77f, 0.04f),
                           "톱날을 피하고 · 발판 틈으로 · 레이저와 낙석은 예고 후 작동", 21, amber);
        engine::Gui::Label({160, 0.82f * h, 850, 0.07f * h}, "게임 시작", 35,
                           {0.07f, 0.09f, 0.045f, 1}, engine::FontStyle::Bold);
        engine::Gui::Label(band(0.93f, 0.04f), "최고 높이  " + std::to_string(bestHeight), 28,
                           amber, engine::FontStyle::Bold);
    }
};

template <bool kLiveNumber>
void GuiTitlePage(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "plimo-bench-gui";
    engine::Engine engine(HeadlessOptions(data, false));
    TitleLabels* labels = nullptr;
    engine::SceneManager::Register("GuiBench", [&] {
        engine::Screen::SetSize(1170, 2532);
        labels = engine::GameObject::Create("Title")->AddComponent<TitleLabels>();
    });
    engine::SceneManager::LoadNow("GuiBench");
    engine::DrawList list;
    engine::Gui::RunPass(list);  // glyphs rasterised once
    for (auto _ : state) {
        if (kLiveNumber) ++labels->bestHeight;
        list.Clear();
        engine::Gui::RunPass(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}

// One GUI pass of the title page, nothing changed since the last frame.
void BM_GuiTitlePage(benchmark::State& state) {
    GuiTitlePage<false>(state);
}
BENCHMARK(BM_GuiTitlePage)->Unit(benchmark::kMicrosecond);

// The same with the best height counting up every frame (a number on screen that keeps changing).
void BM_GuiTitlePageLiveNumber(benchmark::State& state) {
    GuiTitlePage<true>(state);
}
BENCHMARK(BM_GuiTitlePageLiveNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
