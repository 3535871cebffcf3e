// The colour palettes of the game scene, from assets/palettes.json:
//
//   { "palettes": [ { "name": "...", "SkyColor": [r, g, b], "FloorColor": [r, g, b],
//                     "PlayerColors": [ { "FloorColor": …, "WallColor": …, "DiscColor": …,
//                                         "CharacterColor": …, "UIBarColor": … }, … ] }, … ] }
//
// Colours are [r, g, b] or [r, g, b, a] with channels from 0 to 1. A bad colour keeps the
// built-in default of its slot; a palette without a usable colour set is left out; a file with no
// usable palette gives the built-in palette. Every problem is logged with the file and field.
#pragma once

#include "game/stadium/ColorDetails.h"

#include <string>
#include <vector>

namespace discturf {

struct PaletteData {
    static constexpr const char* AssetFileName = "palettes.json";

    static std::string AssetPath();
    /// The palettes of the asset file, loaded once per runtime.
    static const std::vector<ColorPalette>& Asset();
    static std::vector<ColorPalette> LoadFromFile(const std::string& path);
    /// sourceName names the file in log lines.
    static std::vector<ColorPalette> FromJsonText(const std::string& text, const std::string& sourceName);
};

} // namespace discturf
