/*
 * Writes "LEVEL n" on enabling, using the level counter as it stands, with no one added.
 */
#include "ui/components/LevelCompletedGroup.h"

#include "game/flow/UserDataManager.h"

#include <fmt/format.h>

namespace VeskGames::StandardUiComponents {

void LevelCompletedGroup::OnEnable() {
    if (levelText) levelText->text = fmt::format("LEVEL {}", UserDataManager::CurrentLevel());
}

} // namespace VeskGames::StandardUiComponents
