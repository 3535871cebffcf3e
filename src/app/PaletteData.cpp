/*
 * Turns palette JSON into a list with at least one palette. LoadFromFile reads the text,
 * FromJsonText walks the palettes, and ReadPalette and ReadColorSet fill each one over the
 * built-in colours. Faults are dealt with at the smallest level that can absorb them: a colour
 * falls back, a colour set or palette is skipped, and the built-in palette steps in when nothing
 * is left.
 */
#include "app/PaletteData.h"

#include "engine/Log.h"
#include "framework/data/DataReader.h"
#include "game/stadium/ColorManager.h"

#include <fmt/format.h>

#include <optional>

namespace discturf {

namespace {
using VeskGames::DataReader;
using Json = DataReader::Json;

// The colours come in already holding the fallback, and each field that reads well replaces its
// own slot.
ColorDetails ReadColorSet(DataReader r, ColorDetails colors) {
    r.Colour("FloorColor", colors.FloorColor);
    r.Colour("WallColor", colors.WallColor);
    r.Colour("DiscColor", colors.DiscColor);
    r.Colour("CharacterColor", colors.CharacterColor);
    r.Colour("UIBarColor", colors.UIBarColor);
    r.ReportUnknownFields();
    return colors;
}

// Returns none when no colour set is left. The sky and floor start from the defaults, but
// PlayerColors starts empty so that built-in sets do not mix with those of the file.
std::optional<ColorPalette> ReadPalette(DataReader& r) {
    const ColorPalette defaults = ColorManager::DefaultPalette();
    ColorPalette palette;
    palette.SkyColor = defaults.SkyColor;
    palette.FloorColor = defaults.FloorColor;
    std::string name; // a label for people editing the file
    r.Text("name", name);
    r.Colour("SkyColor", palette.SkyColor);
    r.Colour("FloorColor", palette.FloorColor);
    if (const Json* sets = r.Array("PlayerColors")) {
        for (std::size_t i = 0; i < sets->size(); ++i) {
            const Json& set = (*sets)[i];
            const std::string path = fmt::format(".PlayerColors[{}]", i);
            if (!set.is_object()) {
                r.Error(fmt::format("PlayerColors[{}]", i),
                        "must be an object of team colours; it is left out");
                continue;
            }
            // The fallback follows the position in the file, not in the result, and wraps around:
            // with two built-in sets, entry 2 uses set 0. A skipped entry still takes up its
            // position. The built-in palette must hold at least one set, as its size is the
            // divisor.
            const ColorDetails& fallback = defaults.PlayerColors[i % defaults.PlayerColors.size()];
            palette.PlayerColors.push_back(ReadColorSet(r.Nested(set, path), fallback));
        }
    }
    // Covers a missing list, an empty one, and one whose entries were all skipped.
    if (palette.PlayerColors.empty()) {
        r.Error("PlayerColors", "holds no team colours; the palette is left out");
        return std::nullopt;
    }
    // One set is enough to keep the palette, so this is a warning and not an error.
    if (palette.PlayerColors.size() == 1)
        engine::Log::Warning(
            fmt::format("{}: field \"{}\" has one team colour set; both teams will look alike", r.Source(),
                        r.FieldPath("PlayerColors")));
    return palette;
}
} // namespace

std::string PaletteData::AssetPath() {
    return DataReader::AssetPath(AssetFileName);
}

const std::vector<ColorPalette>& PaletteData::Asset() {
    return DataReader::LoadOncePerRuntime<PaletteData>(AssetFileName, &LoadFromFile);
}

std::vector<ColorPalette> PaletteData::LoadFromFile(const std::string& path) {
    std::optional<std::string> text = DataReader::ReadFile(path, "palette", "the built-in palette");
    // Returns without going through FromJsonText, so the "no usable palette" error is not logged
    // for a file that could not be read.
    if (!text) return {ColorManager::DefaultPalette()};
    return FromJsonText(*text, path);
}

std::vector<ColorPalette> PaletteData::FromJsonText(const std::string& text, const std::string& sourceName) {
    std::vector<ColorPalette> palettes;
    if (std::optional<Json> root = DataReader::ParseObject(text, sourceName)) {
        DataReader r(*root, sourceName);
        if (const Json* list = r.Array("palettes")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const std::string path = fmt::format("palettes[{}]", i);
                if (!(*list)[i].is_object()) {
                    r.Error(path, "must be an object; it is left out");
                    continue;
                }
                DataReader pr((*list)[i], sourceName, path);
                // A rejected palette is not added, so later ones move up: if palettes[0] is left
                // out, palettes[1] becomes the first in the result.
                if (std::optional<ColorPalette> palette = ReadPalette(pr)) palettes.push_back(*palette);
                // Runs for a rejected palette too, so its unknown fields are still reported.
                pr.ReportUnknownFields();
            }
        }
        r.ReportUnknownFields();
    }
    // Failed parsing, a missing list and a list of rejected palettes all end here, so callers can
    // use the first entry without a check.
    if (palettes.empty()) {
        engine::Log::Error(fmt::format("{}: no usable palette; using the built-in palette", sourceName));
        palettes.push_back(ColorManager::DefaultPalette());
    }
    return palettes;
}

} // namespace discturf
