#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchOptions.h"
#include "course/ObstacleContact.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/BoxCollider2D.h"
#include "run/GameLoop.h"
#include "run/PlimoClimbScene.h"
#include "run/RopeGun.h"
#include "services/GameScenes.h"

namespace {

using plimo::bench::HeadlessOptions;

using engine::GameObject;
using engine::TouchAction;
using engine::TouchEvent;
using engine::Vec2;
using plimo::RopeGun;

// The middle of the default phone screen, and the pull of the replayed shot that goes from
// the start cup into the next one (90 screen pixels make one world unit).
constexpr Vec2 TouchStart{585, 1266};
constexpr Vec2 Pulled{531, 1086};
// Frames that outlast the run's input grace, and the aim's settling.
constexpr int GraceFrames = 13;
constexpr int SettleFrames = 40;

// The run scene playing, its creature seated on the start cup with a pull held (or just let
// go). The rope's frame update is then called on its own: the input model keeps the frame's
// drag, so each call is one more frame of the rope with that drag.
struct Run {
    Run()
        : engine(
              HeadlessOptions(std::filesystem::temp_directory_path() / "plimo-bench-rope", true)) {
        engine::SceneManager::Register(plimo::GameScenes::PlimoRun, plimo::PlimoClimbScene::Build);
        engine::SceneManager::LoadNow(plimo::GameScenes::PlimoRun);
        // Hazards that block the rope on either wall, out of the shot's way, so the blocker
        // tests have something to look at.
        for (float x : {-5.2f, 5.2f}) {
            GameObject* bar = GameObject::Create("Bar");
            bar->transform().SetPosition({x, 9, 0});
            bar->AddComponent<engine::BoxCollider2D>()->SetSize({1.2f, 0.4f});
            bar->AddComponent<plimo::ObstacleContact>()->Configure(1, "", true,
                                                                   plimo::DamageSource::Hazard);
        }
        Frames(GraceFrames);
        plimo::GameLoop::Current()->StartFromUi();
        Frames(GraceFrames);
        rope = GameObject::Find("Player")->GetComponent<RopeGun>();
        start = rope->LastSeat();
        engine::InputDevices::Get()->Inject(TouchEvent{1, TouchAction::Down, TouchStart});
        Frames(1);
        engine::InputDevices::Get()->Inject(TouchEvent{1, TouchAction::Move, Pulled});
        Frames(SettleFrames);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame();
    }
    void Release() {
        engine::InputDevices::Get()->Inject(TouchEvent{1, TouchAction::Up, std::nullopt});
        Frames(1);
    }

    engine::Engine engine;
    RopeGun* rope = nullptr;
    plimo::WallRing* start = nullptr;
};

// One frame of aiming: the drag smoothing, the launch velocity and the preview of nine dots,
// each flight step of it with its blocker cast.
void BM_RopePreviewRefresh(benchmark::State& state) {
    Run run;
    if (!run.start || !run.rope->IsAiming() || run.rope->Dots().ShownCount() == 0) {
        state.SkipWithError("the creature does not aim");
        return;
    }
    for (auto _ : state) {
        run.rope->OnUpdate();
        benchmark::DoNotOptimize(run.rope->AimPower());
    }
    state.counters["dots"] = run.rope->Dots().ShownCount();
}
BENCHMARK(BM_RopePreviewRefresh)->Unit(benchmark::kMicrosecond);

// One whole shot from the start cup into the next cup: the launch and every 0.02 s flight
// step with its body sweep, catch test (and blocker cast) and cup contacts, frame by frame.
void BM_RopeFullFlight(benchmark::State& state) {
    Run run;
    if (!run.start) {
        state.SkipWithError("the creature has no start cup");
        return;
    }
    run.Release();
    run.rope->SeatOn(run.start);
    long long frames = 0;
    long long flights = 0;
    long long caught = 0;
    for (auto _ : state) {
        run.rope->SeatOn(run.start);
        run.rope->OnUpdate();  // the release: the launch
        while (run.rope->Phase() == plimo::E_SHOT::OUT) {
            run.rope->OnUpdate();
            ++frames;
        }
        ++flights;
        caught += run.rope->LatchedRing() != run.start && run.rope->IsSeated();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(flights);
    state.counters["caught"] = static_cast<double>(caught) / static_cast<double>(flights);
}
BENCHMARK(BM_RopeFullFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
