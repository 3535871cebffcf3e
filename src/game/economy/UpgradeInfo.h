// The setup of one upgrade of the upgrade registry: the item constants plus what the upgrade
// screens show (icon, name, description, colours) and the tab highlight.
#pragma once

#include "engine/Math.h"
#include "engine/tween/Easing.h"
#include "game/economy/UpgradeableItemSetup.h"

#include <string>

namespace VeskGames::Economy::Upgrade {

struct UpgradeInfo : UpgradeableItemSetup {
    /// Name of the tab's icon sprite.
    std::string TabIcon;
    std::string Name;
    std::string Description;
    engine::Color ThemeColor = engine::Color::White();
    /// The key of the registry's GetUpgradeWithId.
    int Id = 0;
    bool HighlightEnabled = true;
    engine::Color HighlightColor{0.8f, 0.8f, 0.8f, 1.0f};
    /// Seconds of one highlight pulse.
    float HighlightSpeed = 0.25f;
    engine::Ease HighlightEaseType = engine::Ease::InOutSine;
};

} // namespace VeskGames::Economy::Upgrade
