// The guided first match. The step lives in the player profile ("TutorialState"); the tutorial is
// finished exactly when the stored step is Finished.
// For now the step sequence itself is not run: InitializeTutorial() resets the step and counts
// the call.
#pragma once

#include "framework/core/VKSingleton.h"
#include "game/tutorial/TutorialState.h"

class TutorialManager : public VeskGames::VKSingleton<TutorialManager> {
public:
    static bool IsTutorialFinished();
    static TutorialState CurrentState();
    static void SetCurrentState(TutorialState value);

    /// Nothing once the tutorial is finished; otherwise restarts it from None.
    void InitializeTutorial();
    /// Calls of InitializeTutorial() that restarted the tutorial.
    int InitializeCount() const { return initializeCount; }

    bool IsTargetReached = false;
    bool IsDiscReleased = false;
    bool IsDiscCaught = false;

private:
    int initializeCount = 0;
};
