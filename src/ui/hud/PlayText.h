// A prompt that pulses: its text fades to 0.4 alpha and back, over and over (0.5 s each way).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

class PlayText : public engine::Component {
public:
    static constexpr float PulseAlpha = 0.4f;
    static constexpr float PulseTime = 0.5f;

    engine::Ref<engine::ui::Text> playText;

    void Awake() override;
    bool WantsFrameCalls() const override { return false; }
};
