// Builds the arena frame and the disc of a game scene from scene data: the wall, corner and disc
// templates (procedural meshes, colliders on the "Wall" layer with their WallColliderHandler),
// the wall sets, the floor quad, the StadiumWallHandler that places them, and the disc object.
//
// Corner pieces are L-shaped: two arms of cornerSize x wallThickness meeting at the outer corner,
// flush with the straight walls; the straight walls fill the borders between the corners, so the
// inner faces lie wallThickness inside the borders all round.
#pragma once

#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "game/stadium/WallSet.h"

#include <vector>

class DiscHandler;
class StadiumWallHandler;

namespace engine {
class Transform;
}

struct ArenaSettings {
    int arenaWidth = 7;
    int arenaHeight = 12;
    /// Position of the wall handler; the arena's z range starts at its y coordinate.
    engine::Vector3 handlerPosition{0, 0, 0};
    float wallHeight = 1.0f;
    float wallThickness = 0.3f;
    float cornerSize = 0.6f; // length of a corner arm from the outer corner
    engine::Vector3 discStartPosition{0.0f, 0.5f, 6.0f};
    float discScale = 0.5f; // the sweep radius is half of it
    /// Bonus wall sets offered on bonus levels.
    int bonusWallSetCount = 2;
};

namespace ArenaFactory {

engine::Prefab CornerTemplate(const ArenaSettings& settings);
/// The far and near walls: arenaWidth - 2 cornerSize long.
engine::Prefab ShortWallTemplate(const ArenaSettings& settings);
/// The left and right walls: arenaHeight - 2 cornerSize long.
engine::Prefab LongWallTemplate(const ArenaSettings& settings);
WallSet DefaultWallSet(const ArenaSettings& settings);
std::vector<WallSet> BonusWallSets(const ArenaSettings& settings);

/// A wall handler object at handlerPosition with its templates, wall sets and floor quad (under
/// the handler); Init() is left to the stadium.
StadiumWallHandler* CreateWallHandler(const ArenaSettings& settings, engine::Transform* parent = nullptr);
/// The disc: body, trigger collider, mesh, halo sprite and level-up particles, at
/// discStartPosition with uniform scale discScale.
DiscHandler* CreateDisc(const ArenaSettings& settings, engine::Transform* parent = nullptr);

} // namespace ArenaFactory
