// Where a character is in the catch-and-throw cycle. None is never a character's state: the
// controllers use it to mean that no state has been seen yet.
#pragma once

enum class CharacterState {
    Idle = 0,
    HoldingDisc = 1,
    ReleasedDisc = 2,
    SearchingDisc = 3,
    None = 4,
};
