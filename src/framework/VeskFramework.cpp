#include "framework/VeskFramework.h"

#include "engine/Runtime.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"

namespace VeskGames::Framework {

VeskRemoteConfig& VeskFramework::RemoteConfig() { return engine::Runtime::Current().Get<VeskRemoteConfig>(); }

VeskConfigValue VeskFramework::GetConfigValue(const std::string& key) { return RemoteConfig().GetValue(key); }

void VeskFramework::OnGameStarted(const std::string&) {}
void VeskFramework::OnGameFinished(bool, const std::string&, bool, float) {}
void VeskFramework::TrackRegularEvent(const std::string&) {}

} // namespace VeskGames::Framework
