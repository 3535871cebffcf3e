/*
 * Fills and toggles one ranking row, remembering whose row it is to avoid needless recolouring.
 */
#include "ui/hud/IOIngameRankingBarHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace VeskGames::IOComponents {

void IOIngameRankingBarHandler::Set(const std::string& text, engine::Color playerColor, bool isHuman) {
    if (engine::ui::Text* description = descriptionText.get()) {
        description->text = text;
        description->color = playerColor;
    }
    // The flag starts as false, so a first call for an opponent leaves the background colour as
    // laid out.
    if (isHuman == isHumanPlayer) return;
    isHumanPlayer = isHuman;
    if (engine::ui::Image* image = background.get())
        image->color = isHumanPlayer ? playerBackgroundColor : opponentBackgroundColor;
}

void IOIngameRankingBarHandler::ChangeVisibility(bool value) {
    gameObject().SetActive(value);
}

} // namespace VeskGames::IOComponents
