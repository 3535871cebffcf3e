/*
 * Queues the switch to the results screen as soon as the timeout screen starts.
 */
#include "ui/screens/TimeoutUIHandler.h"

#include "ui/UIManager.h"
#include "ui/screens/ResultsUIHandler.h"

namespace VeskGames::StandardScreens {

void TimeoutUIHandler::Start() {
    BaseUIHandler::Start();
    UIManager::SwitchUi<ResultsUIHandler>(ResultsDelay);
}

} // namespace VeskGames::StandardScreens
