// Binder of the main menu's upgrade panels: each of "UpgradePanelDiscSpeed", "UpgradePanelSize"
// and "UpgradePanelCurrencyGain" (anywhere below the menu) gets an UpgradePanelHandler selling its
// upgrade, with its texts ("NameText", "LevelText", "ProgressText", "CostText", "DetailText"), its
// "Icon" and its "UpgradeButton" found below it. The layout's look is the affordable one: the buy
// button's sprite is the active sprite (the inactive one is the same name with "_grey"), the
// price text's colour the active price colour. A missing panel or part is reported and skipped.
#pragma once

#include "engine/GameObject.h"

class UpgradePanelHandler;

namespace discturf {

/// Binds the three panels below the main menu's root.
void BindUpgradePanels(engine::GameObject& mainMenuRoot);
/// Binds one panel object to the upgrade with the given setup id.
UpgradePanelHandler* BindUpgradePanel(engine::GameObject& panel, int upgradeId);

} // namespace discturf
