#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "BenchOptions.h"
#include "course/ClimbObstacles.h"
#include "course/InfiniteClimb.h"
#include "course/ShotCheck.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/PlayerHealth.h"
#include "run/PrototypeArena.h"
#include "run/RopeGun.h"
#include "run/RunModifiers.h"
#include "run/WallRing.h"
#include "services/GameTables.h"

namespace {

using plimo::bench::HeadlessOptions;

using engine::GameObject;
using engine::Vec2;
using plimo::InfiniteClimb;
using plimo::ShotCheck;
using plimo::WallRing;

// A typical jump of a course: up and across to the other side.
constexpr Vec2 From{0.2722f, 11.402f};
constexpr Vec2 To{-3.6516f, 16.0291f};

// Jumps of the course for the full grid: typical, an easy short hop (many long flights land)
// and a hard long one.
struct Pair {
    Vec2 from;
    Vec2 to;
};
constexpr Pair Jumps[] = {
    {From, To},
    {{-2.2f, 40}, {0.1f, 44.6f}},
    {{3.5f, 80}, {-3.7f, 86.9f}},
};

// The engine's physics world gives the simulator the run's gravity.
struct World {
    World()
        : engine(HeadlessOptions(std::filesystem::temp_directory_path() / "plimo-bench-course",
                                 true)) {
        engine::Physics2D::SetGravity(plimo::PrototypeArena::Gravity);
    }
    engine::Engine engine;
};

// The level, the creature with its rope and the course, as the run scene has them.
struct Course {
    GameObject* player = nullptr;
    InfiniteClimb* course = nullptr;

    void Build(uint64_t seed) {
        engine::Random::Seed(seed);
        GameObject* level = GameObject::Create("Level");
        player = GameObject::Create("Player");
        player->AddComponent<engine::Rigidbody2D>()->SetType(
            engine::Rigidbody2D::BodyType::Kinematic);
        player->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.86f});
        player->AddComponent<plimo::PlayerHealth>();
        player->AddComponent<plimo::RopeGun>();
        course = GameObject::Create("InfiniteClimb")->AddComponent<InfiniteClimb>();
        course->SetPlayer(player);
        course->SetLevelRoot(level);
        course->SetHookObject([] { return &WallRing::Create("Ring", {})->gameObject(); });
    }
    // Puts the creature just above the next cup, as if it had caught it.
    void StepUp() const {
        const float y = player->transform().Position().y;
        player->transform().SetPosition({0, NextAbove(y).y + 0.1f, 0});
    }
    Vec2 NextAbove(float y) const {
        Vec2 next{0, 1e9f};
        for (WallRing* ring : course->Rings()) {
            const engine::Vec3 p = ring->transform().Position();
            if (p.y > y + 0.5f && p.y < next.y) next = {p.x, p.y};
        }
        return next;
    }
};

// Runs one frame as the iteration's time, noted in `frames` (seconds).
void TimedFrame(World& world, benchmark::State& state, std::vector<double>& frames) {
    const auto start = std::chrono::steady_clock::now();
    world.engine.Frame();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    frames.push_back(seconds);
    state.SetIterationTime(seconds);
}

void BM_ShotCheckOpen(benchmark::State& state) {
    World world;
    const Pair jump = Jumps[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(ShotCheck::Open(jump.from, jump.to));
    state.counters["open"] = static_cast<double>(ShotCheck::Open(jump.from, jump.to).size());
}
BENCHMARK(BM_ShotCheckOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ShotCheckReaches(benchmark::State& state) {
    World world;
    for (auto _ : state)
        benchmark::DoNotOptimize(ShotCheck::Reaches(From, To, ShotCheck::MinShots));
}
BENCHMARK(BM_ShotCheckReaches)->Unit(benchmark::kMicrosecond);

void BM_ShotCheckPlaceCushion(benchmark::State& state) {
    World world;
    // A wall-bank landing from the right wall over to the left.
    const Vec2 from{3, 20};
    const Vec2 to{-1.5f, 24.8f};
    Vec2 cushion;
    for (auto _ : state)
        benchmark::DoNotOptimize(ShotCheck::PlaceCushion(from, to, {-1.4f, 3.3f}, cushion));
}
BENCHMARK(BM_ShotCheckPlaceCushion)->Unit(benchmark::kMillisecond);

// The whole first course: 28 cups, each placed and proven.
void BM_FirstCourse(benchmark::State& state) {
    World world;
    uint64_t seed = 1;
    for (auto _ : state) {
        const uint64_t s = seed++;
        engine::SceneManager::Register("CourseBench", [s] { Course().Build(s); });
        engine::SceneManager::LoadNow("CourseBench");
    }
}
BENCHMARK(BM_FirstCourse)->Unit(benchmark::kMillisecond);

// One frame in which the creature climbs a cup and the cup far below it is moved to the top
// and placed there, with the obstacle of its gap chosen, fitted and proven against the shots
// and the sections far below dropped; the 99th percentile over a long climb.
void BM_RecycleWithPlacement(benchmark::State& state) {
    World world;
    Course course;
    engine::SceneManager::Register("CourseBench", [&] { course.Build(7); });
    engine::SceneManager::LoadNow("CourseBench");
    world.engine.Frame();
    std::vector<double> frames;
    const plimo::ClimbObstacles* obstacles =
        InfiniteClimb::Current()->gameObject().GetComponent<plimo::ClimbObstacles>();
    int sections = 0;
    for (auto _ : state) {
        course.StepUp();
        TimedFrame(world, state, frames);
        sections += obstacles ? obstacles->ActiveSectionCount() : 0;
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double share) {
        return frames[std::min(frames.size() - 1, static_cast<size_t>(share * frames.size()))];
    };
    state.counters["p50_ms"] = at(0.5) * 1000;
    state.counters["p99_ms"] = at(0.99) * 1000;
    state.counters["max_ms"] = frames.back() * 1000;
    state.counters["height"] = course.player->transform().Position().y;
    // Sections standing in the course, on average over the frames.
    state.counters["sections"] = static_cast<double>(sections) / static_cast<double>(frames.size());
}
BENCHMARK(BM_RecycleWithPlacement)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

// The frame after a frayed rope and a soggy line are taken 40 cups up a course: the cups above
// the creature are fitted to the weaker rope, placed anew where that is not enough, and every
// field is proven again with it; one course per iteration, the slowest of them too.
void BM_RefitAfterHardshipCards(benchmark::State& state) {
    World world;
    uint64_t seed = 1;
    std::vector<double> frames;
    for (auto _ : state) {
        Course course;
        const uint64_t s = seed++;
        engine::SceneManager::Register("CourseBench", [&] { course.Build(s); });
        engine::SceneManager::LoadNow("CourseBench");
        world.engine.Frame();
        for (int i = 0; i < 40; ++i) {
            course.StepUp();
            world.engine.Frame();
        }
        auto* modifiers = course.player->AddComponent<plimo::RunModifiers>();
        for (const plimo::AugmentRow& row : plimo::GameTables::Augments()) {
            if (row.id == "frayed_rope" || row.id == "soggy_line") modifiers->Apply(row);
        }
        TimedFrame(world, state, frames);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p50_ms"] = frames[frames.size() / 2] * 1000;
    state.counters["max_ms"] = frames.back() * 1000;
}
BENCHMARK(BM_RefitAfterHardshipCards)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace
