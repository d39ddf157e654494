/*
 * Measures what it costs to turn a canvas of 300 elements into a draw list, once with nothing
 * changed and once with new strings in all texts. Loading the registered scene runs Build, which
 * lays out the panels and collects the text components. One untimed fill comes first, then the
 * timed loop clears and refills the same list. No engine frame runs inside the loop, so the
 * figures cover the UI module and, in the second benchmark, the making of the strings.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiText.h"

namespace {

using plimo::bench::HeadlessOptions;

// Places a child by its top-left corner. Anchors and pivot are all (0, 1), so callers count y
// downwards and it is negated here: y 84 becomes an anchored position of -84.
engine::RectTransform& Rect(const char* name, engine::GameObject* parent, float x, float y, float w,
                            float h) {
    auto& rt = engine::RectTransform::Of(*engine::GameObject::Create(name, parent));
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, -y});
    return rt;
}

// A 390 x 844 canvas at scale 3 (a 1170 x 2532 phone): 20 panels of 15 elements each, 300 in
// all: a panel image, 4 plain rectangles, 5 images and 5 texts (100 texts, a quarter outlined),
// half the panels inside a rectangle mask.
struct UiScene {
    std::vector<engine::UiText*> texts;

    void Build() {
        engine::Screen::SetSize(1170, 2532);
        auto* root = engine::GameObject::Create("Canvas");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->SetScaleFactor(3);
        canvas->Refresh();
        auto font = engine::Resources::Load<engine::Font>("PlimoLeap/Korean");
        // The masked list fills the lower half of the canvas, from y 422 to 844; the first ten
        // panels end at y 416, above it.
        auto& list = Rect("List", root, 0, 422, 390, 422);
        list.gameObject().AddComponent<engine::RectMask>();
        for (int p = 0; p < 20; ++p) {
            engine::GameObject* parent = p < 10 ? root : &list.gameObject();
            // Two columns and five rows, with % 5 starting the rows again for the panels in the
            // list. Panel 13 has 13 / 2 = 6, so row 1 and column 1: x 195, y 84 inside the list,
            // which is y 506 on the canvas.
            auto& panel = Rect("Panel", parent, (p % 2) * 195.f, (p / 2 % 5) * 84.f, 190, 80);
            panel.gameObject().AddComponent<engine::UiImage>()->SetColor({0.9f, 0.9f, 1, 0.9f});
            for (int i = 0; i < 4; ++i) {
                auto& holder = Rect("Holder", &panel.gameObject(), i * 45.f, 0, 45, 80);
                auto& icon = Rect("Icon", &holder.gameObject(), 5, 5, 30, 30);
                icon.gameObject().AddComponent<engine::UiImage>()->SetColor({1, 0.5f, 0.2f});
                auto& label = Rect("Label", &holder.gameObject(), 0, 40, 45, 20);
                AddText(label, font, p * 5 + i);
            }
            auto& badge = Rect("Badge", &panel.gameObject(), 150, 50, 30, 20);
            badge.gameObject().AddComponent<engine::UiImage>();
            auto& title = Rect("Title", &panel.gameObject(), 5, 60, 140, 20);
            // Labels take p * 5 + 0 to 3 and the title + 4, so the texts are numbered 0 to 99
            // without gaps, in the order they are stored.
            AddText(title, font, p * 5 + 4);
        }
    }

    void AddText(engine::RectTransform& rt, const std::shared_ptr<engine::Font>& font, int i) {
        auto* t = rt.gameObject().AddComponent<engine::UiText>();
        t->SetFont(font);
        t->SetFontSize(12);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        t->SetText("코인 " + std::to_string(i * 37));
        // Numbers 0, 4, 8 up to 96 get an outline, 25 of the 100.
        if (i % 4 == 0) rt.gameObject().AddComponent<engine::Outline>();
        texts.push_back(t);
    }
};

template <bool kChangeTexts>
void UiFrame(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() / "plimo-bench-ui";
    engine::Engine engine(HeadlessOptions(data, false));
    UiScene scene;
    engine::SceneManager::Register("UiBench", [&] { scene.Build(); });
    engine::SceneManager::LoadNow("UiBench");
    engine::UiModule ui;
    engine::DrawList list;
    ui.Fill(list);  // first build and glyph rasterising
    long long round = 0;
    for (auto _ : state) {
        if (kChangeTexts) {
            ++round;
            // The step of 131 is larger than the highest index, 99, so no number comes up twice:
            // round 1 covers 131 to 230, round 2 covers 262 to 361.
            for (size_t i = 0; i < scene.texts.size(); ++i)
                scene.texts[i]->SetText("점수 " +
                                        std::to_string(round * 131 + static_cast<long long>(i)));
        }
        list.Clear();
        ui.Fill(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}

// Per frame, nothing changed: no mesh is rebuilt; canvases are placed and every graphic's mesh
// is moved to the screen and batched.
void BM_UiFrameNoChange(benchmark::State& state) {
    UiFrame<false>(state);
}
BENCHMARK(BM_UiFrameNoChange)->Unit(benchmark::kMicrosecond);

// Per frame with all 100 texts given new strings: every text is laid out again.
void BM_UiFrameEveryTextChanged(benchmark::State& state) {
    UiFrame<true>(state);
}
BENCHMARK(BM_UiFrameEveryTextChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
