// Movement queries over the grid: neighbours, step costs, paths, the nearest acceptable point and
// a random point of a team's ground.
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/field/AStarSearch.h"
#include "game/field/GameField.h"
#include "game/field/PriorityQueue.h"

#include <cmath>
#include <string>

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
    if (isDirectMode()) {
        std::vector<engine::Vector3> path;
        for (Coords c : HandleLine(WorldToGrid(startPos), WorldToGrid(goalPos), false))
            path.push_back(GridToWorld(c));
        return path;
    }
    return GameFieldInternal::AStarPath<GameFieldInternal::PriorityQueue<int>>(*this, startPos, goalPos,
                                                                               teamId);
}

bool GameField::IsAcceptable(Coords p, int id) const {
    return IsValid(p) && IsBorderValid(p) && (isDirectMode() || GetCell(p)->Occupation == id);
}

// Ring by ring over side steps from the wanted cell: cells outside the grid are walked through
// but never accepted; the first acceptable cell in queue order wins.
engine::Vector3 GameField::GetClosestPoint(int id, engine::Vector3 targetPos) const {
    const Coords c = WorldToGrid(targetPos);
    if (IsAcceptable(c, id)) return targetPos;
    const int h = gridHeight;
    if (h > 1) {
        // Every coordinate reachable in fewer than h side steps lies in this box around c.
        const int side = 2 * h + 1;
        std::vector<std::uint8_t> seen(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        auto seenSlot = [&](Coords p) -> std::uint8_t& {
            return seen[static_cast<std::size_t>((p.x - c.x + h) + (p.y - c.y + h) * side)];
        };
        std::vector<Coords> current{c};
        std::vector<Coords> next;
        for (int ring = 1; ring < h; ++ring) {
            for (Coords p : current) {
                if (IsAcceptable(p, id)) return GridToWorld(p);
                for (Direction dir : GameFieldInternal::AllDirections) {
                    const Coords n = GetDirection(p, dir);
                    if (seenSlot(n)) continue;
                    seenSlot(n) = 1;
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

engine::Vector3 GameField::GetRandomPositionFromMyPlace(int id) const {
    std::vector<Coords> candidates;
    const bool direct = isDirectMode();
    for (int x = 0; x < gridWidth; ++x)
        for (int y = 0; y < gridHeight; ++y)
            if (direct || GetCell({x, y})->Occupation == id) candidates.push_back({x, y});
    if (candidates.empty()) {
        engine::Log::Error("GameField.GetRandomPositionFromMyPlace: team " + std::to_string(id) +
                           " owns no cell; the floor centre is used");
        return GridToWorld({gridWidth / 2, gridHeight / 2});
    }
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    return GridToWorld(candidates[static_cast<std::size_t>(pick)]);
}
