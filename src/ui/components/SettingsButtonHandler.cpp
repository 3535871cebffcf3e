/*
 * Subscribes to the button on its own object and opens the settings popup on a click, initialising
 * it only if the popup manager returns one.
 */
#include "ui/components/SettingsButtonHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/PopupManager.h"
#include "ui/popup/PopupSettings.h"

namespace VeskGames::StandardUiComponents {

void SettingsButtonHandler::Awake() {
    Listen();
}

void SettingsButtonHandler::Start() {
    Listen();
}

void SettingsButtonHandler::Listen() {
    // Awake and Start both call this; the check prevents a double subscription, and Start retries
    // if Awake found no button.
    if (click.Active()) return;
    if (auto* button = GetComponent<engine::ui::Button>())
        click = button->onClick.Subscribe([this] { OnSettingsButtonClick(); });
}

void SettingsButtonHandler::OnSettingsButtonClick() {
    if (Popup::PopupSettings* settings = PopupManager::Show<Popup::PopupSettings>(0, false))
        settings->Initialize();
}

} // namespace VeskGames::StandardUiComponents
