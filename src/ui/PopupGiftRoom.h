// The gift-room popup: reward chests opened with hammers after a bonus level.
// For now it has no content.
#pragma once

#include "ui/popup/PopupBase.h"

class PopupGiftRoom : public VeskGames::Popup::PopupBase {};
