// One plan of the AI controller on the default 7 x 12 arena, in its most expensive form:
// a chase where no predicted point can be reached in time, so all eight picks search a path and
// the fallback searches a ninth, and a throw plan where every drawn spot sends the disc mostly
// over the AI's own ground, so all four flights are predicted before the best is kept. On the
// starting halves every throw at the human crosses mostly foreign ground, so the throw plan is
// measured late in a match, when the human keeps only a strip at its end.
// A frame lasts 16.7 ms; a plan should stay below 2 % of it (0.33 ms).
#include "../tests/game/control/ControlRig.h"

#include "framework/utils/VeskExtensionMethods.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using controltest::ControlRig;
using controltest::RigOptions;
using engine::Vector2;
using engine::Vector3;

constexpr int AITeam = Team::AIId;

float OwnShare(ControlRig& rig, Vector3 spot) {
    const auto flight = rig.disc->GetFuturePositionsWithDirection(spot);
    int own = 0;
    for (const auto& entry : flight)
        own += rig.field->IsOccupiedByTeam(entry.Position, AITeam);
    return static_cast<float>(own) / static_cast<float>(flight.size());
}

/// Every spot the throw plan can draw from the disc's place (angles 20..50 degrees either side of
/// the human, 1..3 units away) gives a flight at least half over the AI's own ground.
bool EveryThrowStaysHome(ControlRig& rig) {
    const Vector3 disc = rig.disc->transform().position();
    const Vector3 toHuman = rig.human->transform().position() - disc;
    const Vector2 dir = Vector2{toHuman.x, toHuman.z}.Normalized();
    for (float angle = -50; angle <= 50; angle += 5) {
        if (angle > -20 && angle < 20) continue;
        for (float distance : {1.0f, 2.0f, 3.0f}) {
            const Vector2 offset = VeskGames::VeskExtensionMethods::Rotate(dir, angle) * distance;
            const Vector3 spot = rig.field->GetClosestPoint(AITeam, disc + Vector3{offset.x, 0, offset.y});
            if (OwnShare(rig, spot) < 0.5f) return false;
        }
    }
    return true;
}

void BM_ChasePlanNinePathSearches(benchmark::State& state) {
    ControlRig rig(RigOptions{.difficulty = 0.0f});
    AIPlayer& ai = rig.aiPlayer;
    for (int i = 0; i < 30; ++i) // the slowest AI: every predicted point is out of reach
        ai.OnStateEnter(CharacterState::HoldingDisc);
    rig.ai->transform().SetPosition({-2.8f, 0, 10.5f});
    rig.Throw({2.8f, 0.5f, 2}, {2.8f, 0, 3});
    ai.ResetMovementValues(0);
    for (auto _ : state) {
        ai.ResetMovementValues(0);
        ai.OnStateBegin(CharacterState::SearchingDisc);
        benchmark::DoNotOptimize(ai.MovementPositions().data());
        if (ai.IsHeadingToDisc()) state.SkipWithError("a point was reachable: not the worst case");
    }
}
BENCHMARK(BM_ChasePlanNinePathSearches)->Unit(benchmark::kMicrosecond);

/// The AI takes every row from the given one up.
void AIOwnsFromRow(GameField& field, int firstRow) {
    for (int y = firstRow; y < field.GridHeight(); ++y)
        for (int x = 0; x < field.GridWidth(); ++x)
            field.GetCell({x, y})->Occupation = AITeam;
}

void BM_ThrowPlanFourPredictions(benchmark::State& state) {
    ControlRig rig; // level 6: past the tutorial levels, the widest aim
    AIPlayer& ai = rig.aiPlayer;
    AIOwnsFromRow(*rig.field, rig.field->GridHeight() / 6);
    rig.human->transform().SetPosition({0, 0, 1});
    bool found = false;
    for (float z = 11.0f; z >= 7.0f && !found; z -= 0.5f) {
        for (float x = -2.5f; x <= 2.5f && !found; x += 0.5f) {
            rig.ai->transform().SetPosition({x, 0, z - 1});
            rig.HoldDisc(*rig.ai, {x, 0.5f, z});
            found = EveryThrowStaysHome(rig);
            if (!found) rig.ai->ReleaseDisc();
        }
    }
    if (!found) {
        state.SkipWithError("no parking place where every throw stays over own ground");
        return;
    }
    const Vector3 disc = rig.disc->transform().position();
    state.SetLabel("disc at (" + std::to_string(disc.x) + ", " + std::to_string(disc.z) + ")");
    for (auto _ : state) {
        ai.OnStateEnter(CharacterState::HoldingDisc);
        ai.OnStateBegin(CharacterState::HoldingDisc);
        benchmark::DoNotOptimize(ai.MovementPositions().data());
    }
}
BENCHMARK(BM_ThrowPlanFourPredictions)->Unit(benchmark::kMicrosecond);

/// The pieces: one path search across the AI's half, and one 120-step flight prediction.
void BM_OnePathSearch(benchmark::State& state) {
    ControlRig rig;
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.field->FindPath({-2.8f, 0, 10.5f}, {2.8f, 0, 6.5f}, AITeam));
}
BENCHMARK(BM_OnePathSearch)->Unit(benchmark::kMicrosecond);

void BM_OneFlightPrediction(benchmark::State& state) {
    ControlRig rig;
    rig.HoldDisc(*rig.ai, {0, 0.5f, 10});
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.disc->GetFuturePositionsWithDirection({1, 0, 8}));
}
BENCHMARK(BM_OneFlightPrediction)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
