// Team colour sets and the palettes that group them (data assets set in the scene data).
#pragma once

#include "engine/Math.h"

#include <vector>

/// One team's colours.
struct ColorDetails {
    engine::Color FloorColor;     // territory and trail
    engine::Color WallColor;      // walls after this team's catch
    engine::Color DiscColor;      // disc, halo, aim arrow, tutorial arrows
    engine::Color CharacterColor; // the team's characters
    engine::Color UIBarColor;     // the team's part of the area-share bar
    bool operator==(const ColorDetails&) const = default;
};

/// A set of team colours plus the colours of the surroundings.
struct ColorPalette {
    std::vector<ColorDetails> PlayerColors;
    engine::Color SkyColor;
    engine::Color FloorColor; // water and sky around the arena
};
