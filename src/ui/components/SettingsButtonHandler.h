// The settings button: a tap on the button of its object opens the settings dialog.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace VeskGames::StandardUiComponents {

class SettingsButtonHandler : public engine::Component {
public:
    /// Opens the settings dialog and shows the current settings in it.
    void OnSettingsButtonClick();

    void Awake() override;
    void Start() override;

private:
    /// Listens to the button on the same object (once).
    void Listen();

    engine::Subscription click;
};

} // namespace VeskGames::StandardUiComponents
