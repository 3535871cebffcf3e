// The gift-room popup: reward chests opened with hammers after a bonus level.
// For now it has no content.
#pragma once

#include "engine/Component.h"

class PopupGiftRoom : public engine::Component {};
