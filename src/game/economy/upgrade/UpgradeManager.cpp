/*
 * Fills the registry from the setups asset and finds items by a linear scan.
 */
#include "game/economy/upgrade/UpgradeManager.h"

#include "game/economy/UpgradeSetups.h"

namespace VeskGames::Economy::Upgrade {

UpgradeUserDetail* UpgradeManager::GetUpgradeWithId(int id) {
    for (UpgradeUserDetail& item : UpgradeInfo)
        if (item.Setup.Id == id) return &item;
    return nullptr;
}

void UpgradeManager::Init() {
    VKSingleton<UpgradeManager>::Init();
    // Items already in the list are kept, so a second call adds no duplicates.
    if (UpgradeInfo.Count() > 0) return;
    for (const auto& setup : UpgradeSetups::Asset())
        UpgradeInfo.Add(UpgradeUserDetail(setup));
}

} // namespace VeskGames::Economy::Upgrade
