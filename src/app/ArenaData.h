// The arena, character, disc and camera values of the game scene, from assets/arena.json. Each
// section is an object of fields; what is missing or malformed keeps the default below and is
// logged with the file and the field's path (such as "character.boxSize").
#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace discturf {

struct ArenaData {
    struct Arena {
        int arenaWidth = 7;   // world units along x
        int arenaHeight = 12; // world units along z
        /// Position of the wall handler; the arena's z range starts at its y coordinate.
        engine::Vector3 handlerPosition{0, 0, 0};
        float wallHeight = 1.0f;
        float wallThickness = 0.3f;
        float cornerSize = 0.6f; // side of a corner piece
    };
    struct Field {
        float sideBorderRadius = 0.5f;
        float backBorderRadius = 1.0f;
        int textureSizeDirect = 10;
        int textureSizeRegular = 5;
        int brushSizeDirect = 10;
        int brushSizeRegular = 1;
    };
    struct Character {
        engine::Vector3 boxSize{0.7f, 1.6f, 0.7f}; // catch box before the size scaling
        engine::Vector3 boxCenter{0.0f, 0.8f, 0.0f};
        engine::Vector3 armRoot{0.3f, 1.0f, 0.0f}; // right shoulder, local to the character
        float armBaseWidth = 0.15f;
        float armStretchWidthModifier = 0.7f;
        float armStretchWidthMaxLength = 2.0f;
        float armDiscHoldRadius = 0.5f;
        float indicatorHeight = 0.02f; // ground circle and aim arrow above the floor
        float shadowHeight = 0.01f;
        int outfitCount = 3; // outfits an AI character may wear on bonus levels
    };
    struct Disc {
        engine::Vector3 startPosition{0.0f, 0.5f, 6.0f};
        float scale = 0.5f; // the sweep radius is half of it
    };
    /// Scenery round the arena: a model by name, where it stands, its turn about the vertical in
    /// degrees, its size per axis and the currency-gain upgrade level from which it shows.
    struct Prop {
        std::string model;
        engine::Vector3 position;
        float turn = 0;
        engine::Vector3 scale = engine::Vector3::One();
        int appearLevel = 0;
    };
    struct Cameras {
        engine::Vector3 game{0.0f, 14.0f, -2.5f};
        engine::Vector3 mainMenu{0.0f, 9.0f, -4.0f};
        engine::Vector3 endGame{0.0f, 4.0f, -3.0f};
    };

    Arena arena;
    Field field;
    Character character;
    Disc disc;
    Cameras cameras;
    std::vector<Prop> props;

    static constexpr const char* AssetFileName = "arena.json";
    static std::string AssetPath();
    /// The asset, loaded once per runtime, or what UseInCurrentRuntime gave.
    static const ArenaData& Asset();
    /// Makes data the current runtime's arena in place of the asset file (another arena for a
    /// simulated match or a test).
    static void UseInCurrentRuntime(const ArenaData& data);
    static ArenaData LoadFromFile(const std::string& path);
    /// sourceName names the file in log lines.
    static ArenaData FromJsonText(const std::string& text, const std::string& sourceName);
};

} // namespace discturf
