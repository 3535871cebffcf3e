// Sphere sweeps against an arena of eight wall boxes, as the disc does up to 121 times a step.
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

void SweepOneDiscStep(benchmark::State& state, float length) {
    engine::RuntimeScope rt;
    BuildArena();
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

BENCHMARK(BM_SphereCastShortStep);
BENCHMARK(BM_SphereCastAcrossArena);

} // namespace

BENCHMARK_MAIN();
