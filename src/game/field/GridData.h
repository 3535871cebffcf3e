// Cells of the field grid and the regions the capture fill finds.
#pragma once

#include "engine/Math.h"

#include <span>

namespace GameFieldInternal {

/// One cell of the grid; cells live as long as the grid and are never replaced.
class GridData {
public:
    engine::Vector2Int Coords;
    int Occupation = 0;            // Id of the owning team
    bool IsPlayerStanding = false; // a character stands here
    bool IsDrawn = false;          // part of the line being closed by the current capture
};

/// One 4-connected region of cells reached by the capture fill.
class FloodData {
public:
    std::span<GridData* const> FloodPoints; // in the order the fill reached them
    bool DoesIncludePlayer = false;         // the fill touched a standing cell
};

} // namespace GameFieldInternal
