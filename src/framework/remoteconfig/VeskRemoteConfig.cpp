#include "framework/remoteconfig/VeskRemoteConfig.h"

namespace VeskGames::Framework {

void VeskRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    for (const auto& [k, v] : defaults)
        defaults_[k] = v;
}

VeskConfigValue VeskRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = activated_.find(key); it != activated_.end()) return VeskConfigValue(it->second);
    if (auto it = defaults_.find(key); it != defaults_.end()) return VeskConfigValue(it->second);
    return VeskConfigValue("", false);
}

} // namespace VeskGames::Framework
