/*
 * Builds the gift chest from boxes and runs its appearance. Create assembles a root that carries
 * the component and effects, with the model as a child, and leaves it hidden. Init can be called
 * repeatedly: it ends earlier motion, switches the effects by level type, starts the rise on a
 * bonus level and puts the chest back below the floor.
 */
#include "game/stadium/ChestVisualHandler.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "framework/haptics/VeskHapticManager.h"
#include "game/flow/LevelSegmentManager.h"

using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

namespace {

// The center is local to parent, so a box moves with the chest's model. Each box gets a material
// object of its own, while its colour is set on the mesh.
void AddBox(engine::Transform& parent, const char* name, engine::Vector3 center, engine::Vector3 size,
            engine::Color color) {
    engine::GameObject* part = engine::GameObject::Create(name);
    part->transform().SetParent(&parent, false);
    part->transform().SetLocalPosition(center);
    auto* filter = part->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(engine::Mesh::Box(size, name));
    filter->ChangeMeshColor(color);
    part->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::Material>("Chest"));
}

engine::ParticleSystem* AddEffect(engine::Transform& parent, const char* name, float duration) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent, false);
    auto* effect = go->AddComponent<engine::ParticleSystem>();
    effect->duration = duration;
    // Looping keeps the effect going for as long as the chest is shown; duration is the length of
    // one cycle.
    effect->loop = true;
    return effect;
}

} // namespace

void ChestVisualHandler::Init(engine::Vector3 position) {
    // The rise is registered on this transform and the shake on chestBody, so both targets must be
    // cleared before a new Init moves the chest.
    engine::Tween::Kill(&transform());
    if (chestBody) engine::Tween::Kill(chestBody.get());
    const bool bonus = LevelSegmentManager::IsBonusLevel();
    for (const auto& effect : chestParticles) {
        if (!effect) continue;
        if (bonus)
            effect->Play(true);
        else
            effect->Stop(true);
    }
    if (bonus) StartAppearance();
    // Only x and z come from the caller; the height is always the hidden one, from which the rise
    // starts.
    transform().SetPosition({position.x, HiddenHeight, position.z});
}

// Both tweens read their start values on their first update, after Init has placed the chest.
void ChestVisualHandler::StartAppearance() {
    if (engine::Transform* body = chestBody.get())
        engine::Tween::ShakePosition(body, AppearDuration,
                                     {ShakeStrength, ShakeVibrato, ShakeRandomness, true});
    engine::Transform* self = &transform();
    // Climbs 4.5 units, from -3 to 1.5. OutSine is fast at first: at half time the chest has
    // covered about 71% of the way and is near height 0.18.
    rise = engine::Tween::To<float>([self] { return self->position().y; },
                                    [self](float y) {
                                        // Reads the position again at each step and replaces only
                                        // y, so a change of x or z during the rise is kept.
                                        engine::Vector3 p = self->position();
                                        self->SetPosition({p.x, y, p.z});
                                    },
                                    RaisedHeight, AppearDuration)
               .SetEase(engine::Ease::OutSine)
               .SetTarget(self)
               .OnUpdate([] { VeskHapticManager::Haptic(HapticTypes::Selection); });
}

ChestVisualHandler* ChestVisualHandler::Create() {
    const engine::Color wood{0.63f, 0.35f, 0.16f, 1}, lid{0.78f, 0.45f, 0.24f, 1},
        gold{0.96f, 0.75f, 0.24f, 1};
    engine::GameObject* root = engine::GameObject::Create("Chest");
    engine::GameObject* body = engine::GameObject::Create("ChestBody");
    body->transform().SetParent(&root->transform(), false);
    engine::Transform& model = body->transform();
    // The box spans heights 0 to 0.7 and the lid 0.7 to 1.0, so the lid rests exactly on the box.
    AddBox(model, "ChestBox", {0, 0.35f, 0}, {1.2f, 0.7f, 0.8f}, wood);
    AddBox(model, "ChestLid", {0, 0.85f, 0}, {1.24f, 0.3f, 0.84f}, lid);
    // Slightly taller and deeper than box and lid together, so the bands stand out from the wood
    // and do not share a surface with it.
    for (float x : {-0.42f, 0.42f})
        AddBox(model, "ChestBand", {x, 0.5f, 0}, {0.12f, 1.04f, 0.86f}, gold);
    // Spans z from -0.46 to -0.40, across the box's front face at -0.40 and out past the bands,
    // which makes negative z the chest's front.
    AddBox(model, "ChestLock", {0, 0.62f, -0.43f}, {0.2f, 0.24f, 0.06f}, gold);

    auto* chest = root->AddComponent<ChestVisualHandler>();
    chest->chestBody = &model;
    // Attached to the root and not to the model, so the effects rise with the chest but do not
    // shake with it.
    chest->chestParticles = {AddEffect(root->transform(), "ChestGlow", 1.0f),
                             AddEffect(root->transform(), "ChestSparkles", 0.8f)};
    // Keeps the effects stopped until an Init on a bonus level plays them.
    for (const auto& effect : chest->chestParticles)
        effect->Stop(false);
    root->transform().SetPosition({0, HiddenHeight, 0});
    return chest;
}
