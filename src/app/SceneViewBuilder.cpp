/*
 * Turns the current scene into the lists a renderer draws from: camera, floor, meshes, figures,
 * sprites, effects and UI. Fill runs once a frame and refills the view from the live objects. Some
 * renderers are not drawn as plain meshes because the view shows them in another way, the arena
 * floor as the field's paint and a character's body and arm as a figure; CollectReplacedRenderers
 * gathers these in replaced_ before FillMeshes skips them. AddNotice puts a line of text on top of
 * a view's UI.
 */
#include "app/SceneViewBuilder.h"

#include <algorithm>
#include <utility>

#include "app/WorldTextDrawing.h"

#include "app/ArenaData.h"
#include "app/SceneAccents.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/visual/Animator.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/characters/CharacterHandler.h"
#include "game/field/GameField.h"
#include "game/stadium/CameraManager.h"
#include "game/stadium/ColorManager.h"
#include "game/stadium/StadiumWallHandler.h"

namespace discturf {

namespace {

using engine::Color;

render::WorldPlacement PlacementOf(const engine::Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

engine::MeshRenderer* RendererOf(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

// No value when there is no colour manager, no water material or no such colour on it; Camera then
// keeps the camera manager's background.
std::optional<Color> WaterColor() {
    ColorManager* colors = ColorManager::CurrentInstance();
    if (!colors || !colors->WaterMaterial || !colors->WaterMaterial->HasColor("_Color")) return std::nullopt;
    return colors->WaterMaterial->GetColor("_Color");
}

// Without an animator the pose keeps its default speed and moods. The time offset is 0.37 s per
// Id, so characters 1 and 2 run 0.37 s and 0.74 s ahead of character 0.
render::FigurePose PoseOf(const CharacterHandler& character) {
    render::FigurePose pose;
    if (const engine::Animator* animator = character.animator.get()) {
        pose.speed = animator->GetFloat(CharacterHandler::speedAnimatorKey());
        pose.runDirection = animator->GetFloat(CharacterHandler::runDirectionAnimatorKey());
        pose.dancing = animator->GetBool(CharacterHandler::isDancingAnimatorKey());
        pose.sad = animator->GetBool(CharacterHandler::isSadAnimatorKey());
    }
    // Each character's cycle starts at its own place, so two runners do not move in step.
    pose.time = engine::Time::time() + 0.37f * static_cast<float>(character.PlayerData().Id);
    if (const engine::Transform* arm = character.rightArm.get()) pose.rightArmScale = arm->localScale().x;
    return pose;
}

} // namespace

render::CameraView SceneViewBuilder::Camera() {
    render::CameraView view;
    CameraManager* cameras = CameraManager::CurrentInstance();
    if (cameras) view.background = cameras->backgroundColor;
    // Comes after the camera manager's colour on purpose: the water wins when both exist.
    if (const std::optional<Color> water = WaterColor()) view.background = *water;
    const engine::Transform* camera = cameras ? cameras->mainCamera.get() : nullptr;
    // With no camera in the scene, the view keeps its default eye, directions and height but
    // already has its background.
    if (!camera) return view;
    view.eye = camera->position();
    view.forward = camera->forward();
    view.up = camera->up();
    view.halfHeight = CameraManager::MainCameraOrthographicSize(view.halfHeight);
    return view;
}

// The order matters in two places: the camera must be set before FillUi, which places the world
// texts with it, and the replaced renderers must be collected before FillMeshes.
void SceneViewBuilder::Fill(render::SceneView& view, float deltaTime) {
    view.camera = Camera();
    view.water = WaterColor();
    view.deltaTime = deltaTime;
    CollectReplacedRenderers();
    FillFloor(view);
    FillMeshes(view);
    FillFigures(view);
    FillSprites(view);
    SceneAccents::Fill(view);
    FillEffects(view);
    FillUi(view);
}

void SceneViewBuilder::AddNotice(render::SceneView& view, std::string_view text, int drawableWidth,
                                 int drawableHeight) {
    // uiScreen is set by FillUi, so after Fill the notice is laid out on the same screen as the
    // rest of the UI. If either side is zero, the drawable's size is used.
    const bool onGameScreen = view.uiScreen.x > 0 && view.uiScreen.y > 0;
    const int width = onGameScreen ? static_cast<int>(view.uiScreen.x) : drawableWidth;
    const int height = onGameScreen ? static_cast<int>(view.uiScreen.y) : drawableHeight;
    engine::ui::TextSettings settings;
    // An eighteenth of the shorter side: 60 on a screen of 1080 x 1920. Below a side of 288 the
    // minimum of 16 takes over.
    settings.fontSize = std::max(16.0f, static_cast<float>(std::min(width, height)) / 18.0f);
    settings.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    settings.wordWrap = false;
    settings.horizontal = engine::ui::HorizontalAlignment::Center;
    settings.vertical = engine::ui::VerticalAlignment::Middle;
    view.ui.AddText(text, settings, engine::Color::White());
}

void SceneViewBuilder::FillUi(render::SceneView& view) {
    // The UI is laid out on the game's screen, which the picture stretches over the drawable
    // (they differ while a recording or a script plays on the reference screen).
    view.uiScreen = engine::Input::screenSize();
    view.ui.Gather();
    worldTexts_.Clear();
    // Without world texts view.ui is already complete, so the copying below is skipped.
    if (WorldTextDrawing::AddAll(worldTexts_, view.camera, engine::Input::screenSize()) == 0) return;
    // World texts belong to the scene: the screens are drawn over them.
    for (const engine::ui::UiQuad& quad : view.ui.quads())
        worldTexts_.Add(quad);
    // view.ui now holds the world texts followed by the screens' quads. worldTexts_ is left with
    // the old list, which Clear empties at the next call.
    std::swap(view.ui, worldTexts_);
}

void SceneViewBuilder::CollectReplacedRenderers() {
    // Emptied every frame, so no pointer to a renderer destroyed since then stays in the set.
    replaced_.clear();
    // The field's paint is the floor (nothing shows while the scene is still being set up).
    for (StadiumWallHandler* walls : engine::SceneManager::FindObjectsOfType<StadiumWallHandler>())
        if (walls->arenaFloor) replaced_.insert(walls->arenaFloor->GetComponent<engine::MeshRenderer>());
    for (CharacterHandler* character : engine::SceneManager::FindObjectsOfType<CharacterHandler>()) {
        // Either entry may be null, which matches nothing in FillMeshes. The arm is left out there
        // because the figure shows it through rightArmScale.
        replaced_.insert(character->meshRenderer.get());
        replaced_.insert(RendererOf(character->rightArm.get()));
    }
}

void SceneViewBuilder::FillFloor(render::SceneView& view) const {
    // Reset first, so a scene without a field or paint does not keep the last scene's texture.
    view.floor = {};
    GameField* field = GameField::CurrentInstance();
    if (!field || !field->PaintTexture()) return;
    // Measured from the field's edge: the border plus half a wall. A border of 0.5 and walls 0.2
    // thick would give 0.6.
    const float inset = StadiumWallHandler::borderWidth + 0.5f * ArenaData::Asset().arena.wallThickness;
    view.floor = {field->PaintTexture().get(), field->bottomLeft, field->topRight, inset};
}

// A mesh without a material is still listed, in white and without a texture. The entries take bare
// pointers to mesh and texture, so the view must be drawn before the scene lets go of them.
void SceneViewBuilder::FillMeshes(render::SceneView& view) const {
    view.meshes.clear();
    for (engine::MeshRenderer* renderer : engine::SceneManager::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->enabled() || replaced_.contains(renderer)) continue;
        auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const auto& material = renderer->material();
        view.meshes.push_back({filter->sharedMesh().get(), PlacementOf(renderer->transform()),
                               material ? material->color() : Color::White(),
                               material ? material->mainTexture().get() : nullptr});
    }
}

void SceneViewBuilder::FillFigures(render::SceneView& view) {
    view.figures.clear();
    for (CharacterHandler* character : engine::SceneManager::FindObjectsOfType<CharacterHandler>()) {
        // The body's renderer is never drawn itself, but it still decides whether the figure shows
        // and in which colour. The placement comes from the character's own transform, not from
        // the body's.
        const engine::MeshRenderer* body = character->meshRenderer.get();
        if (!body || !body->enabled()) continue;
        view.figures.push_back({PoseOf(*character),
                                body->material() ? body->material()->color() : Color::White(),
                                PlacementOf(character->transform())});
    }
}

// The list is in the order the sprites are found; sortingOrder is passed along and not applied
// here.
void SceneViewBuilder::FillSprites(render::SceneView& view) {
    view.sprites.clear();
    for (const engine::SpriteRenderer* sprite :
         engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>())
        if (sprite->enabled())
            view.sprites.push_back({sprite->sprite, sprite->color, sprite->sortingOrder, sprite->flipX,
                                    PlacementOf(sprite->transform())});
}

// Stopped effects are listed too, with isPlaying false. The play and emit counts go along so that
// one frame's values can be compared with the next.
void SceneViewBuilder::FillEffects(render::SceneView& view) {
    view.effects.clear();
    for (const engine::ParticleSystem* effect :
         engine::SceneManager::FindObjectsOfType<engine::ParticleSystem>())
        view.effects.push_back({effect, effect->transform().position(), effect->playCount(),
                                effect->emitCount(), effect->loop, effect->isPlaying(), effect->startColor,
                                effect->startColorGradient});
}

} // namespace discturf
