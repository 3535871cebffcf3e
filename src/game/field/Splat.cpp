#include "game/field/Splat.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"
#include "game/field/SplashParticle.h"
#include "game/flow/RemoteConfigManager.h"

#include <algorithm>
#include <string>
#include <utility>

using VeskGames::ObjectPooler;

namespace {

// Reported once per runtime: a pooler without a splat template is a scene set-up fault.
struct SplatPoolState {
    bool reported = false;
};

void ReportEmptyPool() {
    SplatPoolState& state = engine::Runtime::Current().Get<SplatPoolState>();
    if (state.reported) return;
    state.reported = true;
    engine::Log::Warning("Splat: the object pool handed out no splat; trail splats are not shown");
}

} // namespace

Splat* Splat::SplatAt(engine::Vector3 pos, engine::Color color, int order, bool willSplash) {
    // Scenes without a pooler (tools, field-only set-ups) show no splats and say nothing.
    if (!ObjectPooler::Instance()) return nullptr;
    static const std::string typeName = VeskGames::FullTypeName<Splat>(); // named once, not per splat
    auto* copy = ObjectPooler::GetPooledObject(typeName);
    auto* splat = copy ? copy->GetComponent<Splat>() : nullptr;
    if (!splat) {
        if (copy) copy->Deactivate();
        ReportEmptyPool();
        return nullptr;
    }
    splat->transform().SetPosition(pos);
    if (engine::SpriteRenderer* sprite = splat->spriteRenderer.get()) {
        sprite->color = color;
        sprite->sortingOrder = order;
    }
    if (willSplash) SplashParticle::SplashAt(pos, color);
    return splat;
}

std::size_t Splat::ReserveForGrid(int cells) {
    // Matches of simulated play showed at most about one splat per eight cells (in direct mode; a
    // third of that in regular mode); the cap keeps the set-up of a huge arena short.
    constexpr int CellsPerSplat = 8, Fewest = 256, Most = 1100;
    if (!ObjectPooler::Instance()) return 0;
    static const std::string typeName = VeskGames::FullTypeName<Splat>();
    const auto count = static_cast<std::size_t>(std::clamp(cells / CellsPerSplat, Fewest, Most));
    ObjectPooler::Reserve(typeName, count);
    return count;
}

void Splat::Init() {
    StopAnimations();
    transform().SetLocalScale(engine::Vector3::One());
    // The splat's look is only drawn: its numbers come from the presentation stream.
    engine::RandomSource& random = engine::Random::Presentation();
    transform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return;
    sprite->color.a = 1;
    if (!sprites.empty())
        sprite->sprite = sprites[static_cast<std::size_t>(random.Range(0, static_cast<int>(sprites.size())))];
    const float scale = RemoteConfigManager::IsDirectMode() ? 1.0f : RegularSpriteScale;
    sprite->transform().SetLocalScale({scale, scale, scale});
}

void Splat::CleanUp() {
    // A returned splat must not keep fading or growing once it is handed out again.
    StopAnimations();
}

void Splat::StopAnimations() {
    engine::Tween::Kill(&transform());
    if (spriteRenderer) engine::Tween::Kill(spriteRenderer.get());
}

void Splat::UpdateColor(engine::Color color) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.get())
        sprite->color = {color.r, color.g, color.b, sprite->color.a};
}

void Splat::FadeOut() {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return Disappear();
    engine::Tween::Kill(sprite);
    engine::Tween::Fade(
        sprite, [sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; }, 0.0f,
        FadeDuration)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([this] { Disappear(); });
}

void Splat::ScaleIn() {
    engine::Tween::Kill(&transform());
    transform().SetLocalScale({ScaleInStart, ScaleInStart, ScaleInStart});
    engine::Tween::Scale(&transform(), 1.0f, ScaleInDuration).SetEase(engine::Ease::OutSine);
}

void Splat::Disappear() {
    if (IsActive()) Deactivate();
}

std::vector<std::string> Splat::DefaultSprites() {
    return {"splat_0", "splat_1", "splat_2", "splat_3"};
}

engine::Prefab Splat::Template(std::vector<std::string> sprites) {
    return [sprites = std::move(sprites)](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Splat");
        if (parent) root->transform().SetParent(parent, false);
        engine::GameObject* child = engine::GameObject::Create("Sprite");
        child->transform().SetParent(&root->transform(), false);
        child->transform().SetLocalPosition({0, LiftAboveFloor, 0});
        child->transform().SetLocalEulerAngles({90, 0, 0}); // the sprite's quad lies flat, facing up
        auto* splat = root->AddComponent<Splat>();
        splat->spriteRenderer = child->AddComponent<engine::SpriteRenderer>();
        splat->sprites = sprites;
        return root;
    };
}

VeskGames::ObjectPooling::ObjectPoolItem Splat::PoolItem(int amount) {
    auto item = VeskGames::ObjectPooling::ObjectPoolItem::Of<Splat>(Template(), amount, "", true);
    item.GrowsByHalf = true;
    return item;
}
