// A template in-game screen for ranked play: the three leading rows, the player's own row, the
// time left and the count of eliminated rivals. No game code feeds it; the score and ranking
// updates do nothing.
#pragma once

#include "engine/Object.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "ui/BaseUIHandler.h"
#include "ui/hud/IOIngameRankingBarHandler.h"

#include <array>

namespace engine::ui {
class Text;
}

namespace VeskGames::StandardScreens {

class IOInGameUIHandler : public BaseUIHandler {
public:
    std::array<engine::Ref<IOComponents::IOIngameRankingBarHandler>, 3> topThreeBars;
    engine::Ref<IOComponents::IOIngameRankingBarHandler> extraBar;
    engine::Ref<engine::ui::Text> timeRemainingText;
    engine::Ref<engine::ui::Text> enemiesEliminatedText;

    void UpdateScore(double) {}
    void UpdateRankings() {}
    /// The time left as whole minutes and seconds ("2:5").
    void UpdateTimer(VeskExtensionMethods::TimeSpan span);
};

} // namespace VeskGames::StandardScreens
