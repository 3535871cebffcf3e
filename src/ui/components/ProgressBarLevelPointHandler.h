// A point of an ordinary level on the staged bar: lit once that level is won.
#pragma once

#include "ui/components/ProgressBarPointBase.h"
#include "ui/components/SpriteLook.h"

namespace VeskGames::StandardUiComponents::ProgressBarStaged {

class ProgressBarLevelPointHandler : public ProgressBarPointBase {
public:
    SpriteLook activeSprite;
    SpriteLook inactiveSprite;

    void SetActive(bool isActive) override;
};

} // namespace VeskGames::StandardUiComponents::ProgressBarStaged
