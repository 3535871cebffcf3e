#include "game/disc/HaloEffect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WaitForTween.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/utils/ColorHSV.h"

using engine::Color;
using engine::Tween;

void HaloEffect::Halo(Color color) {
    Tween::Kill(&gameObject());
    if (routine.IsRunning()) StopCoroutine(routine);
    if (auto* sprite = haloSpriteRenderer.get()) {
        VeskGames::ColorHSV hsv(color);
        sprite->color = VeskGames::ColorHSV(hsv.h, 0.5f, 1.0f, color.a).ToColor();
    }
    routine = StartCoroutine(Flash());
}

engine::Routine HaloEffect::Flash() {
    transform().SetLocalScale(engine::Vector3::Zero());
    Tween::Scale(&transform(), EndScale, ScaleDuration)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(&gameObject());
    engine::SpriteRenderer* sprite = haloSpriteRenderer.get();
    if (!sprite) co_return;
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    auto fade = Tween::Fade(
                    &gameObject(), [ref] { return ref ? ref->color : Color::Clear(); },
                    [ref](Color c) {
                        if (ref) ref->color = c;
                    },
                    0.0f, FadeDuration)
                    .SetEase(engine::Ease::InOutSine);
    co_await engine::WaitForTween{fade};
}
