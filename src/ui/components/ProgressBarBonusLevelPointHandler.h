// The last point of the staged bar, the bonus level. It carries one key per ordinary level of
// the run: the keys of the levels already won are lit, and AddKey lights the key of the level
// just won as well.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "ui/components/ProgressBarPointBase.h"
#include "ui/components/SpriteLook.h"

#include <vector>

namespace VeskGames::StandardUiComponents::ProgressBarStaged {

class ProgressBarBonusLevelPointHandler : public ProgressBarPointBase {
public:
    SpriteLook activeSprite;
    SpriteLook inactiveSprite;
    SpriteLook activeKey;
    SpriteLook inactiveKey;
    std::vector<engine::Ref<engine::ui::Image>> keys;
    bool isActive = false;
    bool willAddKey = false;

    /// The point's own image, behind the keys.
    engine::ui::Image* keysBackground() { return image(); }

    void SetActive(bool active) override;
    /// Lights the key of the current level (the level just won).
    void AddKey();

    void OnEnable() override { UpdateKeys(); }

private:
    void UpdateKeys();
    void ShowKey(int index, const SpriteLook& look);
};

} // namespace VeskGames::StandardUiComponents::ProgressBarStaged
