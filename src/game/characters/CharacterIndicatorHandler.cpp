/*
 * Colours the human character's circle and aim arrow, hides both for other characters, and grows
 * or shrinks the arrow along its y scale when the disc is caught or thrown.
 */
#include "game/characters/CharacterIndicatorHandler.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/visual/SpriteRenderer.h"

namespace {
// Reads x and z anew at each step, so only y changes. SetTarget ties the tween to t, which lets
// Kill(t) find it.
engine::TweenHandle TweenYScale(engine::Transform* t, float end, float duration) {
    return engine::Tween::To<float>([t] { return t->localScale().y; },
                                    [t](float y) {
                                        engine::Vector3 s = t->localScale();
                                        t->SetLocalScale({s.x, y, s.z});
                                    },
                                    end, duration)
        .SetTarget(t);
}
} // namespace

void CharacterIndicatorHandler::Init(engine::Color color, bool isPlayer) {
    for (const auto& sprite : {circle, arrow}) {
        if (!sprite) continue;
        sprite->gameObject().SetActive(isPlayer);
        if (isPlayer) sprite->color = color;
    }
    if (isPlayer && arrow) arrow->transform().SetLocalScale({ArrowScale, ArrowScale, ArrowScale});
}

void CharacterIndicatorHandler::ShowArrow() {
    if (!arrow) return;
    engine::Transform* t = &arrow->transform();
    engine::Tween::Kill(t);
    TweenYScale(t, ArrowScale, ArrowTweenSeconds).SetEase(engine::Ease::OutBack);
}

void CharacterIndicatorHandler::HideArrow() {
    if (!arrow) return;
    engine::Transform* t = &arrow->transform();
    engine::Tween::Kill(t);
    // The character may turn while the arrow shrinks; aiming at the last target again on each step
    // keeps the arrow's direction.
    TweenYScale(t, 0.0f, ArrowTweenSeconds).SetEase(engine::Ease::InBack).OnUpdate([this] {
        SetIndicatorRotation(lastTarget);
    });
}

void CharacterIndicatorHandler::SetIndicatorRotation(engine::Vector3 target) {
    lastTarget = target;
    if (!arrowParent) return;
    // The target is given this object's height, so a higher or lower point does not tilt the
    // arrow.
    arrowParent->LookAt({target.x, transform().position().y, target.z});
}
