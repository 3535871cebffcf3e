// Steps of the guided first match, stored as their integer value under "TutorialState".
#pragma once

enum class TutorialState {
    None = 0,
    TapDrag = 1,
    KeepDragging = 2,
    Release = 3,
    WaitForDisc = 4,
    TapDrag2 = 5,
    KeepDragging2 = 6,
    Release2 = 7,
    Finished = 8,
};
