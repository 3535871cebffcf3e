// The path search in its plainest form, the baseline the field's own search is measured and
// checked against: a queue that scans a list of (item, priority) pairs on every Dequeue, and an
// A* over the cells themselves with ordered maps for the costs and the way back, calling the
// field's Neighbors, Cost and Heuristic at every step.
#pragma once

#include "game/field/GameField.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace baseline {

/// Enqueue appends the pair; Dequeue scans the whole list from the front and removes the first
/// pair with the smallest priority (strict "less than").
template <class T> class LinearScanQueue {
public:
    int Count() const { return static_cast<int>(pairs_.size()); }
    void Enqueue(T item, float priority) { pairs_.emplace_back(std::move(item), priority); }
    T Dequeue() {
        std::size_t best = 0;
        for (std::size_t i = 1; i < pairs_.size(); ++i)
            if (pairs_[i].second < pairs_[best].second) best = i;
        T item = pairs_[best].first;
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(best));
        return item;
    }

private:
    std::vector<std::pair<T, float>> pairs_;
};

/// FindPath in regular mode, step by step as described for the field; start and goal cells are
/// clamped into the grid like the field's own search does.
inline std::vector<engine::Vector3> LiteralAStarPath(GameField& field, engine::Vector3 startPos,
                                                     engine::Vector3 goalPos, int teamId) {
    using GridData = GameFieldInternal::GridData;
    auto clampIn = [&](engine::Vector2Int c) {
        return engine::Vector2Int{std::clamp(c.x, 0, field.GridWidth() - 1),
                                  std::clamp(c.y, 0, field.GridHeight() - 1)};
    };
    GridData* start = field.GetCell(clampIn(field.WorldToGrid(startPos)));
    GridData* goal = field.GetCell(clampIn(field.WorldToGrid(goalPos)));
    std::map<GridData*, GridData*> cameFrom;
    std::map<GridData*, float> costSoFar;
    LinearScanQueue<GridData*> frontier;
    frontier.Enqueue(start, 0.0f);
    cameFrom[start] = start;
    costSoFar[start] = 0.0f;
    while (frontier.Count() > 0) {
        GridData* current = frontier.Dequeue();
        if (current == goal) break;
        for (GridData* next : field.Neighbors(*current)) {
            if (!next) continue;
            const float newCost = costSoFar[current] + field.Cost(*current, next, teamId);
            auto known = costSoFar.find(next);
            if (known == costSoFar.end() || newCost < known->second) {
                costSoFar[next] = newCost;
                cameFrom[next] = current;
                frontier.Enqueue(next, newCost + field.Heuristic(*next, *goal));
            }
        }
    }
    std::vector<engine::Vector3> path;
    for (GridData* item = goal;;) {
        if (item == start) {
            path.push_back(startPos);
            std::reverse(path.begin(), path.end());
            return path;
        }
        auto previous = cameFrom.find(item);
        if (previous == cameFrom.end()) return {};
        path.push_back(field.GridToWorld(item->Coords));
        item = previous->second;
    }
}

} // namespace baseline
