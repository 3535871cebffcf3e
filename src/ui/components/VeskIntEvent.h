// An event with one integer argument that scene data binds to a handler's operation.
#pragma once

#include "engine/Event.h"

namespace VeskGames::StandardUiComponents {

class VeskIntEvent : public engine::Event<int> {};

} // namespace VeskGames::StandardUiComponents
