// The game's pictures, each drawn from simple shapes. Splats, arrows and the drag marker are
// white so that the game can tint them; icons carry their own colours.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace discturf::art {

struct Picture {
    std::string name; // file name without ".png"
    Canvas canvas;
};

/// Every picture, in a fixed order; the same on every run.
std::vector<Picture> AllPictures();

} // namespace discturf::art
