// The results screen: one ranked row per result, the player's own rank in large, and a continue
// button that replays the level.
#pragma once

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/BaseUIHandler.h"
#include "ui/screens/ResultElementData.h"

#include <string>
#include <vector>

namespace VeskGames::StandardScreens {

class ResultsUIHandler : public BaseUIHandler {
public:
    /// Each copy holds a ResultElementHandler.
    engine::Prefab resultElementTemplate;
    engine::Ref<engine::Transform> resultsParent;
    engine::Ref<engine::ui::Text> playerRankText;
    /// Kept for the scene data; nothing shows it.
    std::string playerElement;

    /// Adds one row per result, in list order.
    void Init(const std::vector<IOComponents::ResultElementData>& results);
    void OnContinueButtonTap();
};

} // namespace VeskGames::StandardScreens
