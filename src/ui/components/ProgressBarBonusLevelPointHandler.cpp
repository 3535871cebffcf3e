/*
 * Paints the bonus point's background and its row of keys from the current segment index.
 * SetActive and OnEnable both repaint the whole row, while AddKey lights one more key on top.
 */
#include "ui/components/ProgressBarBonusLevelPointHandler.h"

#include "game/flow/LevelSegmentManager.h"

namespace VeskGames::StandardUiComponents::ProgressBarStaged {

void ProgressBarBonusLevelPointHandler::SetActive(bool active) {
    isActive = active;
    if (engine::ui::Image* background = keysBackground())
        (active ? activeSprite : inactiveSprite).ApplyTo(*background);
    UpdateKeys();
}

void ProgressBarBonusLevelPointHandler::AddKey() {
    // Remembered so that the next full repaint, for example from OnEnable, still lights this key;
    // UpdateKeys uses the flag once and clears it.
    willAddKey = true;
    ShowKey(LevelSegmentManager::SegmentIndex(), activeKey);
}

void ProgressBarBonusLevelPointHandler::UpdateKeys() {
    const int wonInRun = LevelSegmentManager::SegmentIndex();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
        ShowKey(i, i < wonInRun ? activeKey : inactiveKey);
    if (willAddKey) ShowKey(wonInRun, activeKey);
    willAddKey = false;
}

void ProgressBarBonusLevelPointHandler::ShowKey(int index, const SpriteLook& look) {
    // An index past the last key is ignored, so callers may pass the segment index unchecked.
    if (index < 0 || index >= static_cast<int>(keys.size())) return;
    if (engine::ui::Image* key = keys[static_cast<std::size_t>(index)].get()) look.ApplyTo(*key);
}

} // namespace VeskGames::StandardUiComponents::ProgressBarStaged
