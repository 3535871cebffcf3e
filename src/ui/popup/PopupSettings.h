// The settings dialog: one switch that turns haptic pulses on and off.
#pragma once

#include "engine/Object.h"
#include "ui/popup/PopupBase.h"

namespace VeskGames::StandardUiComponents {
class CustomToggle;
}

namespace VeskGames::Popup {

class PopupSettings : public PopupBase {
public:
    engine::Ref<StandardUiComponents::CustomToggle> hapticToggle;

    /// Shows the switch as on while haptics are enabled.
    void Initialize();
    /// The switch moved: haptics are enabled exactly while it is on.
    void OnHapticToggle(bool value);
};

} // namespace VeskGames::Popup
