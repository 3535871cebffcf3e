// Side and diagonal neighbour directions on the grid (y grows towards the AI team's end).
#pragma once

#include "engine/Math.h"

#include <array>

namespace GameFieldInternal {

// Turns a direction into a cell step by using the enumerator's value as an index into a table of
// offsets, so the numbers here and the order of the table entries must change together.
enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class CornerDirection { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

inline constexpr std::array<Direction, 4> AllDirections{Direction::Up, Direction::Down, Direction::Left,
                                                        Direction::Right};
inline constexpr std::array<CornerDirection, 4> AllCornerDirections{
    CornerDirection::TopLeft, CornerDirection::TopRight, CornerDirection::BottomLeft,
    CornerDirection::BottomRight};

// Right has value 3 and reads {1, 0}, so cell (4, 7) leads to (5, 7); the result is not checked
// against the grid.
inline constexpr engine::Vector2Int Offset(Direction d) {
    constexpr std::array<engine::Vector2Int, 4> offsets{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
    return offsets[static_cast<int>(d)];
}
inline constexpr engine::Vector2Int Offset(CornerDirection d) {
    constexpr std::array<engine::Vector2Int, 4> offsets{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
    return offsets[static_cast<int>(d)];
}

} // namespace GameFieldInternal
