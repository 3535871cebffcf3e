// Walks the screens of the autoplay demo as a player would: once a screen with a button to go on
// has fully appeared, it waits a short, human pause and taps that button (Play on the main menu,
// Continue after a won level, Retry after a lost one, three chests and Continue in the gift room) with a
// finger that goes down and, a frame later, up. The match itself is the match bot's.
#pragma once

#include "app/MatchInput.h"

#include <optional>
#include <string>
#include <vector>

namespace discturf {

class DemoPlayer {
public:
    /// Seconds of game time between a screen's full appearance and the tap.
    static constexpr double Pause = 0.9;

    /// The button the demo taps on what is shown now, if any.
    static std::optional<std::string> ButtonToTap();
    /// Adds this frame's finger events to events.
    void Next(std::vector<FingerEvent>& events);

private:
    std::optional<FingerEvent> lift_;
    std::string waitingFor_; // the button whose pause runs
    double shownAt_ = 0;
};

} // namespace discturf
