/*
 * Writes the remaining time into the screen's timer text, and does nothing when no text is set.
 */
#include "ui/hud/IOInGameUIHandler.h"

#include "engine/ui/Text.h"

namespace VeskGames::StandardScreens {

void IOInGameUIHandler::UpdateTimer(VeskExtensionMethods::TimeSpan span) {
    if (engine::ui::Text* text = timeRemainingText.get())
        text->text = VeskExtensionMethods::ShortTimeFormatColon(span);
}

} // namespace VeskGames::StandardScreens
