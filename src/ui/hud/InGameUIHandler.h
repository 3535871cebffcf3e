// The in-game screen: the share bar, the currency panel and the level caption over the match.
#pragma once

#include "ui/BaseUIHandler.h"

namespace VeskGames::StandardScreens {

class InGameUIHandler : public BaseUIHandler {};

} // namespace VeskGames::StandardScreens
