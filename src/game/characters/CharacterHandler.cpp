/*
 * Moves, turns and animates one character, and changes its state as the disc is caught and
 * released. Init must come first, because the team it stores decides through IsHuman() which
 * set-up steps run. In a gameplay frame the controller acts first and may move targetPosition or
 * release the disc; the body is then moved and turned from those fresh values. OnDiscCaught and
 * OnDiscReleased write CurrentState, which the controller compares on its next Play to notice a
 * change. The level-end pose comes from the game state event instead.
 */
#include "game/characters/CharacterHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/visual/Animator.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "game/characters/ActorPlayer.h"
#include "game/characters/CharacterIndicatorHandler.h"
#include "game/characters/CharacterOutfitHandler.h"
#include "game/characters/InputManager.h"
#include "game/characters/StretchArmHandler.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/CameraManager.h"
#include "game/stadium/Team.h"
#include "game/tutorial/TutorialManager.h"

namespace {
constexpr float ArrowsTweenSeconds = 0.5f;

bool IsGameplay() {
    GameManager* game = GameManager::Instance();
    return game && game->CurrentState() == GameStates::Gameplay;
}
} // namespace

// The static local hashes the name on the first call only, so the per-frame animator writes pass a
// ready id; the other three keys work the same way.
int CharacterHandler::speedAnimatorKey() {
    static const int id = engine::Animator::StringToHash("speed");
    return id;
}
int CharacterHandler::runDirectionAnimatorKey() {
    static const int id = engine::Animator::StringToHash("runDirection");
    return id;
}
int CharacterHandler::isDancingAnimatorKey() {
    static const int id = engine::Animator::StringToHash("isDancing");
    return id;
}
int CharacterHandler::isSadAnimatorKey() {
    static const int id = engine::Animator::StringToHash("isSad");
    return id;
}

void CharacterHandler::Awake() {
    if (engine::Transform* camera = CameraManager::GameCamera())
        cameraPosition = camera->position();
    else
        engine::Log::Warning(
            "CharacterHandler: no game camera in the scene; the level-end pose faces the origin");
    // The lambda captures this, so the subscription must not outlive the character; OnDestroy
    // resets it for that reason.
    gameStateSubscription = GameManager::OnGameStateChange().Subscribe(
        [this](GameStates state) { HandleGameStateChange(state); });
}

void CharacterHandler::OnDestroy() {
    gameStateSubscription.Reset();
}

// --- Set-up ---

void CharacterHandler::Init(Team& team, ActorPlayer* player, int id) {
    actor = player;
    CurrentState = CharacterState::Idle;
    TintMaterial(team);
    // Set before anything below asks IsHuman(), which reads the team from here. The leading ::
    // picks the type, since inside the class the plain name finds the method PlayerData().
    playerData = ::PlayerData{id, &team, 0.0f, 0.0f};
    if (StretchArm) {
        // The arm shares the tinted material, so TintMaterial has to run first.
        StretchArm->Init(material);
        StretchArm->gameObject().SetActive(false);
    }
    if (indicatorHandler) indicatorHandler->Init(team.ColorDetails.DiscColor, IsHuman());
    targetPosition = transform().position();
    if (actor) actor->Init(this);
    UpdateSize();
    InitOutfit();
    InitTutorialArrowsOrCatchBox(team);
}

void CharacterHandler::TintMaterial(Team& team) {
    material = templateMaterial ? std::make_shared<engine::Material>(*templateMaterial)
                                : std::make_shared<engine::Material>("Character");
    material->SetColor("_Color", team.ColorDetails.CharacterColor);
    if (meshRenderer) meshRenderer->SetMaterial(material);
}

void CharacterHandler::InitOutfit() {
    willShowOutfit = !IsHuman() && LevelSegmentManager::IsBonusLevel();
    if (willShowOutfit && outfitHandler) outfitHandler->Init(false);
}

void CharacterHandler::InitTutorialArrowsOrCatchBox(Team& team) {
    if (IsHuman()) {
        ShowTutorialArrows(team.ColorDetails.DiscColor);
        isTutorialArrowsActive = true;
        return;
    }
    // A smaller box makes the disc come closer to an AI character before it is caught.
    if (engine::BoxCollider* box = boxCollider()) {
        const engine::Vector3 size = box->size();
        box->SetSize({size.x * AICatchBoxFactor, size.y, size.z * AICatchBoxFactor});
    }
}

void CharacterHandler::UpdateSize() {
    const float size = playerData.PlayerSize;
    transform().SetLocalScale({size, size, size});
}

// --- Control ---

void CharacterHandler::SetTargetPosition(engine::Vector3 pos) {
    GameField* field = GameField::Instance();
    if (!field || field->GridWidth() == 0) {
        targetPosition = pos;
        return;
    }
    const int teamId = playerData.Team ? playerData.Team->Id : Team::HumanId;
    // A result equal to pos can mean two things: pos was already usable, or no cell was found.
    // Testing the cell of pos itself tells them apart.
    const engine::Vector3 closest = field->GetClosestPoint(teamId, pos);
    // Far off the floor the field finds no usable cell and hands the point back; the character
    // keeps its target rather than walk out of the arena.
    const bool noneFound = closest == pos && !field->IsAcceptable(field->WorldToGrid(pos), teamId);
    if (!noneFound) targetPosition = closest;
}

void CharacterHandler::AddTargetPosition(engine::Vector3 add) {
    // The offset is added to the current target, not to the body's position, so several small
    // moves add up even while the body lags behind.
    SetTargetPosition(targetPosition + add);
}

void CharacterHandler::ReleaseDisc() {
    DiscHandler* disc = caughtDisc.get();
    if (!disc) return;
    // The disc is told first, while caughtDisc is still set, so code run by this call still finds
    // it through CaughtDisc(). Clearing it afterwards makes a second ReleaseDisc do nothing.
    disc->ReleasedByPlayer(this);
    caughtDisc.reset();
    if (indicatorHandler) indicatorHandler->HideArrow();
    ShowStretchArm(false);
}

void CharacterHandler::OnDiscCaught(CharacterHandler* sender, DiscHandler* disc) {
    if (sender != this) {
        CurrentState = CharacterState::Idle;
        return;
    }
    if (IsHuman() &&
        VeskGames::UserDataManager::TutorialState() == static_cast<int>(TutorialState::WaitForDisc))
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->IsDiscCaught = true;
    caughtDisc = disc;
    CurrentState = CharacterState::HoldingDisc;
    if (indicatorHandler) indicatorHandler->ShowArrow();
    ShowStretchArm(true);
    if (StretchArm && disc) StretchArm->UpdateArmPosition(disc->transform().position());
}

void CharacterHandler::OnDiscReleased(CharacterHandler* sender, DiscHandler*) {
    CurrentState = sender == this ? CharacterState::ReleasedDisc : CharacterState::SearchingDisc;
}

void CharacterHandler::OnAreaChange() {
    if (actor) actor->OnAreaChange();
}

void CharacterHandler::ShowStretchArm(bool show) {
    if (StretchArm) StretchArm->gameObject().SetActive(show);
    const float armScale = show ? 0.0f : 1.0f;
    if (rightArm) rightArm->SetLocalScale({armScale, armScale, armScale});
}

// --- Reads ---

bool CharacterHandler::IsHuman() const {
    return playerData.Team && playerData.Team->Id == Team::HumanId;
}

bool CharacterHandler::HasSwitchedPositionsWithRival() const {
    return Rival && transform().position().z > Rival->position().z;
}

engine::Rigidbody* CharacterHandler::rigidbody() {
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
    return _rigidbody.get();
}

engine::BoxCollider* CharacterHandler::boxCollider() {
    if (!_boxCollider) _boxCollider = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
    return _boxCollider.get();
}

DiscHandler* CharacterHandler::CaughtDisc() const {
    return caughtDisc.get();
}

// --- Every frame ---

void CharacterHandler::Update() {
    // Outside play the stretched arm is put away and the body's own arm restored, while
    // controller, movement and turning all wait.
    if (!IsGameplay()) {
        ShowStretchArm(false);
        return;
    }
    if (actor) actor->Play();
    AnimateMovement();
    TurnWithDisc();
    // The decay follows AnimateMovement, so the animator gets the value before the loss. At a
    // frame time of 0.02 s the speed drops by a fifth: 0.5 becomes 0.4.
    currentSpeed = engine::Mathf::Lerp(currentSpeed, 0.0f, 10.0f * engine::Time::deltaTime());
    HideTutorialArrowsOnFirstTouch();
}

void CharacterHandler::AnimateMovement() {
    const engine::Vector3 position = transform().position();
    const engine::Vector3 toTarget = targetPosition - position;
    // The distance still to go feeds the speed and Update's decay drains it. With a steady gap of
    // 0.05 units and 0.02 s frames, 0.1 is added to 0.4 and then lost again, so the animator
    // settles at 0.5.
    currentSpeed = engine::Mathf::Clamp01(currentSpeed + 2.0f * toTarget.Magnitude());
    // Uses the world x axis, whichever way the character faces; a sideways gap of 0.25 units or
    // more gives the full 1 or -1.
    const float runDirection = engine::Mathf::Clamp(4.0f * toTarget.x, -1.0f, 1.0f);
    if (animator) {
        animator->SetFloat(speedAnimatorKey(), currentSpeed);
        animator->SetFloat(runDirectionAnimatorKey(), runDirection);
    }
    // smoothDampSpeed carries the velocity from one frame to the next, so it has to stay a member.
    // The short smooth time keeps the body close behind its target without a speed cap, so a
    // controller that wants a limited pace must move the target gradually.
    const engine::Vector3 next =
        engine::Vector3::SmoothDamp(position, targetPosition, smoothDampSpeed, MovementSmoothTime,
                                    engine::Mathf::Infinity, engine::Time::deltaTime());
    if (engine::Rigidbody* body = rigidbody())
        body->MovePosition(next);
    else
        transform().SetPosition(next);
}

void CharacterHandler::TurnWithDisc() {
    DiscHandler* disc = caughtDisc.get();
    if (!disc) {
        RotateToIdle();
        return;
    }
    // While the caught disc still slides the character keeps its rotation.
    if (disc->IsStopped()) {
        RotateToHolding();
        SetIndicatorRotation();
    }
    if (StretchArm) StretchArm->UpdateArmPosition(disc->transform().position());
}

void CharacterHandler::HideTutorialArrowsOnFirstTouch() {
    if (!isTutorialArrowsActive || !VeskGames::InputManager::ScreenTouchDownRegardless()) return;
    HideTutorialArrows();
    isTutorialArrowsActive = false;
}

// --- Rotations ---

namespace {
/// Looks along direction (world up kept up); a zero direction keeps the rotation.
void TurnAlong(CharacterHandler& character, engine::Vector3 direction) {
    // The limit is on the squared length, so directions shorter than 0.000001 units count as zero;
    // they hold no usable heading.
    if (direction.SqrMagnitude() < 1e-12f) return;
    const engine::Quaternion rotation =
        engine::Quaternion::LookRotation(direction.Normalized(), engine::Vector3::Up());
    if (engine::Rigidbody* body = character.rigidbody())
        body->MoveRotation(rotation);
    else
        character.transform().SetRotation(rotation);
}
} // namespace

void CharacterHandler::RotateToIdle() {
    if (Rival) TurnAlong(*this, Rival->position() - transform().position());
}

void CharacterHandler::RotateToHolding() {
    // Faces away from the disc, the same way as the aim arrow. caughtDisc is read unchecked, so
    // this may be called only while a disc is held, as TurnWithDisc does.
    engine::Vector3 fromDisc = transform().position() - caughtDisc->transform().position();
    // Dropping the height difference keeps the character upright.
    fromDisc.y = 0.0f;
    TurnAlong(*this, fromDisc);
}

void CharacterHandler::SetIndicatorRotation() {
    DiscHandler* disc = caughtDisc.get();
    if (!disc || !indicatorHandler) return;
    // Mirrors the disc through the character to get the aim point: a character at (0, 0, -4) and a
    // disc at (1, 0, -5) give (-1, 0, -3), so the arrow points straight away from the disc.
    indicatorHandler->SetIndicatorRotation(transform().position() * 2.0f - disc->transform().position());
}

void CharacterHandler::LookAt(engine::Vector3 target) {
    const engine::Vector3 position = transform().position();
    TurnAlong(*this, engine::Vector3(target.x, position.y, target.z) - position);
}

// --- Level end ---

void CharacterHandler::HandleGameStateChange(GameStates state) {
    // GameOver is the human's defeat, so the AI character dances and the human one is sad;
    // LevelCompleted swaps the roles. Other states leave the pose alone.
    if (state == GameStates::GameOver)
        SetLevelEndPose(!IsHuman(), IsHuman());
    else if (state == GameStates::LevelCompleted)
        SetLevelEndPose(IsHuman(), !IsHuman());
}

void CharacterHandler::SetLevelEndPose(bool isDancing, bool isSad) {
    if (animator) {
        // AnimateMovement does not run outside gameplay, so without this the animator would keep
        // the last run speed.
        animator->SetFloat(speedAnimatorKey(), 0.0f);
        animator->SetBool(isDancingAnimatorKey(), isDancing);
        animator->SetBool(isSadAnimatorKey(), isSad);
    }
    LookAt(cameraPosition);
}

// --- Tutorial arrows ---

void CharacterHandler::ShowTutorialArrows(engine::Color color) {
    engine::GameObject* arrows = tutorialArrows.get();
    if (!arrows) return;
    const auto sprites = arrows->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // Both arrows take the colour and keep the first arrow's alpha.
    const engine::Color tint =
        sprites.empty() ? color : VeskGames::VeskExtensionMethods::ChangeColor(sprites.front()->color, color);
    for (engine::SpriteRenderer* sprite : sprites)
        sprite->color = tint;
    arrows->SetActive(true);
    engine::Transform* t = &arrows->transform();
    engine::Tween::Kill(t);
    engine::Tween::Scale(t, 1.0f, ArrowsTweenSeconds).SetEase(engine::Ease::OutBack);
}

void CharacterHandler::HideTutorialArrows() {
    engine::GameObject* arrows = tutorialArrows.get();
    if (!arrows) return;
    engine::Transform* t = &arrows->transform();
    engine::Tween::Kill(t);
    // The callback runs when the tween ends, and the arrows may be destroyed by then; the captured
    // Ref is null in that case, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> arrowsRef = arrows;
    engine::Tween::Scale(t, 0.0f, ArrowsTweenSeconds).SetEase(engine::Ease::InBack).OnComplete([arrowsRef] {
        if (arrowsRef) arrowsRef->SetActive(false);
    });
}
