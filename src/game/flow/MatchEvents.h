// What happens in a match, raised by the simulation at the moment it happens and before the game
// reacts to it, for whatever shows it (wall shakes, flashes, floating shares, haptics) to
// subscribe to. The simulation never calls what shows a match; nothing it decides may depend on
// who listens. The events live in the runtime context.
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class Collider;
}
class CharacterHandler;
class GameField;

class MatchEvents {
public:
    using Cells = std::vector<engine::Vector2Int>;

    /// The disc touched a wall in a physics step: the first wall's collider and the contact point.
    static engine::Event<engine::Collider*, engine::Vector3>& OnBounce();
    /// A character caught the disc.
    static engine::Event<CharacterHandler*>& OnCatch();
    /// The holder let the disc go.
    static engine::Event<CharacterHandler*>& OnThrow();
    /// A closed trail captured territory: the cells that changed colour (trail and regions) and the
    /// trail's splats.
    static engine::Event<GameField&, const Cells&, const Cells&>& OnCapture();
    /// A capture's share of the floor (negative for the AI team), at the world point of its centre,
    /// with the floor colour of the team that lost it.
    static engine::Event<engine::Vector3, float, engine::Color>& OnCaptureShare();
    /// The level ended: won or lost.
    static engine::Event<bool>& OnLevelEnd();
};
