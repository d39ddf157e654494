#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BenchOptions.h"
#include "course/FallingRock.h"
#include "course/MovingLaser.h"
#include "course/MovingSaw.h"
#include "course/ObstaclePhysics.h"
#include "course/ObstacleVisuals.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Objects.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameLoop.h"
#include "run/PlayerHealth.h"
#include "run/PlimoClimbScene.h"
#include "services/GameScenes.h"

namespace {

using plimo::bench::HeadlessOptions;

using engine::GameObject;
using engine::Vec2;

constexpr float FrameTime = 1.f / 60;
constexpr int Lasers = 10;
constexpr int Saws = 5;
constexpr int Rocks = 5;
// A preview's worth of blocker casts (one per dot) and one body sweep per frame.
constexpr int PreviewCasts = 9;
constexpr int GraceFrames = 13;
// Falling rocks are put back after this many frames, while they are still in the view.
constexpr int RockLife = 60;

// The run scene playing, with every hazard live around the creature: lasers in the gaps above
// it, saws on rails among them and rocks dropping beside it.
struct Field {
    Field()
        : engine(HeadlessOptions(std::filesystem::temp_directory_path() / "plimo-bench-hazards",
                                 true)) {
        engine::SceneManager::Register(plimo::GameScenes::PlimoRun, plimo::PlimoClimbScene::Build);
        engine::SceneManager::LoadNow(plimo::GameScenes::PlimoRun);
        for (int i = 0; i < GraceFrames; ++i)
            engine.Frame();
        plimo::GameLoop::Current()->StartFromUi();
        for (int i = 0; i < GraceFrames; ++i)
            engine.Frame();
        GameObject* player = GameObject::Find("Player");
        health = player->GetComponent<plimo::PlayerHealth>();
        body = player->GetComponent<engine::BoxCollider2D>();
        rigidbody = player->GetComponent<engine::Rigidbody2D>();
        rigidbody->SetType(engine::Rigidbody2D::BodyType::Kinematic);
        health->GiveIframes(1e9f);  // every touch is taken, none kills

        for (int i = 0; i < Lasers; ++i) {
            auto* laser = Place<plimo::MovingLaser>("Laser", {0, 4 + 1.6f * i});
            laser->Configure(visuals, 0.1f * i, 1, 0.7f * i);
            lasers.push_back(laser);
        }
        for (int i = 0; i < Saws; ++i) {
            const float y = 5 + 3.1f * i;
            auto* saw = Place<plimo::MovingSaw>("Saw", {0, y});
            saw->Configure(visuals, health, {0, y - 5}, {0, y + 5}, 0.2f * i, 1, 0.5f * i);
            saws.push_back(saw);
        }
        DropRocks();
    }

    template <class T>
    T* Place(const char* name, Vec2 at) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition({at.x, at.y, 0});
        return object->AddComponent<T>();
    }

    // Rocks triggered by the creature on the left wall, falling while it stands on the right.
    void DropRocks() {
        for (plimo::FallingRock* rock : rocks)
            engine::Objects::DestroyImmediate(&rock->gameObject());
        rocks.clear();
        rigidbody->SetPosition({-5, 6});
        for (int i = 0; i < Rocks; ++i) {
            auto* rock = Place<plimo::FallingRock>("Rock", {0, 6 + static_cast<float>(i)});
            rock->Configure(visuals, health, 0.25f * i, 1);
            rock->Advance(FrameTime);
            rock->Advance(rock->WarningSeconds());
            rocks.push_back(rock);
        }
        rigidbody->SetPosition({3, 2});
    }

    void Frame() {
        for (plimo::MovingLaser* laser : lasers) {
            laser->Advance(FrameTime);
            laser->OnLateUpdate();
        }
        for (plimo::MovingSaw* saw : saws)
            saw->Advance(FrameTime);
        for (plimo::FallingRock* rock : rocks)
            rock->Advance(FrameTime);
        engine::Physics2D::SyncTransforms();
        // The rope's preview up through the field, and one flight step of the body.
        engine::RaycastHit2D hit;
        Vec2 from{3, 2};
        for (int i = 0; i < PreviewCasts; ++i) {
            const Vec2 to{3 - 0.7f * i, 2 + 1.8f * (i + 1)};
            benchmark::DoNotOptimize(plimo::ObstaclePhysics::CastBlocker(from, to, 0.08f, hit));
            from = to;
        }
        bool blocked = false;
        benchmark::DoNotOptimize(
            plimo::ObstaclePhysics::SweepPlayer(body, health, {3, 2}, {2.4f, 3.5f}, blocked));
    }

    engine::Engine engine;
    plimo::ObstacleVisuals visuals;
    plimo::PlayerHealth* health = nullptr;
    engine::BoxCollider2D* body = nullptr;
    engine::Rigidbody2D* rigidbody = nullptr;
    std::vector<plimo::MovingLaser*> lasers;
    std::vector<plimo::MovingSaw*> saws;
    std::vector<plimo::FallingRock*> rocks;
};

// One frame of a run with 10 lasers, 5 saws and 5 rocks live: their updates (cycle, sweep,
// fade, the saws' and rocks' hit casts) and the rope's blocker casts and body sweep among them.
void BM_HazardFieldFrame(benchmark::State& state) {
    Field field;
    long long frames = 0;
    long long falling = 0;
    long long drops = 0;
    for (auto _ : state) {
        if (++frames % RockLife == 0) {
            state.PauseTiming();
            // How many were still falling at the end of their time: all of them, normally.
            for (const plimo::FallingRock* rock : field.rocks)
                falling += rock->Falling() && !rock->Finished();
            ++drops;
            field.DropRocks();
            state.ResumeTiming();
        }
        field.Frame();
    }
    state.counters["rocks_live"] =
        drops ? static_cast<double>(falling) / static_cast<double>(drops) : Rocks;
}
BENCHMARK(BM_HazardFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
