// The upgrade registry: a scene singleton holding the upgrade items in list order and finding one
// by its setup's id. A registry that starts with no items fills itself from the upgrade setups
// asset (assets/upgrades.json).
#pragma once

#include "framework/core/VKSingleton.h"
#include "game/economy/UpgradeUserDetail.h"

namespace VeskGames::Economy::Upgrade {

class UpgradeManager : public VKSingleton<UpgradeManager> {
public:
    /// The first item whose Setup.Id is id, or null when none is.
    UpgradeUserDetail* GetUpgradeWithId(int id);

    /// The items, in list order.
    Reorderable_UpgradeUserDetail UpgradeInfo;

protected:
    void Init() override;
};

} // namespace VeskGames::Economy::Upgrade
