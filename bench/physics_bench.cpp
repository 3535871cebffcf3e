// Sphere sweeps against an arena of eight wall boxes, as the disc does up to 121 times a step, and
// against the same arena among many boxes out of reach.
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using engine::Vector3;

void AddWall(Vector3 position, Vector3 size, float turnY) {
    auto* go = engine::GameObject::Create("wall");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles({0, turnY, 0});
    go->SetLayer(engine::LayerMask::NameToLayer("Wall"));
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
}

/// A 7 × 12 arena: four straight walls and four corner pieces turned 45°.
void BuildArena() {
    AddWall({-3.65f, 0.5f, 6}, {0.3f, 1, 11}, 0);
    AddWall({3.65f, 0.5f, 6}, {0.3f, 1, 11}, 0);
    AddWall({0, 0.5f, -0.15f}, {6, 1, 0.3f}, 0);
    AddWall({0, 0.5f, 12.15f}, {6, 1, 0.3f}, 0);
    for (Vector3 corner :
         {Vector3{-3.5f, 0.5f, 0}, Vector3{3.5f, 0.5f, 0}, Vector3{-3.5f, 0.5f, 12}, Vector3{3.5f, 0.5f, 12}})
        AddWall(corner, {1, 1, 1}, 45);
}

/// A grid of small boxes outside the arena, on the same layer: every sweep must pass them over.
void AddDistantBoxes(int count) {
    for (int i = 0; i < count; ++i)
        AddWall({20.0f + 2.0f * static_cast<float>(i % 10), 0.5f, 2.0f * static_cast<float>(i / 10)},
                {1, 1, 1}, 0);
}

void SweepOneDiscStep(benchmark::State& state, float length, int distantBoxes = 0) {
    engine::RuntimeScope rt;
    BuildArena();
    AddDistantBoxes(distantBoxes);
    int mask = engine::LayerMask::GetMask("Wall");
    std::array<engine::RaycastHit, 20> hits;
    Vector3 direction = Vector3{-1, 0, -0.7f}.Normalized();
    for (auto _ : state) {
        int n = engine::Physics::SphereCastNonAlloc({-3.0f, 0.5f, 0.6f}, 0.25f, direction, hits.data(), 20,
                                                    length, mask);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(hits);
    }
}

void BM_SphereCastShortStep(benchmark::State& state) {
    SweepOneDiscStep(state, 0.25f);
}
void BM_SphereCastAcrossArena(benchmark::State& state) {
    SweepOneDiscStep(state, 20.0f);
}

/// The short step again with 100 more boxes far from the sweep: their cost is the bounds test.
void BM_SphereCastShortStepWith100DistantBoxes(benchmark::State& state) {
    SweepOneDiscStep(state, 0.25f, 100);
}

BENCHMARK(BM_SphereCastShortStep);
BENCHMARK(BM_SphereCastAcrossArena);
BENCHMARK(BM_SphereCastShortStepWith100DistantBoxes);

} // namespace

BENCHMARK_MAIN();
