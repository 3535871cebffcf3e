// The rival's controller. It runs to where the disc is predicted to pass over its own ground,
// arriving in time but no faster than its speed limit; repositions while the human aims; picks
// throw spots whose predicted flight crosses mostly foreign ground; and waits a reaction time
// between decisions. It only moves the character's target point along a planned path and calls
// ReleaseDisc. Its strength follows the difficulty factor and drops with every catch it makes in
// the current match; during the tutorial it is slow, only chases the disc and never throws.
#pragma once

#include "engine/Math.h"
#include "game/characters/ActorPlayer.h"
#include "game/disc/DiscMovementDetails.h"

#include <cstddef>
#include <functional>
#include <vector>

class GameField;

class AIPlayer : public ActorPlayer {
public:
    AIPlayer() = default;

    /// Binds the controller to the character of a new match, fresh again: the catches of earlier
    /// matches no longer tire it.
    void Init(CharacterHandler* characterHandler) override;
    void Play() override;
    void OnStateEnter(CharacterState state) override;
    void OnAreaChange() override;
    void GizmosDraw() override;

    // --- Derived values (read on every use) ---
    /// Slowest planned run, units/s.
    float speedLimitMin() const;
    /// Fastest planned run, units/s: falls with the catches made in this match, never below 2.25.
    float speedLimitMax() const;
    /// Upper bound of the relaxed speed used when the disc leaves plenty of time, units/s.
    float slowSpeedLimit() const;
    /// Reaction time before each decision, s.
    float reflectTime() const;

    /// What the chase makes of a predicted point that needs requiredSpeed to be reached in time:
    /// run for it (strictly below the limit), keep it as a late choice (strictly between the limit
    /// and three times it) or drop it.
    enum class ChaseVerdict { Accept, Late, Reject };
    static ChaseVerdict JudgeRequiredSpeed(float requiredSpeed, float speedMax);
    /// The speed of an accepted chase: at least requiredSpeed and at most the limit, or a relaxed
    /// speed between the minimum and the slow bound when even the minimum is fast enough.
    float ChooseRunSpeed(float requiredSpeed) const;

    // --- Planning and movement steps ---
    void OnStateBegin(CharacterState state);
    void CheckChanges();
    void CalculateDestination(bool isRandom);
    engine::Vector3 CalculateThrowPosition();
    void SetTarget(engine::Vector3 destination, float reachSeconds);
    /// In regular mode the path is cut before it first leaves the team's usable ground (except
    /// while searching, see KeepToOwnGround) and then smoothed.
    void SetTargetWithPath(std::vector<engine::Vector3> path, float reachSeconds);
    /// Samples the Bézier curve whose control points are the path: n × round(max(smoothness, 1))
    /// points from the first to the last.
    static std::vector<engine::Vector3> MakeSmoothCurve(const std::vector<engine::Vector3>& arrayToCurve,
                                                        float smoothness);
    /// As above, into curve, with points as the working copy of the control points.
    static void MakeSmoothCurve(const std::vector<engine::Vector3>& arrayToCurve, float smoothness,
                                std::vector<engine::Vector3>& curve, std::vector<engine::Vector3>& points);
    static float CalculateTotalDistance(const std::vector<engine::Vector3>& path);
    void CalculateDistanceRatios(float totalDistance);
    void ResetMovementValues(float waitTime);
    void MovementStep(const std::function<void()>& onComplete);
    engine::Vector3 CalculateMoveTarget() const;
    float GetEaseWithType(float value) const;

    // --- Reads ---
    bool IsBusy() const { return isBusy; }
    float WaitingTime() const { return waitingTime; }
    float WaitTimeForAction() const { return waitTimeForAction; }
    engine::Vector3 InitialPosition() const { return initialPosition; }
    float MoveTime() const { return moveTime; }
    const std::vector<engine::Vector3>& MovementPositions() const { return movementPositions; }
    float RandomSpeed() const { return randomSpeed; }
    const std::vector<float>& DistanceRatios() const { return distanceRatios; }
    int FakeCount() const { return fakeCount; }
    engine::Vector2 DiscMovingWay() const { return discMovingWay; }
    bool IsHeadingToDisc() const { return isHeadingToDisc; }
    int EaseType() const { return easeType; }
    /// Catches made in the current match.
    int CatchCount() const { return catchCount; }

    /// Most path points of the prediction the chase considers, and of those the fallback picks from.
    static constexpr std::size_t MaxChaseCandidates = 30;
    static constexpr std::size_t MaxFallbackCandidates = 10;
    static constexpr int ChasePicks = 8;
    static constexpr int ThrowPasses = 4;
    static constexpr int MaxThrowRedraws = 9;
    /// An aim swing beyond this many degrees makes the idle AI re-plan.
    static constexpr float AimSwingDegrees = 20.0f;

private:
    static bool IsTutorial();
    /// Ends the path at the last usable cell before it crosses foreign ground; a set reach time
    /// shrinks with the path, so the run keeps its speed.
    void KeepToOwnGround(std::vector<engine::Vector3>& path, float& reachSeconds) const;
    int TeamId() const;
    GameField* Field() const;
    void ArriveForState(CharacterState state);
    /// Runs for one of chaseCandidates (copies of prediction entries over own ground); a late
    /// candidate keeps the reach time at full speed in its SecondsToReach.
    void Chase(CharacterState state);
    /// SetTargetWithPath for plannedPath.
    void FollowPlannedPath(float reachSeconds);
    void WanderToRandomOwnPoint();
    /// Sizes the planning buffers while the match is set up, so that planning in play seldom
    /// grows them.
    void ReservePlanningStorage();
    void CheckPathStillOwn();
    void CheckAimSwing();
    /// The throw angle range in degrees for the current level.
    engine::Vector2 ThrowAngleRange() const;
    engine::Vector3 DrawThrowCandidate(engine::Vector3 discPos, engine::Vector2 dir, engine::Vector2 range,
                                       int& tries) const;
    float OwnShareOfThrowTowards(engine::Vector3 spot) const;

    bool isBusy = false;
    float waitingTime = 0.0f;
    float waitTimeForAction = 0.0f;
    engine::Vector3 initialPosition;
    float moveTime = 0.0f;
    std::vector<engine::Vector3> movementPositions;
    float randomSpeed = 0.0f;
    std::vector<float> distanceRatios;
    int fakeCount = 0;
    engine::Vector2 discMovingWay;
    bool isHeadingToDisc = false;
    int easeType = 1;
    int catchCount = 0;
    // Planning buffers, kept between plans so that their storage is reused.
    std::vector<DiscMovementDetails> chaseCandidates;
    std::vector<std::size_t> lateCandidates;
    std::vector<engine::Vector3> plannedPath, smoothedPath, curvePoints;
};
