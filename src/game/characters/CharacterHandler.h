// The on-field character, human-driven or AI-driven alike. It owns its team data, its state in
// the catch-and-throw cycle, the point it walks to (always ground its team may stand on), its
// size, rotation, animation parameters and the disc it holds. It decides nothing itself: every
// frame of play its controller moves the target point and triggers the throw.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/characters/CharacterState.h"
#include "game/characters/PlayerData.h"
#include "game/flow/GameStates.h"

#include <memory>

namespace engine {
class Animator;
class BoxCollider;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
} // namespace engine

class ActorPlayer;
class CharacterIndicatorHandler;
class CharacterOutfitHandler;
class DiscHandler;
class StretchArmHandler;
class Team;

class CharacterHandler : public engine::Component {
public:
    /// The collider tag the disc's catch test looks for.
    static constexpr const char* Tag = "Character";
    /// Share of the template box's width and depth that an AI character keeps for catching.
    static constexpr float AICatchBoxFactor = 0.6f;
    static constexpr float MovementSmoothTime = 0.01f;

    static int speedAnimatorKey();
    static int runDirectionAnimatorKey();
    static int isDancingAnimatorKey();
    static int isSadAnimatorKey();

    // --- Scene data ---
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<CharacterIndicatorHandler> indicatorHandler;
    engine::Ref<CharacterOutfitHandler> outfitHandler;
    /// Copied once per character and tinted with its team's CharacterColor.
    std::shared_ptr<engine::Material> templateMaterial;
    engine::Ref<engine::Animator> animator;
    engine::Ref<StretchArmHandler> StretchArm;
    /// The body's own right arm, scaled to zero while the stretchy arm replaces it.
    engine::Ref<engine::Transform> rightArm;
    /// Movement hint around the human character (a left and a right arrow sprite below it).
    engine::Ref<engine::GameObject> tutorialArrows;
    /// The opposing character this one faces.
    engine::Ref<engine::Transform> Rival;
    engine::Ref<engine::ParticleSystem> LevelUpParticles;

    // --- Set-up and control ---
    void Init(Team& team, ActorPlayer* player, int id);
    /// Uniform scale = PlayerData().PlayerSize.
    void UpdateSize();
    /// Walks to the nearest point of the team's ground to pos.
    void SetTargetPosition(engine::Vector3 pos);
    void AddTargetPosition(engine::Vector3 add);
    /// Throws the held disc; nothing when none is held.
    void ReleaseDisc();
    void OnDiscCaught(CharacterHandler* sender, DiscHandler* disc);
    void OnDiscReleased(CharacterHandler* sender, DiscHandler* disc);
    void OnAreaChange();
    /// Points the aim arrow where the held disc will fly.
    void SetIndicatorRotation();
    /// Turns to look at target on the floor plane (at the character's own height).
    void LookAt(engine::Vector3 target);

    // --- Reads ---
    bool IsHuman() const;
    engine::Vector3 TargetPosition() const { return targetPosition; }
    /// This character stands further up the arena (greater z) than its rival.
    bool HasSwitchedPositionsWithRival() const;
    ::PlayerData& PlayerData() { return playerData; }
    const ::PlayerData& PlayerData() const { return playerData; }
    engine::Rigidbody* rigidbody();
    engine::BoxCollider* boxCollider();
    ActorPlayer* Actor() const { return actor; }
    DiscHandler* CaughtDisc() const;
    float CurrentSpeed() const { return currentSpeed; }
    bool IsTutorialArrowsActive() const { return isTutorialArrowsActive; }
    bool WillShowOutfit() const { return willShowOutfit; }
    engine::Vector3 CameraPosition() const { return cameraPosition; }

    CharacterState CurrentState = CharacterState::Idle;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleGameStateChange(GameStates state);
    void SetLevelEndPose(bool isDancing, bool isSad);
    void TintMaterial(Team& team);
    void InitOutfit();
    void InitTutorialArrowsOrCatchBox(Team& team);
    void AnimateMovement();
    void TurnWithDisc();
    void HideTutorialArrowsOnFirstTouch();
    void RotateToIdle();
    void RotateToHolding();
    void ShowStretchArm(bool show);
    void ShowTutorialArrows(engine::Color color);
    void HideTutorialArrows();

    engine::Vector3 targetPosition;
    engine::Vector3 smoothDampSpeed;
    ::PlayerData playerData;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Vector3 cameraPosition;
    engine::Ref<DiscHandler> caughtDisc;
    bool willShowOutfit = false;
    float currentSpeed = 0.0f;
    ActorPlayer* actor = nullptr;
    bool isTutorialArrowsActive = false;
    std::shared_ptr<engine::Material> material;
    engine::Subscription gameStateSubscription;
};
