// A* over the 8-connected grid without a closed set: a cell already taken from the queue is
// queued again when a cheaper way to it turns up, and stale entries stay in the queue. Rival and
// walled-off cells cost GameField::ImpassableCost instead of being forbidden, so a path is always
// found. Equal priorities go to the entry queued first; neighbours are queued in Neighbors order.
//
// The search works on cell indices (x + y * W) with flat arrays for the costs and the way back,
// and evaluates the step cost and the heuristic inline; every float operation is the one that
// GameField::Cost and GameField::Heuristic perform, in the same order, so the path is the same.
// Taking a cell from the queue a second time at an unchanged cost relaxes nothing, so such a
// repeat is skipped without changing the result.
// The queue type is a parameter so the linear-scan queue can be measured against the heap.
#pragma once

#include "game/field/GameField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace GameFieldInternal {

/// The arrays and the queue of one search, which a caller may keep so that searches reuse them.
/// The queue must be empty and fresh (its order of equal priorities restarted) before a search.
template <class Queue> struct AStarWorkspace {
    std::vector<std::uint8_t> columnValid;
    std::vector<std::uint8_t> penalised;
    std::vector<int> cameFrom;
    std::vector<float> costSoFar;
    std::vector<std::uint8_t> expanded;
    Queue frontier;
};

template <class Queue>
void AStarPath(const GameField& field, engine::Vector3 startPos, engine::Vector3 goalPos, int teamId,
               AStarWorkspace<Queue>& ws, std::vector<engine::Vector3>& path);

/// [startPos, world points of the cells after start ..., world point of the goal cell]; the two
/// cells are those of the points, clamped into the grid. Queue holds int cell indices.
template <class Queue>
std::vector<engine::Vector3> AStarPath(const GameField& field, engine::Vector3 startPos,
                                       engine::Vector3 goalPos, int teamId) {
    AStarWorkspace<Queue> ws;
    std::vector<engine::Vector3> path;
    AStarPath(field, startPos, goalPos, teamId, ws, path);
    return path;
}

/// As above, into path (cleared first), with the search's arrays and queue from ws.
template <class Queue>
void AStarPath(const GameField& field, engine::Vector3 startPos, engine::Vector3 goalPos, int teamId,
               AStarWorkspace<Queue>& ws, std::vector<engine::Vector3>& path) {
    path.clear();
    const int w = field.GridWidth(), h = field.GridHeight();
    if (w <= 0 || h <= 0) return;
    auto clampIn = [&](engine::Vector2Int c) {
        return engine::Vector2Int{std::clamp(c.x, 0, w - 1), std::clamp(c.y, 0, h - 1)};
    };
    const engine::Vector2Int s = clampIn(field.WorldToGrid(startPos));
    const engine::Vector2Int g = clampIn(field.WorldToGrid(goalPos));
    const int start = s.x + s.y * w;
    const int goal = g.x + g.y * w;

    // Entering a cell costs the penalty when it is too near a wall or, in regular mode, not the
    // team's own; the wall test splits into a column half and a row half.
    const std::span<const GridData> cells = field.Cells();
    const bool direct = field.isDirectMode();
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<std::uint8_t>& columnValid = ws.columnValid;
    columnValid.resize(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        columnValid[static_cast<std::size_t>(x)] = field.IsBorderValidColumn(x);
    std::vector<std::uint8_t>& penalised = ws.penalised;
    penalised.resize(count);
    for (int y = 0; y < h; ++y) {
        const bool rowValid = field.IsBorderValidRow(y);
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(x + y * w);
            penalised[i] = !rowValid || !columnValid[static_cast<std::size_t>(x)] ||
                           (!direct && cells[i].Occupation != teamId);
        }
    }

    // Neighbors order: Up, TopLeft, Down, TopRight, Left, BottomLeft, Right, BottomRight.
    constexpr std::array<engine::Vector2Int, 8> offsets{
        {{0, 1}, {-1, 1}, {0, -1}, {1, 1}, {-1, 0}, {-1, -1}, {1, 0}, {1, -1}}};
    const float diagonal = std::sqrt(2.0f);

    std::vector<int>& cameFrom = ws.cameFrom;
    cameFrom.assign(count, -1); // -1: no entry
    std::vector<float>& costSoFar = ws.costSoFar;
    costSoFar.assign(count, 0.0f);
    // A cell whose neighbours were relaxed at its present cost: taking it from the queue again
    // before its cost drops would change nothing, so that work is skipped.
    std::vector<std::uint8_t>& expanded = ws.expanded;
    expanded.assign(count, 0);
    Queue& frontier = ws.frontier;
    frontier.Enqueue(start, 0.0f);
    cameFrom[static_cast<std::size_t>(start)] = start;

    while (frontier.Count() > 0) {
        const int current = frontier.Dequeue();
        if (current == goal) break;
        std::uint8_t& done = expanded[static_cast<std::size_t>(current)];
        if (done) continue;
        done = 1;
        const int cx = current % w, cy = current / w;
        const float currentCost = costSoFar[static_cast<std::size_t>(current)];
        for (const engine::Vector2Int d : offsets) {
            const int nx = cx + d.x, ny = cy + d.y;
            if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
            const int next = nx + ny * w;
            const std::size_t ni = static_cast<std::size_t>(next);
            const float step =
                penalised[ni] ? GameField::ImpassableCost : (d.x != 0 && d.y != 0 ? diagonal : 1.0f);
            const float newCost = currentCost + step;
            if (cameFrom[ni] < 0 || newCost < costSoFar[ni]) {
                costSoFar[ni] = newCost;
                cameFrom[ni] = current;
                expanded[ni] = 0;
                frontier.Enqueue(next, newCost + static_cast<float>(std::abs(nx - g.x) + std::abs(ny - g.y)));
            }
        }
    }

    for (int item = goal;;) {
        if (item == start) {
            path.push_back(startPos);
            std::reverse(path.begin(), path.end());
            return;
        }
        const int previous = cameFrom[static_cast<std::size_t>(item)];
        if (previous < 0) {
            path.clear();
            return;
        }
        path.push_back(field.GridToWorld({item % w, item / w}));
        item = previous;
    }
}

} // namespace GameFieldInternal
