// One paint splat on the floor: a pooled object whose sprite lies flat on a child, turned by a
// random angle about the vertical axis. Taken from the object pool by SplatAt, returned by
// Disappear (directly, or at the end of FadeOut).
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/pooling/ObjectPoolItem.h"
#include "framework/pooling/PoolableObject.h"

#include <string>
#include <vector>

class Splat : public VeskGames::ObjectPooling::PoolableObject {
public:
    static constexpr float FadeDuration = 0.5f;      // seconds to transparent
    static constexpr float ScaleInDuration = 0.125f; // seconds from ScaleInStart to full size
    static constexpr float ScaleInStart = 0.5f;
    static constexpr float RegularSpriteScale = 0.5f; // the sprite's own scale in regular mode
    static constexpr float LiftAboveFloor = 0.01f;    // keeps the sprite off the floor's surface

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// The splat pictures by sprite name; each use shows one at random.
    std::vector<std::string> sprites;
    /// The cell the splat marks.
    engine::Vector2Int Coords;

    /// Takes a splat from the pool (empty key) and places it at pos with the colour and drawing
    /// order (higher orders draw over lower ones); with willSplash a particle burst plays there.
    /// Null when the pool hands out no splat.
    static Splat* SplatAt(engine::Vector3 pos, engine::Color color, int order, bool willSplash);

    /// New red, green and blue; the current alpha stays.
    void UpdateColor(engine::Color color);
    /// Fades the sprite to transparent in FadeDuration (out-sine), then Disappear().
    void FadeOut();
    /// Scale ScaleInStart, then up to 1 in ScaleInDuration (out-sine).
    void ScaleIn();
    /// Back to the pool.
    void Disappear();

    /// Fills the pool, while the scene is set up, with as many splats as a match on a grid of that
    /// many cells is likely to show at once, so that play seldom has to make more.
    /// Returns that number (0 without a pool).
    static std::size_t ReserveForGrid(int cells);
    /// The pictures drawn by the art generator (assets/sprites/splat_N.png).
    static std::vector<std::string> DefaultSprites();
    /// Builds one splat: the root carries the Splat, its child "Sprite" the flat sprite.
    static engine::Prefab Template(std::vector<std::string> sprites = DefaultSprites());
    /// The pool entry for splats: the template, `amount` copies made at start, growing by half when it runs
    /// out.
    static VeskGames::ObjectPooling::ObjectPoolItem PoolItem(int amount = 64);
    /// A splat is driven by tweens only; the frame loop need not visit its many copies.
    bool WantsFrameCalls() const override { return false; }

protected:
    void Init() override;
    void CleanUp() override;

private:
    void StopAnimations();
};
