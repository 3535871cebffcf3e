/*
 * Links the switch to the haptic manager, which stores the opposite sense, disabled, so both
 * directions negate the value.
 */
#include "ui/popup/PopupSettings.h"

#include "framework/haptics/VeskHapticManager.h"
#include "ui/components/CustomToggle.h"

namespace VeskGames::Popup {

void PopupSettings::Initialize() {
    if (StandardUiComponents::CustomToggle* toggle = hapticToggle.get())
        toggle->Initialize(!Haptic::VeskHapticManager::IsDisabled());
}

void PopupSettings::OnHapticToggle(bool value) {
    Haptic::VeskHapticManager::SetIsDisabled(!value);
}

} // namespace VeskGames::Popup
