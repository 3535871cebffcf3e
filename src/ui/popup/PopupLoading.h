// A plain popup shown while something loads.
#pragma once

#include "ui/popup/PopupBase.h"

namespace VeskGames::Popup {

class PopupLoading : public PopupBase {};

} // namespace VeskGames::Popup
