// The human character's ground circle and aim arrow. AI characters show neither.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

class CharacterIndicatorHandler : public engine::Component {
public:
    static constexpr float ArrowScale = 1.2f;
    static constexpr float ArrowTweenSeconds = 0.3f;

    engine::Ref<engine::Transform> arrowParent;
    engine::Ref<engine::SpriteRenderer> circle;
    engine::Ref<engine::SpriteRenderer> arrow;

    /// AI: circle and arrow hidden for good. Human: both shown in color, arrow at full size.
    void Init(engine::Color color, bool isPlayer);
    /// Grows the arrow to its full length.
    void ShowArrow();
    /// Shrinks the arrow away, keeping it pointed at the last target meanwhile.
    void HideArrow();
    /// Turns the arrow towards target on the floor plane at the indicator's own height.
    void SetIndicatorRotation(engine::Vector3 target);

    engine::Vector3 LastTarget() const { return lastTarget; }

private:
    engine::Vector3 lastTarget;
};
