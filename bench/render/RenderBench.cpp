/*
 * Times the drawing of scattered translucent quads by two routes that are fed the same data.
 * Placements() derives the sprites from a fixed seed; EngineSide turns them into scene objects,
 * while RawSide keeps them as plain structs and does the culling, sorting and batching itself.
 * Setup happens in the two constructors, outside the timed loops. In the drawn benchmarks the
 * frame is prepared first and rasterised second: Frame() then RasteriseFrame() for the engine,
 * Submit() then Draw() for raw SDL. Both routes must agree on view size, sprite size and sort
 * order, or the figures no longer compare like with like.
 */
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
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// N sprites per frame on the default phone screen, software-rendered: through the engine
// (objects, transforms, culling, sorting, batching) against the same quads prepared by hand and
// handed straight to SDL_RenderGeometry. The sprites use four textures, a quarter of them lie
// outside the view and they are spread over three sorting layers, so both sides cull, sort and
// break batches as a real scene makes them. Each side is timed twice: its own work alone
// (the submission) and with SDL's software rasteriser drawing the frame.
namespace {

constexpr int kWidth = engine::Screen::kDefaultWidth;
constexpr int kHeight = engine::Screen::kDefaultHeight;
constexpr float kHalfHeight = 14.0666667f;
constexpr int kTextureSize = 64;
constexpr int kTextures = 4;
constexpr int kLayers = 3;
// Tied to kTextureSize and kHalfSize: 64 / 128 = 0.5 units a side, so 0.25 for half. The engine
// sizes its sprites from this value and the raw side from kHalfSize, so change them together.
constexpr float kPixelsPerUnit = 128;  // half a unit: 45 screen pixels
constexpr float kHalfSize = 0.25f;     // half a sprite in world units
constexpr uint64_t kSeed = 7;

std::shared_ptr<engine::Texture> SpriteTexture(int variant) {
    auto texture = engine::Texture::Create(kTextureSize, kTextureSize);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            float dx = x - kTextureSize / 2.f, dy = y - kTextureSize / 2.f;
            // A disc of radius 32 texels: the limit is 64 * 64 / 4 = 1024, so the corner texel (0,
            // 0), at 32² + 32² = 2048, is transparent and the centre opaque.
            bool inside = dx * dx + dy * dy < kTextureSize * kTextureSize / 4.f;
            texture->SetPixel(
                x, y,
                {static_cast<float>(x) / kTextureSize, static_cast<float>(y) / kTextureSize,
                 0.2f + 0.2f * static_cast<float>(variant), inside ? 1.f : 0.f});
        }
    }
    texture->Apply();
    return texture;
}

struct Placement {
    engine::Vec3 position;
    engine::Color color;
    int layer;
    int order;
    int texture;
};

// The same scattered sprites for both sides; one in four lies beside the view.
std::vector<Placement> Placements(int count) {
    // Reseeded on every call, so two calls with the same count return identical lists. Adding or
    // reordering draws below changes every later sprite.
    engine::SeededRandom random(kSeed);
    std::vector<Placement> out;
    const float halfWidth = kHalfHeight * kWidth / kHeight;
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * random.NextFloatInclusive(); };
    for (int i = 0; i < count; ++i) {
        engine::Vec3 position{range(-halfWidth, halfWidth), range(-kHalfHeight, kHalfHeight),
                              range(-1, 1)};
        // Moves the sprite outward by a whole view width: x in [0, halfWidth] becomes [2 *
        // halfWidth, 3 * halfWidth], mirrored for negative x. It therefore lies clear of the edge,
        // not across it.
        if (i % 4 == 3) position.x += (position.x < 0 ? -1 : 1) * 2 * halfWidth;
        out.push_back({position,
                       {1, 1, 1, range(0.5f, 1)},
                       random.Next(0, kLayers),
                       random.Next(0, 10),
                       random.Next(0, kTextures)});
    }
    return out;
}

// The engine is declared before the sprites, so it is constructed first and outlives them on
// destruction.
struct EngineSide {
    explicit EngineSide(int count)
        : engine([] {
              engine::EngineOptions o = plimo::bench::HeadlessOptions(
                  std::filesystem::temp_directory_path() / "plimo-bench-render", false);
              o.withWindow = true;
              o.screenWidth = kWidth;
              o.screenHeight = kHeight;
              return o;
          }()) {
        for (int t = 0; t < kTextures; ++t) {
            sprites.push_back(engine::Sprite::Create(SpriteTexture(t),
                                                     {0, 0, kTextureSize, kTextureSize},
                                                     {0.5f, 0.5f}, kPixelsPerUnit));
        }
        std::vector<Placement> placements = Placements(count);
        // The builder captures the local placements by reference, so the scene must be built while
        // this constructor is still running.
        engine::SceneManager::Register("RenderBench", [&] {
            engine::GameObject* cam = engine::GameObject::Create("Camera");
            cam->SetTag("MainCamera");
            cam->transform().SetPosition({0, 0, -10});
            // The same half height that RawSide::Submit culls and scales with, so both sides see
            // the same part of the world.
            cam->AddComponent<engine::Camera>()->SetOrthographicSize(kHalfHeight);
            for (const Placement& p : placements) {
                engine::GameObject* o = engine::GameObject::Create("Sprite");
                o->transform().SetPosition(p.position);
                auto* r = o->AddComponent<engine::SpriteRenderer>();
                r->SetSprite(sprites[static_cast<size_t>(p.texture)]);
                r->SetColor(p.color);
                r->SetSortingLayer(p.layer);
                r->SetSortingOrder(p.order);
            }
        });
        engine::SceneManager::LoadNow("RenderBench");
        // One frame runs here so that first-frame work stays out of the timed loop.
        engine.Frame();
    }
    engine::Engine engine;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

// What a hand-written renderer does each frame: cull the quads against the view, sort them,
// build the vertices in screen pixels and cut a batch wherever the texture changes.
struct RawSide {
    explicit RawSide(int count) : placements(Placements(count)) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        for (int t = 0; t < kTextures; ++t) {
            auto source = SpriteTexture(t);
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  kTextureSize, kTextureSize);
            // The last argument is the row length in bytes: 64 texels of 4 bytes each, 256.
            SDL_UpdateTexture(texture, nullptr, source->Pixels().Rgba().data(), kTextureSize * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // Filtered like the engine's texture (bilinear, its default).
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            textures.push_back(texture);
        }
    }
    // Destroying the renderer also frees the textures created from it, so they need no loop of
    // their own. The surface is the renderer's target and has to go last.
    ~RawSide() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Rebuilds the whole frame from the placements. The vectors are cleared, not replaced, so
    // later frames refill storage already allocated.
    void Submit() {
        const float scale = kHeight / (2 * kHalfHeight);
        const float halfWidth = kHalfHeight * kWidth / kHeight;
        visible.clear();
        for (const Placement& p : placements) {
            // Tests the quad's edges, not its centre: a sprite centred 0.2 units past the right
            // edge still reaches into view and stays, one 0.3 units past is dropped.
            if (p.position.x + kHalfSize < -halfWidth || p.position.x - kHalfSize > halfWidth ||
                p.position.y + kHalfSize < -kHalfHeight || p.position.y - kHalfSize > kHalfHeight)
                continue;
            visible.push_back(&p);
        }
        // Layer decides first, then order, then depth, with larger z (farther from the engine
        // side's camera at z = -10) drawn first. Full ties keep placement order.
        std::stable_sort(visible.begin(), visible.end(),
                         [](const Placement* a, const Placement* b) {
                             if (a->layer != b->layer) return a->layer < b->layer;
                             if (a->order != b->order) return a->order < b->order;
                             return a->position.z > b->position.z;
                         });
        vertices.clear();
        indices.clear();
        batches.clear();
        const float half = kHalfSize * scale;
        for (const Placement* p : visible) {
            // Only neighbours in sorted order share a batch, since regrouping by texture would
            // change how translucent sprites overlap. Textures 0, 0, 2, 0 give three batches,
            // starting at indices 0, 12 and 18.
            if (batches.empty() || batches.back().texture != p->texture)
                batches.push_back({p->texture, indices.size(), 0});
            float cx = p->position.x * scale + kWidth / 2.f;
            // World y points up and screen y down, hence the subtraction: y = kHalfHeight lands on
            // pixel row 0.
            float cy = kHeight / 2.f - p->position.y * scale;
            SDL_Color c{255, 255, 255, engine::Color::ToByte(p->color.a)};
            int base = static_cast<int>(vertices.size());
            vertices.push_back({{cx - half, cy + half}, c, {0, 1}});
            vertices.push_back({{cx + half, cy + half}, c, {1, 1}});
            vertices.push_back({{cx + half, cy - half}, c, {1, 0}});
            vertices.push_back({{cx - half, cy - half}, c, {0, 0}});
            // Two triangles sharing the diagonal from top left to bottom right. Adding base makes
            // the indices absolute: the second quad, base 4, gives 7, 6, 5, 7, 5, 4.
            for (int k : {3, 2, 1, 3, 1, 0})
                indices.push_back(base + k);
            batches.back().count += 6;
        }
    }

    // Draws what the last Submit() left in the vectors. Each batch passes the full vertex array
    // because its indices are absolute; only the index range moves.
    void Draw() {
        SDL_SetRenderDrawColor(renderer, 49, 77, 121, 255);
        SDL_RenderClear(renderer);
        for (const Batch& b : batches) {
            SDL_RenderGeometry(renderer, textures[static_cast<size_t>(b.texture)], vertices.data(),
                               static_cast<int>(vertices.size()), indices.data() + b.first,
                               static_cast<int>(b.count));
        }
        // Makes SDL carry out the queued commands now, so the pixel work falls inside the timed
        // iteration.
        SDL_RenderFlush(renderer);
    }

    struct Batch {
        int texture;
        size_t first;
        size_t count;
    };
    std::vector<Placement> placements;
    // Points into placements, which must not be resized or reordered while these are in use.
    std::vector<const Placement*> visible;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<SDL_Texture*> textures;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The engine's frame as a headless run without a picture to write has it.
void BM_EngineSpritesSubmit(benchmark::State& state) {
    EngineSide side(static_cast<int>(state.range(0)));
    for (auto _ : state)
        side.engine.Frame();
    state.counters["sprites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EngineSpritesSubmit)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RawSdlSpritesSubmit(benchmark::State& state) {
    RawSide side(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        side.Submit();
        // Keeps the result in use so the optimiser has no ground to discard the work.
        benchmark::DoNotOptimize(side.vertices.data());
    }
    state.counters["sprites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RawSdlSpritesSubmit)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The engine's frame drawn into pixels, as a window or a written picture has it.
void BM_EngineSpritesDrawn(benchmark::State& state) {
    EngineSide side(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        side.engine.Frame();
        engine::Renderer::RasteriseFrame();
    }
    state.counters["sprites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EngineSpritesDrawn)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_RawSdlSpritesDrawn(benchmark::State& state) {
    RawSide side(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        side.Submit();
        side.Draw();
    }
    // Counts the sprites placed, not those drawn: of 1000, the 250 shifted sideways are culled.
    state.counters["sprites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RawSdlSpritesDrawn)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
