// A* over the 8-connected grid without a closed set: a cell already taken from the queue is
// queued again when a cheaper way to it turns up, and stale entries stay in the queue. Rival and
// walled-off cells cost GameField::ImpassableCost instead of being forbidden, so a path is always
// found. Equal priorities go to the entry queued first; neighbours are queued in Neighbors order.
// The queue type is a parameter so the linear-scan queue can be measured against the heap.
#pragma once

#include "game/field/GameField.h"

#include <algorithm>
#include <vector>

namespace GameFieldInternal {

/// [startPos, world points of the cells after start ..., world point of the goal cell]; the two
/// cells are those of the points, clamped into the grid.
template <class Queue>
std::vector<engine::Vector3> AStarPath(GameField& field, engine::Vector3 startPos, engine::Vector3 goalPos,
                                       int teamId) {
    const int w = field.GridWidth(), h = field.GridHeight();
    if (w <= 0 || h <= 0) return {};
    auto clampIn = [&](engine::Vector2Int c) {
        return engine::Vector2Int{std::clamp(c.x, 0, w - 1), std::clamp(c.y, 0, h - 1)};
    };
    GridData* start = field.GetCell(clampIn(field.WorldToGrid(startPos)));
    GridData* goal = field.GetCell(clampIn(field.WorldToGrid(goalPos)));
    auto index = [w](const GridData* c) { return static_cast<std::size_t>(c->Coords.x + c->Coords.y * w); };

    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<GridData*> cameFrom(cells, nullptr); // null: no entry
    std::vector<float> costSoFar(cells, 0.0f);
    Queue frontier;
    frontier.Enqueue(start, 0.0f);
    cameFrom[index(start)] = start;
    costSoFar[index(start)] = 0.0f;

    while (frontier.Count() > 0) {
        GridData* current = frontier.Dequeue();
        if (current == goal) break;
        const float currentCost = costSoFar[index(current)];
        for (GridData* next : field.Neighbors(*current)) {
            if (!next) continue;
            const float newCost = currentCost + field.Cost(*current, next, teamId);
            const std::size_t ni = index(next);
            if (!cameFrom[ni] || newCost < costSoFar[ni]) {
                costSoFar[ni] = newCost;
                cameFrom[ni] = current;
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
        GridData* previous = cameFrom[index(item)];
        if (!previous) return {};
        path.push_back(field.GridToWorld(item->Coords));
        item = previous;
    }
}

} // namespace GameFieldInternal
