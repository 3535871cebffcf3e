// The screen after a won level: the reward just earned and one pulsing button, "CONTINUE" to the
// next level or, after a bonus level, "GET PRIZE" to the gift room (whose close starts the next
// level). The button answers one tap per appearance.
#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "ui/BaseUIHandler.h"
#include "ui/components/RewardAmountHandler.h"

namespace VeskGames::StandardScreens {

class LevelCompletedUIHandler : public BaseUIHandler {
public:
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseDuration = 0.5f;

    engine::Ref<engine::Transform> continueButton;
    engine::Ref<engine::ui::Text> continueButtonText;
    engine::Ref<RewardAmountHandler> rewardHandler;
    bool isClicked = false;
    bool isBonusButton = false;

    void OnContinueButtonTap();

protected:
    void AppearStarted() override;
    void AppearCompleted() override;
    void DisappearStarted() override;
};

} // namespace VeskGames::StandardScreens
