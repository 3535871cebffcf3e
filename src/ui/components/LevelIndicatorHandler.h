// The level caption: "LEVEL n" for the level about to be played, "BONUS LEVEL" on every fourth.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace VeskGames::StandardUiComponents {

class LevelIndicatorHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;

    /// The caption of the level with this 1-based number.
    static std::string CaptionOf(int levelNumber);

    void OnEnable() override;
};

} // namespace VeskGames::StandardUiComponents
