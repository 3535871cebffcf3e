// The final score of the game just ended.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace VeskGames::StandardUiComponents {

class FinalScoreGroupHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> scoreValueText;

    void OnEnable() override;
};

} // namespace VeskGames::StandardUiComponents
