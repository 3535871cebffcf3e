// The player's best score.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace VeskGames::StandardUiComponents {

// Shows the best score each time it is enabled; UpdateHighScore can be called again to refresh a
// visible label.
class HighScoreGroupHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> highScoreText;

    void OnEnable() override { UpdateHighScore(); }
    void UpdateHighScore();
};

} // namespace VeskGames::StandardUiComponents
