// The one disc of a match. It moves itself on every physics step (never by forces): it sweeps a
// sphere against the arena walls, reflects off them, counts bounces and re-aims after a random
// number of them. A character touching it catches it; the caught disc slows down, parks behind
// the catcher and flies off again when the holder lets go. Every physics step it also predicts
// its next 120 positions at throw speed (FuturePositions), which the AI reads; the steps are
// worked out as far as they are read, against the walls as they stood at that physics step.
//
// Scene conventions: wall colliders are on the "Wall" layer and carry a WallColliderHandler;
// character colliders are tagged "Character" and sit on (or under) a CharacterHandler; the
// disc's trigger collider and body make the contacts; its sweep radius is half its x scale.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/RaycastHit.h"
#include "game/disc/DiscMovementDetails.h"
#include "game/disc/PredictionPath.h"
#include "game/disc/WallHitResults.h"
#include "game/field/FieldDisc.h"
#include "game/flow/GameStates.h"

#include <array>
#include <vector>

namespace engine {
class Collider;
class MeshFilter;
class ParticleSystem;
class Rigidbody;
} // namespace engine

class CharacterHandler;
class HaloEffect;

class DiscHandler : public engine::Component, public FieldDisc {
public:
    static constexpr int PredictionSteps = 120;
    static constexpr int InitialMaxBounce = 6;
    static constexpr int MinBounce = 5; // re-drawn budgets are MinBounce..MaxBounce inclusive
    static constexpr int MaxBounce = 7;
    static constexpr float RegularSpeed = 15.0f;
    static constexpr float DirectSpeed = 25.0f;
    static constexpr int MaxSweepHits = 20;
    static constexpr const char* WallLayer = "Wall";
    static constexpr const char* CharacterTag = "Character";

    // --- Scene data ---
    engine::Ref<engine::Rigidbody> rigidbody;
    /// The visible disc; it takes the disc colour of the last catcher's team.
    engine::Ref<engine::MeshFilter> mesh;
    engine::Ref<HaloEffect> halo;
    /// Played when the disc-speed upgrade is bought.
    engine::Ref<engine::ParticleSystem> LevelUpParticles;

    /// Raised with the catcher.
    engine::Event<CharacterHandler*> OnCatch;
    /// Raised with the thrower, after the speed is set and before the direction is.
    engine::Event<CharacterHandler*> OnRelease;

    /// Clears the caught flag and starts following the game state.
    void Init();
    /// The catch; nothing while the disc is already caught.
    void CaughtByPlayer(CharacterHandler* character);
    /// The throw by the holder: the disc flies from where it is through the holder.
    void ReleasedByPlayer(CharacterHandler* character);
    /// A prediction of a throw from the disc's position towards position; changes nothing else.
    /// The answer lives in storage kept for the next such prediction, which overwrites it: a
    /// caller that keeps it past that call copies it.
    const std::vector<DiscMovementDetails>& GetFuturePositionsWithDirection(engine::Vector3 position) const;
    /// The prediction from where the disc was at the last physics step: its first count
    /// waypoints (all 120 by default; more when they were already computed), computed as far as
    /// they are read; empty before the first physics step.
    const std::vector<DiscMovementDetails>& FuturePositions(int count = PredictionSteps) const;
    /// The mesh colour, at once.
    void SetColor(engine::Color color);
    /// Fades the mesh to the colour in 0.15 s.
    void UpdateColor(engine::Color color);

    /// One step from currentPosition along moveDirection at speedToCalculate, reflected off the
    /// walls. moveDirection is reflected in place; wallHitResult reports the first wall touched.
    /// After a bounce the step's end is measured from currentPosition along the reflected step.
    engine::Vector3 FindNextPosition(engine::Vector3 currentPosition, engine::Vector3& moveDirection,
                                     WallHitResults& wallHitResult, float speedToCalculate) const;

    // --- State ---
    /// The last catcher (the thrower of the current flight); null until the first catch.
    CharacterHandler* CurrentPlayer() const;
    void SetCurrentPlayer(CharacterHandler* character);
    /// The caught disc has slowed down and is parked behind its holder.
    bool IsStopped() const { return isStopped; }
    void SetIsStopped(bool stopped) { isStopped = stopped; }
    bool IsCaught() const { return isCaught; }
    bool DidHitWallAfterRelease() const { return didHitWallAfterRelease; }
    int BounceCount() const { return bounceCount; }
    int MaxBounceCount() const { return maxBounce; }
    /// Flight direction (not necessarily of unit length).
    engine::Vector3 MovingWay() const { return movingWay; }
    float CurrentSpeed() const { return currentSpeed; }
    /// 25 in direct mode, 15 in regular mode.
    float Speed() const;
    /// Speed() times the current player's disc-speed multiplier.
    float ThrowSpeed() const;
    float SweepRadius() const;
    engine::Vector3 FieldPosition() const override;

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    mutable int wallMask_ = -1; // layer mask of the walls, looked up on first use
    mutable std::array<engine::RaycastHit, MaxSweepHits> sweepHits_; // FindNextPosition's buffer
    int WallMask() const;
    void OnGameStateChange(GameStates state);
    void MoveToPlayer();
    void StopAtLevelEnd();
    void Fly();
    void HandleWallHit(const WallHitResults& hit);
    void ReAimAtHumanTeam();
    /// One step of FindNextPosition, sweeping with cast(origin, direction, hits, maxDistance).
    template <class Cast>
    engine::Vector3 StepWith(const Cast& cast, engine::Vector3 currentPosition,
                             engine::Vector3& moveDirection, WallHitResults& wallHitResult,
                             float stepLength) const;
    void FillConditions(PredictionPath::Conditions& conditions) const;
    PredictionPath::Step PredictionStep() const;
    void RebuildPrediction(engine::Vector3 direction);
    void MoveBehindCharacter(CharacterHandler* character);
    /// A disc resting inside or behind a wall (its holder pressed against the wall) moves to
    /// where the way from the holder to it meets that wall, so that its throw starts on the
    /// holder's side and bounces off the wall instead of setting out behind it. Elsewhere it
    /// stays where it is.
    void LaunchFromHoldersSideOfTheWalls(const CharacterHandler& holder);
    bool IsDirectMode() const;

    bool isCaught = false;
    bool isStopped = false;
    bool didHitWallAfterRelease = false;
    int bounceCount = 0;
    int maxBounce = InitialMaxBounce;
    engine::Vector3 movingWay;
    float currentSpeed = 0.0f;
    // Where the disc parks after a catch; kept here so the tween's callback holds only this.
    engine::Vector3 parkingTarget;
    engine::Ref<CharacterHandler> currentPlayer;
    mutable PredictionPath predictionPath_{PredictionSteps}; // FuturePositions, computed as read
    PredictionPath::Conditions predictionConditions_;        // refilled every physics step
    mutable PredictionPath throwPath_{PredictionSteps};      // GetFuturePositionsWithDirection's
    mutable PredictionPath::Conditions throwConditions_;
    engine::Subscription gameStateSubscription;
};
