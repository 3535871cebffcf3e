/*
 * Plays one flash at a time: Halo ends the running one, tints the sprite and starts Flash, whose
 * growth and fade tweens run side by side with the game object as their common key for Kill.
 */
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
        // Keeps the hue and alpha: pure red becomes (1, 0.5, 0.5). Setting the alpha again also
        // undoes the previous fade to 0.
        sprite->color = VeskGames::ColorHSV(hsv.h, 0.5f, 1.0f, color.a).ToColor();
    }
    routine = StartCoroutine(Flash());
}

engine::Routine HaloEffect::Flash() {
    transform().SetLocalScale(engine::Vector3::Zero());
    Tween::Scale(&transform(), EndScale, ScaleDuration)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(&gameObject());
    // Without a sprite the growth still runs, but there is nothing to fade or wait for.
    if (!haloSpriteRenderer) co_return;
    // The accessors hold only this component, so they fit in place without an allocation; the
    // tween cannot outlive it (see OnDestroy), and the sprite is looked up on every use.
    auto fade = Tween::Fade(
                    &gameObject(),
                    [this] {
                        const engine::SpriteRenderer* sprite = haloSpriteRenderer.get();
                        return sprite ? sprite->color : Color::Clear();
                    },
                    [this](Color c) {
                        if (engine::SpriteRenderer* sprite = haloSpriteRenderer.get()) sprite->color = c;
                    },
                    0.0f, FadeDuration)
                    .SetEase(engine::Ease::InOutSine);
    // The fade outlasts the growth, 0.25 s against 0.15 s, so IsFlashing() covers both.
    co_await engine::WaitForTween{fade};
}

void HaloEffect::OnDestroy() {
    Tween::Kill(&gameObject());
}
