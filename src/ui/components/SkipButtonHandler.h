// A button that skips the level: a tap raises OnRewardSuccess. It shows no advert and checks
// nothing; the game-over screen listens and moves on to the next level.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace VeskGames::StandardUiComponents {

class SkipButtonHandler : public engine::Component {
public:
    engine::Event<> OnRewardSuccess;

    void OnButtonClick() { OnRewardSuccess.Invoke(); }
};

} // namespace VeskGames::StandardUiComponents
