// Creates the framework's services and registers them.
#pragma once

namespace VeskGames::Framework {

class VeskServiceLocator {
public:
    /// Registers a new VeskAnalytics, then a new VeskRemoteConfig, each under its own type. The new
    /// remote configuration starts with the defaults the one in use already had, so defaults given
    /// before start-up are not lost.
    static void Locate();
};

} // namespace VeskGames::Framework
