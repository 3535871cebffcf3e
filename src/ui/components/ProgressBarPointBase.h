// One point of the staged level bar. Animate() lights the point and drops it in from five times
// its size (out-expo over 0.5 s).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

namespace VeskGames::StandardUiComponents::ProgressBarStaged {

class ProgressBarPointBase : public engine::Component {
public:
    static constexpr float AnimateDuration = 0.5f;
    static constexpr float AnimateStartScale = 5;

    /// The image on the point's object, looked up once.
    engine::ui::Image* image();
    virtual void SetActive(bool isActive) { (void)isActive; }
    void Animate();

protected:
    engine::Routine AnimateRoutine();

private:
    engine::Ref<engine::ui::Image> _image;
    bool isImageLookedUp = false;
};

} // namespace VeskGames::StandardUiComponents::ProgressBarStaged
