// Pops a list of elements in one after another (scale 0 to 1, out-back) and shrinks them away
// (in-back), each delayStep after the one before. Inactive elements are skipped on the way in.
#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/fade/UIFadeBase.h"

#include <vector>

namespace VeskGames::UIFadeComponents {

class UIFadeElementPop final : public UIFadeBase {
public:
    float popTime = 0.1f;
    float delayStep = 0.05f;
    std::vector<engine::Ref<engine::GameObject>> uiElements;

    float Appear(float initialDelay, bool isInstant) override;
    float Disappear(float initialDelay, bool isInstant) override;

private:
    float ScaleAll(float scale, float initialDelay, bool isInstant, bool activeOnly);
};

} // namespace VeskGames::UIFadeComponents
