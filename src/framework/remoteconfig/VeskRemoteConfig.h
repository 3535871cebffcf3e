// Remote configuration: built-in defaults overlaid by fetched values, read by key.
// (The fetch itself arrives with the start-up sequence; until then only defaults are served.)
#pragma once

#include "framework/remoteconfig/VeskConfigValue.h"

#include <map>
#include <string>

namespace VeskGames::Framework {

class VeskRemoteConfig {
public:
    void SetDefaults(const std::map<std::string, std::string>& defaults);
    VeskConfigValue GetValue(const std::string& key) const;
    const std::map<std::string, std::string>& Defaults() const { return defaults_; }

private:
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> activated_;
};

} // namespace VeskGames::Framework
