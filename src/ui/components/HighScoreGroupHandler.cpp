/*
 * Writes the stored high score into the label as a whole-number string, or does nothing without a
 * label.
 */
#include "ui/components/HighScoreGroupHandler.h"

#include "framework/utils/VeskExtensionMethods.h"
#include "game/flow/UserDataManager.h"

namespace VeskGames::StandardUiComponents {

void HighScoreGroupHandler::UpdateHighScore() {
    if (highScoreText) highScoreText->text = VeskExtensionMethods::ToIntString(UserDataManager::HighScore());
}

} // namespace VeskGames::StandardUiComponents
