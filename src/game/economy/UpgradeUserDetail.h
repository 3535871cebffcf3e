// An upgrade of the upgrade registry: an upgradeable item over an UpgradeInfo setup.
#pragma once

#include "game/economy/ReorderableList.h"
#include "game/economy/UpgradeInfo.h"
#include "game/economy/UpgradeableItem.h"

namespace VeskGames::Economy::Upgrade {

class UpgradeUserDetail : public UpgradeableItem<UpgradeInfo> {
public:
    using UpgradeableItem<UpgradeInfo>::UpgradeableItem;
};

class Reorderable_UpgradeUserDetail : public ReorderableList<UpgradeUserDetail> {};

} // namespace VeskGames::Economy::Upgrade

extern template class VeskGames::Economy::UpgradeableItem<VeskGames::Economy::Upgrade::UpgradeInfo>;
