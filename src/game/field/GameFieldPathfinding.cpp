// Movement queries over the grid: neighbours, step costs, paths, the nearest acceptable point and
// a random point of a team's ground.
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/field/AStarSearch.h"
#include "game/field/GameField.h"
#include "game/field/PriorityQueue.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

struct GameField::PathSearch : GameFieldInternal::AStarWorkspace<GameFieldInternal::PriorityQueue<int>> {
    std::vector<Coords> line; // the cells of a direct-mode path
};

void GameField::ReserveSearchStorage() {
    const auto cells = static_cast<std::size_t>(gridWidth) * static_cast<std::size_t>(gridHeight);
    if (!pathSearch) pathSearch = std::make_unique<PathSearch>();
    PathSearch& ps = *pathSearch;
    ps.columnValid.reserve(static_cast<std::size_t>(gridWidth));
    for (auto* bytes : {&ps.penalised, &ps.expanded})
        bytes->reserve(cells);
    ps.cameFrom.reserve(cells);
    ps.costSoFar.reserve(cells);
    ps.frontier.Reserve(2 * cells); // queued entries, stale ones included; more are rare
    ps.line.reserve(static_cast<std::size_t>(gridWidth + gridHeight) + 1);
    // GetClosestPoint: the seen marks of the box around the wanted cell, and its rings (ring r
    // holds at most 4 r cells).
    ClosestPointSearch& search = closestPointSearch;
    const auto side = static_cast<std::size_t>(2 * gridHeight + 1);
    if (gridHeight > 1 && search.seen.size() != side * side) {
        search.seen.assign(side * side, 0);
        search.stamp = 0;
    }
    for (auto* ring : {&search.current, &search.next})
        ring->reserve(4 * static_cast<std::size_t>(gridHeight) + 4);
}

GameField::GameField() = default;
GameField::~GameField() = default;

GameField::GridData* GameField::GetDirection(const GridData& gridData, Direction dir) {
    return GetCell(GetDirection(gridData.Coords, dir));
}

GameField::GridData* GameField::GetCornerDirection(const GridData& gridData, CornerDirection dir) {
    return GetCell(gridData.Coords + GameFieldInternal::Offset(dir));
}

std::array<GameField::GridData*, 8> GameField::Neighbors(const GridData& gridData) {
    std::array<GridData*, 8> result{};
    for (int d = 0; d < 4; ++d) {
        result[static_cast<std::size_t>(2 * d)] = GetDirection(gridData, static_cast<Direction>(d));
        result[static_cast<std::size_t>(2 * d + 1)] =
            GetCornerDirection(gridData, static_cast<CornerDirection>(d));
    }
    return result;
}

float GameField::Cost(const GridData& from, const GridData* to, int teamId) const {
    if (!InBounds(to) || (!isDirectMode() && !Passable(*to, teamId)) || !IsBorderValid(to->Coords))
        return ImpassableCost;
    const float dx = static_cast<float>(to->Coords.x - from.Coords.x);
    const float dy = static_cast<float>(to->Coords.y - from.Coords.y);
    return std::sqrt(dx * dx + dy * dy);
}

float GameField::Heuristic(const GridData& a, const GridData& b) const {
    return static_cast<float>(std::abs(a.Coords.x - b.Coords.x) + std::abs(a.Coords.y - b.Coords.y));
}

std::vector<engine::Vector3> GameField::FindPath(engine::Vector3 startPos, engine::Vector3 goalPos,
                                                 int teamId) {
    std::vector<engine::Vector3> path;
    FindPath(startPos, goalPos, teamId, path);
    return path;
}

void GameField::FindPath(engine::Vector3 startPos, engine::Vector3 goalPos, int teamId,
                         std::vector<engine::Vector3>& path) {
    if (!pathSearch) pathSearch = std::make_unique<PathSearch>();
    if (isDirectMode()) {
        std::vector<Coords>& line = pathSearch->line;
        HandleLine(WorldToGrid(startPos), WorldToGrid(goalPos), false, line);
        path.clear();
        for (Coords c : line)
            path.push_back(GridToWorld(c));
        return;
    }
    pathSearch->frontier.Clear();
    GameFieldInternal::AStarPath(*this, startPos, goalPos, teamId, *pathSearch, path);
}

bool GameField::IsAcceptable(Coords p, int id) const {
    return IsValid(p) && IsBorderValid(p) && (isDirectMode() || GetCell(p)->Occupation == id);
}

// Ring by ring over side steps from the wanted cell: cells outside the grid are walked through
// but never accepted; the first acceptable cell in queue order wins. The rings and the seen marks
// live in buffers kept between calls: a slot is seen when it holds the current call's stamp.
engine::Vector3 GameField::GetClosestPoint(int id, engine::Vector3 targetPos) const {
    const Coords c = WorldToGrid(targetPos);
    if (IsAcceptable(c, id)) return targetPos;
    const int h = gridHeight;
    if (h > 1) {
        // Every coordinate reachable in fewer than h side steps lies in this box around c.
        const int side = 2 * h + 1;
        ClosestPointSearch& search = closestPointSearch;
        const std::size_t slots = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
        if (search.seen.size() != slots || search.stamp == UINT32_MAX) {
            search.seen.assign(slots, 0);
            search.stamp = 0;
        }
        const std::uint32_t stamp = ++search.stamp;
        auto seen = [&](Coords p) -> std::uint32_t& {
            return search.seen[static_cast<std::size_t>((p.x - c.x + h) + (p.y - c.y + h) * side)];
        };
        std::vector<Coords>& current = search.current;
        std::vector<Coords>& next = search.next;
        current.assign(1, c);
        next.clear();
        for (int ring = 1; ring < h; ++ring) {
            for (Coords p : current) {
                if (IsAcceptable(p, id)) return GridToWorld(p);
                for (Direction dir : GameFieldInternal::AllDirections) {
                    const Coords n = GetDirection(p, dir);
                    std::uint32_t& mark = seen(n);
                    if (mark == stamp) continue;
                    mark = stamp;
                    next.push_back(n);
                }
            }
            current.swap(next);
            next.clear();
        }
    }
    engine::Log::Error("This shouldn't happen...");
    return targetPos;
}

// The candidates are the team's cells in the order x = 0..W-1, and y = 0..H-1 within each x (every
// cell in direct mode). They are counted, one is drawn, and it is found by a second pass.
engine::Vector3 GameField::GetRandomPositionFromMyPlace(int id) const {
    const bool direct = isDirectMode();
    auto candidate = [&](int x, int y) {
        return direct || gameGrid[static_cast<std::size_t>(Index({x, y}))].Occupation == id;
    };
    int count = 0;
    if (direct) {
        count = gridWidth * gridHeight;
    } else {
        for (const GridData& cell : gameGrid)
            count += cell.Occupation == id;
    }
    if (count == 0) {
        engine::Log::Error("GameField.GetRandomPositionFromMyPlace: team " + std::to_string(id) +
                           " owns no cell; the floor centre is used");
        return GridToWorld({gridWidth / 2, gridHeight / 2});
    }
    int pick = engine::Random::Range(0, count);
    if (direct) return GridToWorld({pick / gridHeight, pick % gridHeight});
    for (int x = 0; x < gridWidth; ++x)
        for (int y = 0; y < gridHeight; ++y)
            if (candidate(x, y) && pick-- == 0) return GridToWorld({x, y});
    return GridToWorld({gridWidth / 2, gridHeight / 2}); // not reached: pick < count
}
