/*
 * Lets the first tap on Play start the match and drops later ones until AppearCompleted, in the
 * header, clears the flag again.
 */
#include "ui/screens/MainMenuUIHandler.h"

#include "engine/Log.h"
#include "game/flow/GameManager.h"

namespace VeskGames::StandardScreens {

void MainMenuUIHandler::OnPlayButtonClick() {
    if (isClicked) return;
    isClicked = true;
    if (GameManager* manager = GameManager::Instance())
        manager->GameStarted();
    else
        engine::Log::Error("MainMenuUIHandler: no GameManager in the scene; the match is not started");
}

} // namespace VeskGames::StandardScreens
