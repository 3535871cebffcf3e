// The gameplay mode, decided from remote configuration on its first read and then fixed for the
// process: "gameplayType" 1 is direct mode, any other number regular mode.
#pragma once

#include <optional>

class RemoteConfigManager {
public:
    static bool IsDirectMode();

private:
    struct State {
        std::optional<bool> isDirectMode;
    };
    static State& GetState();
};
