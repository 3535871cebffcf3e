#include "ui/PopupGiftRoom.h"

#include "framework/haptics/VeskHapticManager.h"
#include "game/flow/GameManager.h"

void PopupGiftRoom::OnCloseButtonClick() {
    if (isClosing) return;
    isClosing = true;
    if (GameManager* manager = GameManager::Instance()) manager->NextLevel();
    VeskGames::Haptic::VeskHapticManager::Haptic(VeskGames::Haptic::HapticTypes::Selection);
    Close(0.3f);
}
