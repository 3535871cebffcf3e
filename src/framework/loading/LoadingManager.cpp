#include "framework/loading/LoadingManager.h"

#include "engine/Runtime.h"
#include "engine/SceneManager.h"

namespace VeskGames {
namespace {
struct LoadingState {
    std::vector<std::string> loadedScenes;
};

LoadingState& Recorded() {
    return engine::Runtime::Current().Get<LoadingState>();
}
} // namespace

void LoadingManager::LoadScene(const std::string& name) {
    Recorded().loadedScenes.push_back(name);
    if (LoadingManager* instance = CurrentInstance()) instance->PreviousScene = name;
    engine::SceneManager::LoadScene(name);
}

const std::vector<std::string>& LoadingManager::LoadedScenes() {
    return Recorded().loadedScenes;
}

} // namespace VeskGames
