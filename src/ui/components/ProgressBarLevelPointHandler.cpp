/*
 * Swaps the point's picture and tint between two looks, and does nothing if it has no image.
 */
#include "ui/components/ProgressBarLevelPointHandler.h"

namespace VeskGames::StandardUiComponents::ProgressBarStaged {

void ProgressBarLevelPointHandler::SetActive(bool isActive) {
    if (engine::ui::Image* shown = image()) (isActive ? activeSprite : inactiveSprite).ApplyTo(*shown);
}

} // namespace VeskGames::StandardUiComponents::ProgressBarStaged
