/*
 * Builds the caption on enabling from the number of levels won plus one.
 */
#include "ui/components/LevelIndicatorHandler.h"

#include "game/flow/UserDataManager.h"

#include <fmt/format.h>

namespace VeskGames::StandardUiComponents {

namespace {
constexpr int BonusEvery = 4;
} // namespace

std::string LevelIndicatorHandler::CaptionOf(int levelNumber) {
    // With 3 levels won the number is 4, and 4 % 4 is 0, so the bonus caption shows.
    if (levelNumber % BonusEvery == 0) return "BONUS LEVEL";
    return fmt::format("LEVEL {}", levelNumber);
}

void LevelIndicatorHandler::OnEnable() {
    if (levelText) levelText->text = CaptionOf(UserDataManager::CurrentLevel() + 1);
}

} // namespace VeskGames::StandardUiComponents
