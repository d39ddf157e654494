#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

// Full-screen layers as the layout pages draw them, software-rendered on a tall phone screen:
// translucent plain and textured panels over the whole screen (in a corner order SDL cannot copy
// as a rectangle) and a rounded card (a fan of triangles) across most of it. These are the large
// triangles the renderer cuts into pieces SDL's rasteriser interpolates right, so the figure
// follows the cost of that cutting and of the pixels it fills.
namespace {

constexpr int kWidth = 1170;
constexpr int kHeight = 2532;
constexpr int kCornerSteps = 8;
constexpr float kCornerRadius = 90;
constexpr float kMargin = 60;

std::shared_ptr<engine::Texture> Backdrop() {
    auto texture = engine::Texture::Create(256, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 256; ++x)
            texture->SetPixel(x, y, {x / 255.f, y / 511.f, 0.6f, 1});
    texture->Apply();
    return texture;
}

// A rounded rectangle as a fan about its centre.
void RoundedCard(std::vector<engine::Vertex>& vertices, std::vector<uint32_t>& indices,
                 engine::Color color) {
    const engine::Vec2 lo{kMargin, kMargin}, hi{kWidth - kMargin, kHeight - kMargin};
    vertices.push_back(engine::Vertex::Make((lo + hi) * 0.5f, color, {0.5f, 0.5f}));
    const engine::Vec2 centres[4] = {{hi.x - kCornerRadius, hi.y - kCornerRadius},
                                     {lo.x + kCornerRadius, hi.y - kCornerRadius},
                                     {lo.x + kCornerRadius, lo.y + kCornerRadius},
                                     {hi.x - kCornerRadius, lo.y + kCornerRadius}};
    for (int q = 0; q < 4; ++q) {
        for (int s = 0; s <= kCornerSteps; ++s) {
            float angle =
                (q + static_cast<float>(s) / kCornerSteps) * std::numbers::pi_v<float> / 2;
            engine::Vec2 p =
                centres[q] + engine::Vec2{std::cos(angle), std::sin(angle)} * kCornerRadius;
            vertices.push_back(engine::Vertex::Make(p, color, {p.x / kWidth, p.y / kHeight}));
        }
    }
    const auto rim = static_cast<uint32_t>(vertices.size()) - 1;
    for (uint32_t i = 1; i <= rim; ++i)
        indices.insert(indices.end(), {0, i, i % rim + 1});
}

// Runs frames of the layers; `rasterise`: SDL fills the pixels too, else only the engine's
// frame (culling, batching and cutting the layers into pieces) is timed.
void RunLayers(benchmark::State& state, bool rasterise) {
    engine::EngineOptions o = plimo::bench::HeadlessOptions(
        std::filesystem::temp_directory_path() / "plimo-bench-layers", false);
    o.withWindow = true;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    engine::Engine engine(o);
    engine::SceneManager::Register("LayerBench", [] {
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->SetBackgroundColor({0.2f, 0.3f, 0.5f, 1});
    });
    engine::SceneManager::LoadNow("LayerBench");
    std::shared_ptr<engine::Texture> backdrop = Backdrop();
    std::vector<engine::Vertex> card;
    std::vector<uint32_t> cardIndices;
    RoundedCard(card, cardIndices, {1, 1, 1, 0.8f});
    const int layers = static_cast<int>(state.range(0));
    // Corners listed from the top left, cut along the other diagonal: drawn as triangles.
    auto screenQuad = [](engine::Color color) {
        return std::vector<engine::Vertex>{engine::Vertex::Make({0, kHeight}, color, {0, 1}),
                                           engine::Vertex::Make({kWidth, kHeight}, color, {1, 1}),
                                           engine::Vertex::Make({kWidth, 0}, color, {1, 0}),
                                           engine::Vertex::Make({0, 0}, color, {0, 0})};
    };
    const std::vector<engine::Vertex> veil = screenQuad({1, 1, 1, 0.5f});
    const std::vector<engine::Vertex> shade = screenQuad({0, 0, 0, 0.3f});
    const std::vector<uint32_t> quadIndices = {0, 1, 2, 2, 3, 0};
    int overlay = engine::Renderer::AddOverlay(1, [&](engine::DrawList& list) {
        for (int i = 0; i < layers; ++i) {
            list.Add(backdrop.get(), veil, quadIndices);
            list.Add(nullptr, shade, quadIndices);
        }
        list.Add(nullptr, card, cardIndices);
    });
    engine.Frame();
    for (auto _ : state) {
        engine.Frame();
        if (rasterise) engine::Renderer::RasteriseFrame();
    }
    engine::Renderer::RemoveOverlay(overlay);
    state.counters["layers"] = static_cast<double>(layers);
}
void BM_FullScreenLayersSubmit(benchmark::State& state) {
    RunLayers(state, false);
}
BENCHMARK(BM_FullScreenLayersSubmit)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_FullScreenLayersDrawn(benchmark::State& state) {
    RunLayers(state, true);
}
BENCHMARK(BM_FullScreenLayersDrawn)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
