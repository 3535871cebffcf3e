// The screen after a lost level: retry the same level, or skip on to the next one. Retry answers
// one tap per appearance.
#pragma once

#include "engine/Object.h"
#include "engine/Transform.h"
#include "ui/BaseUIHandler.h"

namespace VeskGames::StandardScreens {

class GameOverUIHandler : public BaseUIHandler {
public:
    engine::Ref<engine::Transform> continueButton;
    bool isClicked = false;

    void OnRetryButtonClick();
    /// Raised by the skip button.
    void OnSkipSuccess();
    /// The same pulse as the level-completed button's; the scene decides whether to use it.
    void StartContinueButtonAnimation();

protected:
    void AppearCompleted() override;
    void DisappearStarted() override;
    void DisappearCompleted() override;
};

} // namespace VeskGames::StandardScreens
