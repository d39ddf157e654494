/*
 * Measures the cost of a frame while 200 buttons animate and 40 bubbles drift, with or without
 * filling a draw list afterwards. Loading the registered scene runs Build, which creates the page
 * and collects the buttons that the timed loop works on. Each pass first gives idle buttons a new
 * animation through Keep, then runs one engine frame. The template flag adds the drawing half, so
 * the two benchmarks differ in that step alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "ui/PlimoBubbles.h"
#include "ui/PlimoFigmaScreen.h"
#include "ui/PlimoMotion.h"
#include "ui/PlimoTween.h"

namespace {

using plimo::bench::HeadlessOptions;

constexpr int kTweens = 200;
constexpr int kBubbles = 40;

// A 1170 x 2532 phone: 200 buttons each always playing a pop, a flip, a bounce or a wobble
// (restarted as each ends), over a page of sugar bubbles.
struct MotionScene {
    std::vector<engine::RectTransform*> rects;
    engine::GameObject* page = nullptr;

    void Build() {
        engine::Screen::SetSize(1170, 2532);
        auto* root = engine::GameObject::Create("Canvas");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetScaleFactor(3);
        canvas->Refresh();
        page = &plimo::PlimoFigmaScreen::Rect("Page", root, 0, 0, 390, 844)->gameObject();
        for (int i = 0; i < kTweens; ++i) {
            // Ten columns and twenty rows; i / 10 is an integer division. Button 199 lands in
            // column 9, row 19, at x 351, y 798, and ends at 387 x 838, just inside the 390 x 844
            // page.
            auto* rect = plimo::PlimoFigmaScreen::Rect("Button", page, (i % 10) * 39.f,
                                                       (i / 10) * 42.f, 36, 40);
            rect->gameObject().AddComponent<engine::UiImage>()->SetColor({1, 0.7f, 0.8f});
            rects.push_back(rect);
        }
    }

    void Keep(int i) {
        engine::RectTransform* rect = rects[static_cast<size_t>(i)];
        // A running animation is left to finish; restarting it every frame would hold it at its
        // first moments.
        if (plimo::PlimoTween::On(*rect).Busy()) return;
        switch (i % 4) {
            case 0:
                plimo::PlimoMotion::Pop(rect, 0, 0.3f);
                break;
            case 1:
                plimo::PlimoMotion::Flip(rect, 0, 0.3f);
                break;
            case 2:
                plimo::PlimoMotion::Bounce(rect, 0.2f, 0.5f);
                break;
            default:
                plimo::PlimoMotion::Release(rect);
                break;
        }
    }
};

template <bool kDraw>
void MotionFrame(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "plimo-bench-motion";
    engine::Engine engine(HeadlessOptions(data, false));
    MotionScene scene;
    engine::SceneManager::Register("MotionBench", [&] { scene.Build(); });
    engine::SceneManager::LoadNow("MotionBench");
    // Must follow LoadNow: page is null until Build has run.
    plimo::PlimoBubbles::Fill(scene.page, kBubbles);
    engine::UiModule ui;
    engine::DrawList list;
    ui.Fill(list);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i)
            scene.Keep(i);
        engine.Frame();
        if (kDraw) {
            list.Clear();
            ui.Fill(list);
            benchmark::DoNotOptimize(list.Vertices().data());
        }
    }
    // Counted after the last frame without another Keep, so buttons whose animation ended in that
    // frame are missing and the figure can be below 200.
    int busy = 0;
    for (auto* rect : scene.rects)
        busy += plimo::PlimoTween::On(*rect).Busy() ? 1 : 0;
    state.counters["tweening"] = busy;
}

// One frame of 200 running tweens and 40 bubbles: routines, the bubbles' update and the rest of
// the frame loop.
void BM_MotionFrame(benchmark::State& state) {
    MotionFrame<false>(state);
}
BENCHMARK(BM_MotionFrame)->Unit(benchmark::kMicrosecond);

// The same, then every canvas placed, meshes rebuilt where needed and batched for drawing.
void BM_MotionFrameAndDraw(benchmark::State& state) {
    MotionFrame<true>(state);
}
BENCHMARK(BM_MotionFrameAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
