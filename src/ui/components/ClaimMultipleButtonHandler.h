// A button that claims a reward several times over: a tap raises onRewardSuccess with the
// multiplier. It shows no advert and checks nothing; whoever listens pays the reward.
#pragma once

#include "engine/Component.h"
#include "ui/components/VeskIntEvent.h"

namespace VeskGames::StandardUiComponents {

class ClaimMultipleButtonHandler : public engine::Component {
public:
    int multiplier = 2;
    VeskIntEvent onRewardSuccess;

    void OnMultipleButtonClick() { onRewardSuccess.Invoke(multiplier); }
};

} // namespace VeskGames::StandardUiComponents
