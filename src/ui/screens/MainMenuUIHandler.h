// The main menu screen. Play starts one match per appearance of the menu, so a double tap starts
// one game.
#pragma once

#include "ui/BaseUIHandler.h"

namespace VeskGames::StandardScreens {

class MainMenuUIHandler : public BaseUIHandler {
public:
    bool isClicked = false;

    void OnPlayButtonClick();

protected:
    void AppearCompleted() override { isClicked = false; }
};

} // namespace VeskGames::StandardScreens
