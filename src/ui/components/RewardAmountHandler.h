// The reward label of the level-completed screen: the currency icon, " +" and the whole amount.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class RewardAmountHandler : public engine::Component {
public:
    /// The currency icon in the texts' inline sprite set.
    static constexpr const char* veskIconKey = "<sprite=0>";

    engine::Ref<engine::ui::Text> rewardText;

    void SetReward(double amount);
};
