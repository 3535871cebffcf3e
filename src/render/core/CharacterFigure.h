// A character's body as a posed low-poly figure: legs, hips, torso, arms, head with eyes and a
// nose that show where it faces, about 1.6 units tall in the character's own space (feet at the
// origin, facing +z). The pose comes from the animator's values: "speed" swings legs and arms
// and makes the body bob and lean forward, "runDirection" tilts it sideways, "isDancing" makes it
// hop with its arms up and its hips turning, "isSad" bends it forward with its head down.
#pragma once

#include "engine/Math.h"

#include <vector>

namespace discturf::render {

struct FigurePose {
    float speed = 0;        // 0..1
    float runDirection = 0; // -1..1, negative to the left
    bool dancing = false;
    bool sad = false;
    float time = 0;          // seconds; drives the cycles
    float rightArmScale = 1; // 0 while the stretchy arm replaces the right arm
};

struct FigureTriangle {
    engine::Vector3 corners[3]; // the character's own space
    engine::Color color;
};

class CharacterFigure {
public:
    /// The triangles of the figure in that pose, tinted from the body colour.
    static std::vector<FigureTriangle> Build(const FigurePose& pose, engine::Color body);
};

} // namespace discturf::render
