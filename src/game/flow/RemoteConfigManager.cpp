/*
 * Answers whether the game runs in direct mode, reading the framework's configuration on the first
 * call and keeping that answer in the runtime context.
 */
#include "game/flow/RemoteConfigManager.h"

#include "engine/Runtime.h"
#include "framework/VeskFramework.h"

RemoteConfigManager::State& RemoteConfigManager::GetState() {
    return engine::Runtime::Current().Get<State>();
}

bool RemoteConfigManager::IsDirectMode() {
    State& s = GetState();
    if (!s.isDirectMode)
        s.isDirectMode = VeskGames::Framework::VeskFramework::GetConfigValue("gameplayType").LongValue() == 1;
    return *s.isDirectMode;
}
