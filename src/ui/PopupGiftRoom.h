// The gift-room popup after a bonus level: for now a prize panel whose button goes on to the next
// level; the reward chests come with the gift room itself.
#pragma once

#include "ui/popup/PopupBase.h"

class PopupGiftRoom : public VeskGames::Popup::PopupBase {
public:
    /// The next level loads behind the closing popup.
    void OnCloseButtonClick();

private:
    bool isClosing = false;
};
