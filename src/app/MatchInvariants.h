// Rules every frame of a simulated match must keep: the two area counters sum to the grid's size
// and equal the cells each team owns; the disc stays inside the arena; no position is NaN; in
// regular mode every character stands on a cell its team may use; the game state moves only
// along the transitions of the game-state machine. Check() names the first broken rule.
// The owned cells are followed from frame to frame through the cells the field reports as
// changed, and counted over the whole grid every FullAreaCheckFrames frames and by CheckAll().
//
// Allowances that follow from how characters move: a character walks smoothly towards its target
// point, which is on its ground when it is set, and is not moved when a capture takes ground
// from under it or from under its target. So a character may be on a foreign cell
//  - beside one of its own while its target is on its ground (stepping diagonally between two of
//    its cells, its body cuts the corner of a foreign one);
//  - that was its own at the end of the last frame, until it is back on its own ground (a closing
//    trail gives the thrower every trail cell, also the one a rival stands on);
//  - on its way to a target that a capture took, until it is given a new one.
// Walking onto ground that was foreign before the frame, towards a target on foreign ground
// that no capture explains, breaks the rule.
#pragma once

#include "engine/Event.h"
#include "engine/Math.h"
#include "game/flow/GameStates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CharacterHandler;
class GameField;

namespace discturf {

class MatchInvariants {
public:
    /// Starts watching the game state of the current runtime.
    MatchInvariants();

    /// The first rule broken at the end of this frame, or none.
    std::optional<std::string> Check();
    /// Check, with the owners of the whole grid counted anew (at the end of a match).
    std::optional<std::string> CheckAll();

    /// Frames between two counts of the whole grid.
    static constexpr int FullAreaCheckFrames = 60;

    static bool IsTransition(GameStates from, GameStates to);

private:
    void OnStateChange(GameStates state);
    std::optional<std::string> CheckAreas(bool wholeGrid);
    /// Brings the owners (and last frame's) up to date from the cells the field reports; false
    /// when the whole grid must be counted instead.
    bool FollowOwnerChanges(const GameField& field);
    /// Counts the owners of every cell; false when a cell belongs to no team.
    bool CountAllOwners(const GameField& field);
    /// The message for the first cell of the field whose owner is not a team.
    static std::string UnknownOwner(const GameField& field);
    std::optional<std::string> CheckDisc() const;
    std::optional<std::string> CheckCharacters();

    struct Footing {
        bool stranded = false;       // off its own ground since a capture took the cell under it
        bool targetStranded = false; // its target lies on ground a capture took
        engine::Vector3 lastTarget;
    };
    std::optional<std::string> CheckFooting(CharacterHandler& character, Footing& footing) const;
    static bool BesideOwnGround(engine::Vector2Int cell, int team);
    bool UsableBefore(engine::Vector2Int cell, int team) const;

    GameStates lastState = GameStates::LoadingLevel;
    Footing humanFooting, aiFooting;
    /// Owner of every cell (x + y * W) at the end of the last frame checked, and now; the cells
    /// that changed in the last frame; the cells the AI team owns now.
    std::vector<int> previousOwners, owners;
    std::vector<int> changedLastFrame;
    int aiCells = 0;
    /// The grid the owners belong to, and the frames since its owners were last counted in full.
    const GameField* followedField = nullptr;
    std::uint64_t followedBuild = 0;
    int framesSinceFullCount = 0;
    std::optional<std::string> badTransition;
    engine::Subscription stateSubscription;
};

} // namespace discturf
