// The fill of the loading overlay's bar: one frame after it is shown it moves on by five frames'
// worth of time, a hint of progress while the next scene loads.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
}

class LoadingProgressBarHandler : public engine::Component {
public:
    /// A filled image (fill amount 0…1).
    engine::Ref<engine::ui::Image> fillImage;

    void OnEnable() override;

private:
    engine::Routine AdvanceFill();
};
