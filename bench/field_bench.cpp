// The field's heaviest operations on the game's arena (7 x 12 world units, 35 x 60 cells in
// regular mode): a capture that fills the whole rival half (also on arenas 2, 4 and 8 times as
// long and as wide), paths across the arena with rival
// cells in the way, and the nearest acceptable point to a target far off the floor.
// Each path is found three ways: by the field (heap queue), by the field's search with the
// linear-scan queue in place of the heap, and by the plain baseline search of
// LiteralPathSearch.h (linear-scan queue, maps, the field's Cost and Neighbors at every step).
// All three must give the same path, or the bench stops.
#include "LiteralPathSearch.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/characters/PlayerData.h"
#include "game/field/AStarSearch.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"
#include "game/stadium/Team.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Coords = engine::Vector2Int;

/// A regular-mode field on the game's arena in its own runtime.
class ArenaField {
public:
    /// scale multiplies both sides of the arena (and the cells along them).
    explicit ArenaField(int scale = 1) {
        VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "0"}});
        auto* go = engine::GameObject::Create("GameField");
        auto* splats = go->AddComponent<SplatHandler>();
        field = go->AddComponent<GameField>();
        splats->gameField = field;
        field->splatHandler = splats;
        const auto k = static_cast<float>(scale);
        field->ArenaWidth = 7 * scale;
        field->ArenaHeight = 12 * scale;
        field->bottomLeft = {-3.5f * k, 0, 0};
        field->topRight = {3.5f * k, 0, 12 * k};
        field->HumanTeam = &human;
        field->AITeam = &ai;
        field->InitField();
    }

    engine::Vector3 At(Coords c) const { return field->GridToWorld(c); }

    /// The AI draws a line over the human's ground; with the human standing elsewhere on it and the
    /// line cutting nothing off, only the line's cells change owner.
    void GiveToAI(Coords from, Coords to, Coords humanStands) {
        field->UpdatePlayerPos(At(humanStands));
        field->ResetState();
        field->CurrentDrawingPlayer = &aiPlayer;
        std::vector<Coords> line{from};
        for (Coords c : field->HandleLine(from, to, false))
            line.push_back(c);
        line.push_back(to);
        field->DrawLine(line);
    }

    /// Rival bars across the human half, open at alternate ends, so a path from the near end to the
    /// middle line has to wind round them.
    void AddRivalBars() {
        GiveToAI({0, 12}, {27, 12}, {17, 2});
        GiveToAI({7, 22}, {34, 22}, {17, 2});
    }

    engine::RuntimeScope rt;
    Team human{ColorDetails{{0.2f, 0.5f, 1, 1}, {}, {}, {}, {}}, Team::HumanId};
    Team ai{ColorDetails{{1, 0.35f, 0.3f, 1}, {}, {}, {}, {}}, Team::AIId};
    PlayerData humanPlayer{0, &human, 1, 1};
    PlayerData aiPlayer{1, &ai, 1, 1};
    GameField* field = nullptr;
};

struct PathCase {
    Coords start, goal;
};
// Round the bars to the middle line, and on into the rival half to its far end.
const PathCase AroundTheBars{{5, 5}, {17, 28}};
const PathCase IntoRivalGround{{5, 5}, {29, 54}};

enum class Search { Heap, LinearScan, Literal };

std::vector<engine::Vector3> FindPathBy(Search search, ArenaField& arena, const PathCase& c) {
    GameField& f = *arena.field;
    const engine::Vector3 start = arena.At(c.start), goal = arena.At(c.goal);
    switch (search) {
    case Search::Heap:
        return f.FindPath(start, goal, Team::HumanId);
    case Search::LinearScan:
        return GameFieldInternal::AStarPath<baseline::LinearScanQueue<int>>(f, start, goal, Team::HumanId);
    case Search::Literal:
        break;
    }
    return baseline::LiteralAStarPath(f, start, goal, Team::HumanId);
}

/// A bench of a wrong answer is void: the three searches must agree.
void RequireSamePaths(ArenaField& arena, const PathCase& c) {
    const auto heap = FindPathBy(Search::Heap, arena, c);
    const auto scan = FindPathBy(Search::LinearScan, arena, c);
    const auto literal = FindPathBy(Search::Literal, arena, c);
    if (heap == scan && heap == literal && !heap.empty()) return;
    std::fprintf(stderr, "field_bench: the searches disagree (%zu, %zu and %zu points)\n", heap.size(),
                 scan.size(), literal.size());
    std::abort();
}

void BM_FindPath(benchmark::State& state, const PathCase& c, Search search) {
    ArenaField arena;
    arena.AddRivalBars();
    RequireSamePaths(arena, c);
    for (auto _ : state) {
        auto path = FindPathBy(search, arena, c);
        benchmark::DoNotOptimize(path.data());
    }
}

// The human closes a line along the first AI row with no AI character on the floor: the fill
// takes the whole rest of the AI's half and the human owns the grid. Timed is the capture as the
// frame of the closing runs it, the first frame of its flash included. The field is rebuilt and
// the last capture's flashes are stopped between iterations outside the timing, so that no
// earlier flash paints while the next capture is timed. The argument scales both sides of the
// arena; the rate counts the cells of the whole grid (about half of them change owner).
void BM_FullGridCapture(benchmark::State& state) {
    ArenaField arena(static_cast<int>(state.range(0)));
    GameField& f = *arena.field;
    std::vector<Coords> line;
    for (int x = 0; x < f.GridWidth(); ++x)
        line.push_back({x, f.GridHeight() / 2});
    for (auto _ : state) {
        state.PauseTiming();
        f.StopAllCoroutines();
        f.InitField();
        f.ResetState();
        f.CurrentDrawingPlayer = &arena.humanPlayer;
        state.ResumeTiming();
        f.DrawLine(line);
    }
    if (f.EnemyArea() != 0) {
        std::fprintf(stderr, "field_bench: the capture left %d AI cells\n", f.EnemyArea());
        std::abort();
    }
    state.SetItemsProcessed(state.iterations() * f.GridWidth() * f.GridHeight());
    state.counters["grid_cells"] = f.GridWidth() * f.GridHeight();
}

// A target far below and left of the floor: the ring search walks 45 side steps to (3, 5).
void BM_ClosestPointFromFarOutside(benchmark::State& state) {
    ArenaField arena;
    const engine::Vector3 target{-8, 0, -3};
    const engine::Vector3 expected = arena.At({3, 5});
    if (!(arena.field->GetClosestPoint(Team::HumanId, target) == expected)) {
        std::fprintf(stderr, "field_bench: unexpected closest point\n");
        std::abort();
    }
    for (auto _ : state) {
        engine::Vector3 p = arena.field->GetClosestPoint(Team::HumanId, target);
        benchmark::DoNotOptimize(p);
    }
}

BENCHMARK(BM_FullGridCapture)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPath, AroundBars_Heap, AroundTheBars, Search::Heap)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPath, AroundBars_LinearScan, AroundTheBars, Search::LinearScan)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPath, AroundBars_Literal, AroundTheBars, Search::Literal)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPath, IntoRivalGround_Heap, IntoRivalGround, Search::Heap)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPath, IntoRivalGround_LinearScan, IntoRivalGround, Search::LinearScan)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPath, IntoRivalGround_Literal, IntoRivalGround, Search::Literal)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosestPointFromFarOutside)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
