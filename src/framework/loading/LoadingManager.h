// Scene loading for the game. For now LoadScene loads the named scene in place of the open ones
// and remembers the request (LoadedScenes()).
#pragma once

#include "framework/core/VKSingleton.h"

#include <string>
#include <vector>

namespace VeskGames {

class LoadingManager : public VKSingleton<LoadingManager> {
public:
    static void LoadScene(const std::string& name);
    /// Names passed to LoadScene in this runtime, oldest first.
    static const std::vector<std::string>& LoadedScenes();

    std::string InitialScene = "GameScene";
    std::string PreviousScene;
};

} // namespace VeskGames
