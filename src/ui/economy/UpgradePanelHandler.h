// The menu panel that sells one game upgrade: its name and icon, "Level n", "n/M", the bonus
// percentage and a buy button showing the price. The panel follows the player's currency: the
// button is active and flashing with the currency icon when the price can be paid, dimmed with the
// greyed icon when it cannot, and reads "MAX" once the shop's last level is reached. Everything it
// shows is recomputed on start, on enable, on every currency change and on an upgrade of its type.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/economy/UpgradeManager.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

class UpgradePanelHandler : public engine::Component {
public:
    static constexpr const char* activeVeskIconKey = "<sprite=0>";
    static constexpr const char* inactiveVeskIconKey = "<sprite=1>";
    static constexpr float FlashTime = 0.5f;

    UpgradeManager::Upgrades upgradeType = UpgradeManager::Upgrades::DiscSpeed;
    engine::Ref<engine::ui::Text> upgradeNameText;
    engine::Ref<engine::ui::Text> upgradeLevelText;
    engine::Ref<engine::ui::Text> upgradeProgressText;
    engine::Ref<engine::ui::Text> upgradeCostText;
    engine::Ref<engine::ui::Text> upgradeDetailText;
    engine::Ref<engine::ui::Image> upgradeImage;
    /// Both buy one level.
    engine::Ref<engine::ui::Button> upgradeButton;
    engine::Ref<engine::ui::Button> innerPanelButton;
    std::string upgradeButtonActiveSprite;
    std::string upgradeButtonInactiveSprite;
    /// Price text colours.
    engine::Color upgradeButtonActiveColor = engine::Color::White();
    engine::Color upgradeButtonInactiveColor = engine::Color::White();
    /// The buy button's image pulses between white and this colour while affordable.
    engine::Color upgradeButtonFlashingColor = engine::Color::White();
    /// The panel body's colour while affordable (white otherwise).
    engine::Color innerPanelActiveColor = engine::Color::White();

    bool WantsFrameCalls() const override { return false; }
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The price of the next level is at most the player's currency.
    bool CanAfford();
    /// Buys one level when the player can pay; otherwise does nothing.
    void OnButtonTap();
    bool IsUpgradeButtonFlashing() const { return isUpgradeButtonFlashing; }
    /// The upgrade item shown at the last refresh.
    UpgradeManager::Item* Detail() const { return detail; }

private:
    void OnUpgrade(UpgradeManager::Upgrades type);
    void OnCurrencyUpdate(double currency);
    void UpdateState();
    void FetchDetail();
    void SetVisuals();
    void SetUpgradeButtonState(bool isActive);
    void SetUpgradeCostText(bool isActive, float amount, bool isMaxed);
    void StartUpgradeButtonFlash();
    void StopUpgradeButtonFlash();
    void SetUpgradeLevelText(int level);
    void SetUpgradeProgressText(int level, int maxLevel);
    engine::ui::Image* ButtonImage() const;

    UpgradeManager::Item* detail = nullptr;
    bool isInitialized = false;
    bool isUpgradeButtonFlashing = false;
    engine::Subscription currencyUpdate_, upgrade_;
};
