// The disc's work per physics step in the game's 7 x 12 arena (walls around x -3.5..3.5,
// z 0..12, built by the wall handler from the arena templates): its own swept step plus the
// 120-step prediction at throw speed, and the throw prediction the AI asks for when it aims.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/ArenaFactory.h"
#include "game/disc/DiscHandler.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/stadium/Team.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

using engine::Vector3;

/// A runtime with the game arena and a disc flying diagonally through it at throw speed.
struct FlyingDisc {
    engine::RuntimeScope rt;
    engine::LogCapture logs; // the thrower warns that the scene has no camera
    Team team{{}, Team::HumanId};
    DiscHandler* disc = nullptr;

    FlyingDisc() {
        ArenaSettings settings;
        ArenaFactory::CreateWallHandler(settings)->Init();
        disc = ArenaFactory::CreateDisc(settings);
        disc->Init();
        // A thrower standing diagonally off the disc launches it, then leaves the arena.
        auto* go = engine::GameObject::Create("Thrower");
        go->transform().SetPosition(settings.discStartPosition + Vector3{0.6f, 0, 1});
        auto* thrower = go->AddComponent<CharacterHandler>();
        thrower->Init(team, nullptr, 0);
        thrower->PlayerData().DiscSpeedMultiplier = 1;
        disc->CaughtByPlayer(thrower);
        disc->ReleasedByPlayer(thrower);
        go->transform().SetPosition({100, 0, 100});
    }
};

/// Runs body once per iteration and labels the result with its share of a 60 Hz frame.
template <class Body> void RunAndReportShareOfFrame(benchmark::State& state, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perIteration =
        elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetLabel(fmt::format("{:.2f}% of a 16.7 ms frame", 100.0 * perIteration * 60.0));
}

/// One physics step of a flying disc: the swept step with its bounces, then the 120-waypoint
/// prediction read in full. A flight continues the last step's prediction, so this is its own
/// sweep plus one predicted step; the parked case below computes all 120.
void BM_DiscFixedStepWith120StepPrediction_Arena7x12(benchmark::State& state) {
    FlyingDisc scene;
    RunAndReportShareOfFrame(state, [&] {
        scene.disc->FixedUpdate();
        benchmark::DoNotOptimize(scene.disc->FuturePositions().data());
    });
}
BENCHMARK(BM_DiscFixedStepWith120StepPrediction_Arena7x12)->Unit(benchmark::kMicrosecond);

/// One physics step of a parked disc whose holder moves every step: the prediction towards the
/// holder starts anew, so all 120 steps (121 sweeps plus re-sweeps) are computed and read.
void BM_DiscParkedStepWithFresh120StepPrediction_Arena7x12(benchmark::State& state) {
    FlyingDisc scene;
    auto* go = engine::GameObject::Create("Holder");
    auto* holder = go->AddComponent<CharacterHandler>();
    holder->Init(scene.team, nullptr, 1);
    holder->PlayerData().DiscSpeedMultiplier = 1;
    scene.disc->CaughtByPlayer(holder);
    scene.rt->StepUntil([&] { return scene.disc->IsStopped(); }, 120);
    const Vector3 parked = scene.disc->transform().position();
    int step = 0;
    RunAndReportShareOfFrame(state, [&] {
        // Towards the far corner, turning a little every step.
        go->transform().SetPosition(parked + Vector3{1.0f + 0.01f * static_cast<float>(step++ % 50), 0, 3});
        scene.disc->FixedUpdate();
        benchmark::DoNotOptimize(scene.disc->FuturePositions().data());
    });
    if (!scene.disc->IsStopped()) state.SkipWithError("the disc did not park");
}
BENCHMARK(BM_DiscParkedStepWithFresh120StepPrediction_Arena7x12)->Unit(benchmark::kMicrosecond);

/// One 120-step throw prediction towards a point, as the AI asks for up to four times when it
/// picks a throw.
void BM_DiscThrowPrediction120Steps_Arena7x12(benchmark::State& state) {
    FlyingDisc scene;
    const Vector3 aims[] = {{3, 0, 11}, {-3, 0, 11}, {3.4f, 0, 2}, {-1, 0, 0.5f}};
    std::size_t i = 0;
    RunAndReportShareOfFrame(state, [&] {
        auto prediction = scene.disc->GetFuturePositionsWithDirection(aims[i++ % 4]);
        benchmark::DoNotOptimize(prediction.data());
    });
}
BENCHMARK(BM_DiscThrowPrediction120Steps_Arena7x12)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
