// The level number on the level-completed screen. The win has already advanced the counter, so
// the number of levels won is the number of the level just won.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace VeskGames::StandardUiComponents {

class LevelCompletedGroup : public engine::Component {
public:
    engine::Ref<engine::ui::Text> levelText;

    void OnEnable() override;
};

} // namespace VeskGames::StandardUiComponents
