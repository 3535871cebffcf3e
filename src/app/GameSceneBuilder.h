// The game scene ("GameScene") as the editor would hold it, built from the scene data files in
// assets/: touch input, the flow managers, cameras, colours, the field and its splats, the arena
// walls and floor, the disc, the stadium with its character template and the two controllers,
// the tutorial, the screens and, last, the GameManager whose start-up routine sets the match up.
// The game, the tests and the simulator all start their matches from this one builder.
#pragma once

#include "app/ArenaData.h"
#include "game/disc/ArenaFactory.h"

#include <memory>

namespace engine {
class Scene;
}

class AIPlayer;
class HumanPlayer;

namespace discturf {

class GameSceneBuilder {
public:
    static constexpr const char* SceneName = "GameScene";
    /// Normal levels before each bonus level.
    static constexpr int LevelsPerBonus = 3;

    /// Registers the builder of "GameScene" in the current runtime (again is harmless).
    static void Register();
    /// Fills the scene with the objects of a match; the GameManager comes last.
    static void Build(engine::Scene& scene);

    /// The controllers are data assets: one of each per runtime, surviving scene reloads.
    static HumanPlayer& HumanController();
    static AIPlayer& AIController();

    static ArenaSettings ArenaSettingsFrom(const ArenaData& data);
};

} // namespace discturf
