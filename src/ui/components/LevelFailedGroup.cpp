/*
 * Fills the two labels each time the screen is enabled, skipping a label that is not set.
 */
#include "ui/components/LevelFailedGroup.h"

#include "framework/utils/VeskExtensionMethods.h"
#include "game/flow/SessionDataManager.h"
#include "game/flow/UserDataManager.h"

#include <fmt/format.h>

namespace VeskGames::StandardUiComponents {

void LevelFailedGroup::OnEnable() {
    if (levelText) levelText->text = fmt::format("LEVEL {}", UserDataManager::CurrentLevel() + 1);
    // Progress is a fraction, so 0.42 is scaled to 42 and shown as "%42".
    if (percentText)
        percentText->text = fmt::format(
            "%{}", VeskExtensionMethods::ToIntString(SessionDataManager::CurrentProgress() * 100));
}

} // namespace VeskGames::StandardUiComponents
