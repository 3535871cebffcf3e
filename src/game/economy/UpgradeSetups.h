// The setups of the upgrades: scene data loaded from assets/upgrades.json, an object whose field
// "upgrades" lists one object per upgrade. Every field is validated: a bad file or field is
// logged as an error naming the file and the field, and the built-in value is kept for it. The
// game's three upgrades (ids 0, 1 and 2) are always present; a missing one gets its built-in setup.
#pragma once

#include "game/economy/UpgradeInfo.h"

#include <string>
#include <vector>

class UpgradeSetups {
public:
    using Setup = VeskGames::Economy::Upgrade::UpgradeInfo;

    static constexpr const char* AssetFileName = "upgrades.json";
    /// The asset file inside the assets folder.
    static std::string AssetPath();
    /// The asset's setups, loaded once per runtime.
    static const std::vector<Setup>& Asset();
    static std::vector<Setup> LoadFromFile(const std::string& path);
    /// sourceName names the file in log lines.
    static std::vector<Setup> FromJsonText(const std::string& text, const std::string& sourceName);
    /// The built-in setups of disc speed (id 0), character size (1) and currency gain (2).
    static std::vector<Setup> Defaults();
};
