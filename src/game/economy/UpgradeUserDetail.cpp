/*
 * Holds the one explicit instantiation that the header's extern template declaration refers to.
 */
#include "game/economy/UpgradeUserDetail.h"

template class VeskGames::Economy::UpgradeableItem<VeskGames::Economy::Upgrade::UpgradeInfo>;
