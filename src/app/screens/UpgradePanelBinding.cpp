/*
 * Turns laid-out upgrade panels into working ones: the menu-level binder looks up each panel by
 * name and passes it, with its upgrade, to the single-panel binder. That one adds the handler,
 * fills its fields from the named children, derives the two button looks from the layout and links
 * the taps. Lookups go through two helpers that log what is missing and return null, so a panel
 * with gaps is still bound as far as its parts allow.
 */
#include "app/screens/UpgradePanelBinding.h"

#include "app/UiPath.h"
#include "app/screens/EventLinks.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/economy/UpgradePanelHandler.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace discturf {

namespace {

// Price text on the dimmed button, the pulse of the affordable one, the body while affordable.
constexpr engine::Color InactivePriceColor{243 / 255.0f, 243 / 255.0f, 243 / 255.0f, 1};
constexpr engine::Color FlashingColor{0.82f, 0.86f, 0.84f, 1};
constexpr engine::Color BodyActiveColor{0.93f, 1.0f, 0.96f, 1};

// When several objects below the root share the name, the first one found is used.
engine::GameObject* Below(engine::GameObject& root, const std::string& name) {
    const std::vector<engine::GameObject*> found = UiPath::FindBelow(root, {name});
    if (found.empty()) {
        engine::Log::Warning("Upgrade panel binding: no '" + root.name() + "/" + name +
                             "'; that part is not bound");
        return nullptr;
    }
    return found.front();
}

// Null means either no such object or an object without a T. Each case logs one warning: the first
// in Below, the second here.
template <class T> T* PartBelow(engine::GameObject& root, const std::string& name) {
    engine::GameObject* object = Below(root, name);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (object && !part)
        engine::Log::Warning("Upgrade panel binding: '" + root.name() + "/" + name + "' lacks a component");
    return part;
}

// The subscription is kept with the button's object. The lambda holds the handler through a Ref
// and tests it on each tap, so a tap after the handler is gone does nothing.
void TapBuys(engine::ui::Button* button, UpgradePanelHandler* handler) {
    if (!button) return;
    EventLinks::Keep(button->gameObject(), button->onClick.Subscribe([panel = engine::Ref(handler)] {
        if (panel) panel->OnButtonTap();
    }));
}

} // namespace

UpgradePanelHandler* BindUpgradePanel(engine::GameObject& panel, int upgradeId) {
    // Declared before the handler is added, so its scope spans the adding and every field
    // assignment up to the return.
    engine::WakeBatch batch;
    auto* handler = panel.AddComponent<UpgradePanelHandler>();
    handler->upgradeType = static_cast<UpgradeManager::Upgrades>(upgradeId);
    handler->upgradeNameText = PartBelow<engine::ui::Text>(panel, "NameText");
    handler->upgradeLevelText = PartBelow<engine::ui::Text>(panel, "LevelText");
    handler->upgradeProgressText = PartBelow<engine::ui::Text>(panel, "ProgressText");
    handler->upgradeCostText = PartBelow<engine::ui::Text>(panel, "CostText");
    handler->upgradeDetailText = PartBelow<engine::ui::Text>(panel, "DetailText");
    handler->upgradeImage = PartBelow<engine::ui::Image>(panel, "Icon");
    handler->upgradeButton = PartBelow<engine::ui::Button>(panel, "UpgradeButton");
    // This button sits on the panel object itself, making the whole body tappable. It is optional:
    // its absence logs nothing, and TapBuys skips a null button.
    handler->innerPanelButton = panel.GetComponent<engine::ui::Button>();
    if (const auto* image =
            handler->upgradeButton ? handler->upgradeButton->GetComponent<engine::ui::Image>() : nullptr) {
        handler->upgradeButtonActiveSprite = image->sprite;
        // A sprite "buy" gives "buy_grey". An empty name stays empty, as a bare "_grey" would name
        // a picture the layout never had.
        handler->upgradeButtonInactiveSprite = image->sprite.empty() ? "" : image->sprite + "_grey";
    }
    // Without a cost text the handler keeps its own default active colour.
    if (handler->upgradeCostText) handler->upgradeButtonActiveColor = handler->upgradeCostText->color;
    handler->upgradeButtonInactiveColor = InactivePriceColor;
    handler->upgradeButtonFlashingColor = FlashingColor;
    handler->innerPanelActiveColor = BodyActiveColor;
    TapBuys(handler->upgradeButton.get(), handler);
    TapBuys(handler->innerPanelButton.get(), handler);
    return handler;
}

void BindUpgradePanels(engine::GameObject& mainMenuRoot) {
    static const std::array<std::pair<const char*, UpgradeManager::Upgrades>, 3> panels{{
        {"UpgradePanelDiscSpeed", UpgradeManager::Upgrades::DiscSpeed},
        {"UpgradePanelSize", UpgradeManager::Upgrades::CharacterSize},
        {"UpgradePanelCurrencyGain", UpgradeManager::Upgrades::CurrencyGain},
    }};
    // A panel that isn't found is passed over and the rest are still bound.
    for (const auto& [name, type] : panels)
        if (engine::GameObject* panel = Below(mainMenuRoot, name))
            BindUpgradePanel(*panel, static_cast<int>(type));
}

} // namespace discturf
