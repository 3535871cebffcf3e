// A screen shown when a timed game runs out: two seconds later it hands over to the results.
#pragma once

#include "ui/BaseUIHandler.h"

namespace VeskGames::StandardScreens {

class TimeoutUIHandler : public BaseUIHandler {
public:
    static constexpr float ResultsDelay = 2;

    void Start() override;
};

} // namespace VeskGames::StandardScreens
