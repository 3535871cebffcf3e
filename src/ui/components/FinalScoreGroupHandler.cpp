/*
 * Writes the session's final score into the text on every enable, so a reused object shows the
 * current value.
 */
#include "ui/components/FinalScoreGroupHandler.h"

#include "framework/utils/VeskExtensionMethods.h"
#include "game/flow/SessionDataManager.h"

namespace VeskGames::StandardUiComponents {

void FinalScoreGroupHandler::OnEnable() {
    if (scoreValueText)
        scoreValueText->text = VeskExtensionMethods::ToIntString(SessionDataManager::FinalScore());
}

} // namespace VeskGames::StandardUiComponents
