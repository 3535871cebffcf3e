// One row of the results screen: rank (or a skull for a dead player), name and reward, the rank
// coloured by place (first, second, third, fourth or worse), the player's row on its own
// background.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/components/SpriteLook.h"
#include "ui/screens/ResultElementData.h"

#include <vector>

namespace VeskGames::IOComponents {

class ResultElementHandler : public engine::Component {
public:
    static constexpr int RankColorCount = 4;

    engine::Ref<engine::ui::Text> rankText;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::ui::Image> deathSkullImage;
    engine::Ref<engine::ui::Image> rankStarImage;
    engine::Ref<engine::ui::Image> background;
    /// Ranks 1, 2, 3 and 4 or worse.
    std::vector<engine::Color> rankColors;
    StandardUiComponents::SpriteLook playerBackgroundSprite;
    StandardUiComponents::SpriteLook opponentBackgroundSprite;

    void Init(const ResultElementData& result);

private:
    void ColorRank(int rank);
};

} // namespace VeskGames::IOComponents
