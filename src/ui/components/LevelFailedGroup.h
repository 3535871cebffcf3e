// The level number and the reached share of the floor on the game-over screen. A loss leaves the
// counter alone, so the level just lost is the number of levels won plus one.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace VeskGames::StandardUiComponents {

class LevelFailedGroup : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;
    /// The percent sign comes first: "%42".
    engine::Ref<engine::ui::Text> percentText;

    void OnEnable() override;
};

} // namespace VeskGames::StandardUiComponents
