#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SeededRandom.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// N sprites per frame on the default phone screen, software-rendered: through the engine
// (objects, transforms, culling, sorting, batching) against the same quads handed straight to
// SDL_RenderGeometry.
namespace {

constexpr int kWidth = engine::Screen::kDefaultWidth;
constexpr int kHeight = engine::Screen::kDefaultHeight;
constexpr float kHalfHeight = 14.0666667f;
constexpr int kTextureSize = 64;
constexpr float kPixelsPerUnit = 128;  // half a unit: 45 screen pixels
constexpr uint64_t kSeed = 7;

std::shared_ptr<engine::Texture> SpriteTexture() {
    auto texture = engine::Texture::Create(kTextureSize, kTextureSize);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            float dx = x - kTextureSize / 2.f, dy = y - kTextureSize / 2.f;
            bool inside = dx * dx + dy * dy < kTextureSize * kTextureSize / 4.f;
            texture->SetPixel(x, y,
                              {static_cast<float>(x) / kTextureSize,
                               static_cast<float>(y) / kTextureSize, 0.8f, inside ? 1.f : 0.f});
        }
    }
    texture->Apply();
    return texture;
}

struct Placement {
    engine::Vec3 position;
    engine::Color color;
    int order;
};

// The same scattered sprites for both sides: world positions inside the view.
std::vector<Placement> Placements(int count) {
    engine::SeededRandom random(kSeed);
    std::vector<Placement> out;
    const float halfWidth = kHalfHeight * kWidth / kHeight;
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * random.NextFloatInclusive(); };
    for (int i = 0; i < count; ++i) {
        engine::Vec3 position{range(-halfWidth, halfWidth), range(-kHalfHeight, kHalfHeight),
                              range(-1, 1)};
        out.push_back({position, {1, 1, 1, range(0.5f, 1)}, random.Next(0, 10)});
    }
    return out;
}

void BM_EngineSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto data = std::filesystem::temp_directory_path() / "plimo-bench-render";
    engine::EngineOptions o = plimo::bench::HeadlessOptions(data, false);
    o.withWindow = true;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    engine::Engine engine(o);
    auto texture = SpriteTexture();
    auto sprite = engine::Sprite::Create(texture, {0, 0, kTextureSize, kTextureSize}, {0.5f, 0.5f},
                                         kPixelsPerUnit);
    std::vector<Placement> placements = Placements(count);
    engine::SceneManager::Register("RenderBench", [&] {
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(kHalfHeight);
        for (const Placement& p : placements) {
            engine::GameObject* o = engine::GameObject::Create("Sprite");
            o->transform().SetPosition(p.position);
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(sprite);
            r->SetColor(p.color);
            r->SetSortingOrder(p.order);
        }
    });
    engine::SceneManager::LoadNow("RenderBench");
    engine.Frame();
    for (auto _ : state)
        engine.Frame();
    state.counters["sprites"] = count;
}
BENCHMARK(BM_EngineSprites)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RawSdlSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto source = SpriteTexture();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, kTextureSize, kTextureSize);
    SDL_UpdateTexture(texture, nullptr, source->Pixels().Rgba().data(), kTextureSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Filtered like the engine's texture (bilinear, its default).
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    // The quads the engine draws, already in screen pixels and in drawing order.
    std::vector<Placement> placements = Placements(count);
    std::stable_sort(
        placements.begin(), placements.end(), [](const Placement& a, const Placement& b) {
            return a.order != b.order ? a.order < b.order : a.position.z > b.position.z;
        });
    const float scale = kHeight / (2 * kHalfHeight);
    const float half = 0.25f * scale;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const Placement& p : placements) {
        float cx = p.position.x * scale + kWidth / 2.f, cy = kHeight / 2.f - p.position.y * scale;
        SDL_Color c{255, 255, 255, engine::Color::ToByte(p.color.a)};
        int base = static_cast<int>(vertices.size());
        vertices.push_back({{cx - half, cy + half}, c, {0, 1}});
        vertices.push_back({{cx + half, cy + half}, c, {1, 1}});
        vertices.push_back({{cx + half, cy - half}, c, {1, 0}});
        vertices.push_back({{cx - half, cy - half}, c, {0, 0}});
        for (int k : {3, 2, 1, 3, 1, 0})
            indices.push_back(base + k);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
    }
    state.counters["sprites"] = count;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RawSdlSprites)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
