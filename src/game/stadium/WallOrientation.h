// The side of the arena a wall segment stands on: Up is the far wall (high z), Down the near one.
#pragma once

enum class WallOrientation {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};
