// Read-only access to the running match of the current runtime: its game state, stadium, field,
// disc and the two characters, plus hashes of what a frame ends in. Every accessor is null (or a
// neutral value) while the scene does not hold that part yet.
#pragma once

#include "game/flow/GameStates.h"

#include <cstdint>

class CharacterHandler;
class DiscHandler;
class GameField;
class StadiumController;

namespace discturf {

class MatchProbe {
public:
    static bool HasGameManager();
    /// LoadingLevel while there is no GameManager.
    static GameStates State();
    static StadiumController* Stadium();
    /// The field once its grid is built.
    static GameField* Field();
    static DiscHandler* Disc();
    static CharacterHandler* Human();
    static CharacterHandler* AI();

    /// Ownership of every cell, row by row (0 while there is no grid).
    static std::uint64_t GridHash();
    /// What the frame ended in: frame count, state, disc, characters, area counters and grid.
    static std::uint64_t FrameHash();
};

} // namespace discturf
