/*
 * Copies the stored player name into the field at Start and writes each reported edit straight
 * back, so Play has nothing left to save and only asks the game manager to begin.
 */
#include "ui/screens/IOMainMenuUIHandler.h"

#include "engine/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"

void IOMainMenuUIHandler::Start() {
    BaseUIHandler::Start();
    if (playerNameInputField) playerNameInputField->text = VeskGames::UserDataManager::PlayerName();
}

void IOMainMenuUIHandler::OnPlayButtonClick() {
    if (GameManager* manager = GameManager::Instance())
        manager->GameStarted();
    else
        engine::Log::Error("IOMainMenuUIHandler: no GameManager in the scene; the match is not started");
}

void IOMainMenuUIHandler::OnInputFieldValueChange(const std::string& value) {
    VeskGames::UserDataManager::SetPlayerName(value);
}
