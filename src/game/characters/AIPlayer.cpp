/*
 * Steers a computer-controlled character by moving its target position along planned paths.
 * Entering a state sets a waiting time; once Play has waited it out, OnStateBegin plans a single
 * run, MovementStep advances it each frame, and ArriveForState decides what follows. Runs either
 * chase predicted disc positions, wander over the team's own ground or lead to a spot to throw
 * from. ResetMovementValues ties this together: it drops the current run and starts a new wait, so
 * a change in the game is handled by calling it and letting the next plan start from the
 * character's current place.
 */
#include "game/characters/AIPlayer.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/utils/EaseFunctionHelper.h"
#include "framework/utils/VeskExtensionMethods.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/RemoteConfigManager.h"
#include "game/flow/SettingsManager.h"
#include "game/stadium/Team.h"
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

using engine::Random;
using engine::Vector2;
using engine::Vector3;
using VeskGames::EaseFunctionHelper;

namespace {

// Serves as the shortest length worth chasing and as the floor that keeps CalculateDistanceRatios
// from dividing by zero.
constexpr float MinPathLength = 0.01f;
// A disc position that needs more than full speed, but less than this many times as much, is still
// worth running to late.
constexpr float LateSpeedFactor = 3.0f;
constexpr float PathSmoothness = 2.0f;
/// Shortest planned travel time, so that a move of no length still arrives on the next step.
constexpr float MinReachSeconds = 0.0001f;
// A throw spot is taken at once when less than this share of the predicted flight lies over the
// team's own ground.
constexpr float ThrowShareToAccept = 0.5f;
constexpr float WanderChance = 0.5f;
// The draw goes from 1 to 9, but GetEaseWithType has curves only for 1 and 2, so seven of nine
// runs move linearly.
constexpr int EaseTypeCount = 9;

/// Signed angle in degrees from a to b on the floor plane (counter-clockwise positive); 0 when
/// either has no length.
float SignedAngle(Vector2 a, Vector2 b) {
    const float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    const float angle = std::acos(engine::Mathf::Clamp(Vector2::Dot(a, b) / denom, -1.0f, 1.0f));
    const float cross = a.x * b.y - a.y * b.x;
    return (cross < 0.0f ? -angle : angle) * engine::Mathf::Rad2Deg;
}

// Picks among the first count entries; count must be at least 1 and no larger than the list.
template <class T> const T& PickAtRandom(const std::vector<T>& list, std::size_t count) {
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(count)))];
}

} // namespace

// --- Derived values ---

bool AIPlayer::IsTutorial() {
    return !TutorialManager::IsTutorialFinished();
}

float AIPlayer::speedLimitMin() const {
    return IsTutorial() ? 0.4f : 2.0f;
}

float AIPlayer::speedLimitMax() const {
    if (IsTutorial()) return 0.8f;
    // Each catch in this match takes 0.1 off: difficulty 1 after 5 catches gives 4.25 + 0.5 =
    // 4.75. The floor of -2 keeps the result at 2.25 or more, above speedLimitMin, so the random
    // speed ranges stay in order.
    return 4.25f +
           std::max(-2.0f, DifficultyManager::CurrentDifficulty() - 0.1f * static_cast<float>(catchCount));
}

float AIPlayer::slowSpeedLimit() const {
    return IsTutorial() ? 0.6f : 3.0f;
}

float AIPlayer::reflectTime() const {
    // Grows as the catches add up: difficulty 0 after 10 catches gives 0.15 * 1.5 = 0.225 seconds.
    // The floor of -1 caps it at 0.3.
    return 0.15f * (1.0f - std::max(-1.0f, DifficultyManager::CurrentDifficulty() -
                                               0.05f * static_cast<float>(catchCount)));
}

// With a top speed of 5, a required 4 is accepted, 12 is late and 15 is rejected. Exactly 5 is
// rejected too, since both comparisons are strict; Chase relies on this for a candidate it has
// already marked as late.
AIPlayer::ChaseVerdict AIPlayer::JudgeRequiredSpeed(float requiredSpeed, float speedMax) {
    if (requiredSpeed < speedMax) return ChaseVerdict::Accept;
    if (requiredSpeed > speedMax && requiredSpeed < LateSpeedFactor * speedMax) return ChaseVerdict::Late;
    return ChaseVerdict::Reject;
}

// Expects a required speed that was accepted, so below the maximum. Any speed drawn is at least
// the required one, so the character is planned to be there no later than the disc.
float AIPlayer::ChooseRunSpeed(float requiredSpeed) const {
    if (requiredSpeed < speedLimitMin()) return Random::Range(speedLimitMin(), slowSpeedLimit());
    return Random::Range(requiredSpeed, speedLimitMax());
}

int AIPlayer::TeamId() const {
    const CharacterHandler* character = assignedPlayer.get();
    const Team* team = character ? character->PlayerData().Team : nullptr;
    return team ? team->Id : Team::AIId;
}

GameField* AIPlayer::Field() const {
    return GameField::Instance();
}

// --- Every frame ---

void AIPlayer::Init(CharacterHandler* characterHandler) {
    ActorPlayer::Init(characterHandler);
    // The controller outlives the match; only this match's catches may slow it down.
    catchCount = 0;
    ReservePlanningStorage();
}

void AIPlayer::ReservePlanningStorage() {
    // Paths across the game's arenas have up to a few hundred points; a longer one grows the
    // buffers once. The path buffers trade storage (see FollowPlannedPath), so each gets room
    // for a smoothed path.
    constexpr std::size_t PathPoints = 256;
    // The smoothed path has PathSmoothness samples per planned point: 256 * 2 = 512.
    const auto smoothed = PathPoints * static_cast<std::size_t>(engine::Mathf::RoundToInt(PathSmoothness));
    for (auto* path : {&plannedPath, &smoothedPath, &movementPositions})
        path->reserve(smoothed);
    curvePoints.reserve(PathPoints);
    distanceRatios.reserve(smoothed);
    chaseCandidates.reserve(MaxChaseCandidates);
    lateCandidates.reserve(ChasePicks);
}

void AIPlayer::Play() {
    ActorPlayer::Play();
    CharacterHandler* character = assignedPlayer.get();
    if (!character) return;
    const CharacterState state = character->CurrentState;
    // In the tutorial the AI only chases: it never plans while idle or holding, so it never throws.
    if (IsTutorial() && state != CharacterState::SearchingDisc) return;
    // Runs before the wait is counted, so a change noticed now can drop the run and start a new
    // wait in the same frame.
    CheckChanges();
    waitingTime += engine::Time::deltaTime();
    if (waitingTime < waitTimeForAction) return;
    // Called on every frame after the wait; isBusy makes it plan only when no run is under way.
    OnStateBegin(state);
    MovementStep([this, state] { ArriveForState(state); });
}

void AIPlayer::OnStateEnter(CharacterState state) {
    isHeadingToDisc = false;
    float wait = 0.0f;
    switch (state) {
    case CharacterState::Idle:
        wait = Random::Range(0.3f, 1.0f);
        break;
    case CharacterState::HoldingDisc:
        // Number of extra stops before the throw. At 0 the first plan lowers it to -1 and the
        // arrival releases the disc; at 1 there would be one stop and a second run first.
        fakeCount = 0;
        ++catchCount;
        wait = Random::Range(0.2f, 0.3f);
        break;
    case CharacterState::ReleasedDisc:
        wait = Random::Range(0.3f, 2.0f);
        break;
    case CharacterState::SearchingDisc:
        wait = 0.1f;
        break;
    case CharacterState::None:
        break;
    }
    ResetMovementValues(wait);
}

// A run that is set to meet the disc is left alone here; other searches are planned again after a
// short wait.
void AIPlayer::OnAreaChange() {
    if (RemoteConfigManager::IsDirectMode()) return;
    const CharacterHandler* character = assignedPlayer.get();
    if (character && character->CurrentState == CharacterState::SearchingDisc && !isHeadingToDisc)
        ResetMovementValues(0.1f);
}

// There is no debug drawing layer in the game; the path can be read through MovementPositions().
void AIPlayer::GizmosDraw() {}

// The wait is counted from zero and includes reflectTime. initialPosition is taken from the
// character now because the next path is searched from there. randomSpeed keeps its old value
// until FollowPlannedPath sets it for the new run.
void AIPlayer::ResetMovementValues(float waitTime) {
    waitingTime = 0.0f;
    waitTimeForAction = reflectTime() + waitTime;
    easeType = Random::Range(1, EaseTypeCount + 1);
    moveTime = 0.0f;
    if (const CharacterHandler* character = assignedPlayer.get())
        initialPosition = character->transform().position();
    isHeadingToDisc = false;
    isBusy = false;
    movementPositions.clear();
    distanceRatios.clear();
}

void AIPlayer::OnStateBegin(CharacterState state) {
    switch (state) {
    case CharacterState::Idle:
    case CharacterState::ReleasedDisc:
    case CharacterState::SearchingDisc:
        if (isBusy) return;
        // Only a character that has just released the disc may wander by chance instead of
        // chasing.
        CalculateDestination(state == CharacterState::ReleasedDisc);
        // No path came out, for instance because there is no field; waiting briefly avoids a new
        // search every frame.
        if (movementPositions.empty()) ResetMovementValues(0.1f);
        break;
    case CharacterState::HoldingDisc:
        // Once fakeCount is below zero the last run is under way or done, and nothing more is
        // planned until OnStateEnter sets the count again.
        if (isBusy || fakeCount < 0) return;
        // The negative time asks FollowPlannedPath to draw a random running speed.
        SetTarget(CalculateThrowPosition(), -1.0f);
        --fakeCount;
        break;
    case CharacterState::None:
        break;
    }
}

void AIPlayer::ArriveForState(CharacterState state) {
    switch (state) {
    case CharacterState::HoldingDisc:
        if (fakeCount < 0)
            assignedPlayer->ReleaseDisc();
        else
            ResetMovementValues(Random::Range(0.0f, 0.5f));
        break;
    case CharacterState::Idle:
        ResetMovementValues(Random::Range(1.0f, 3.0f));
        break;
    // MovementStep holds the progress at 1, so this case is reached again on each frame of the
    // wait at the meeting point.
    case CharacterState::SearchingDisc:
        // Heading to the disc, the AI stays at the meeting point and waits for it.
        if (!isHeadingToDisc) ResetMovementValues(0.0f);
        break;
    case CharacterState::ReleasedDisc:
        ResetMovementValues(Random::Range(0.3f, 4.0f));
        break;
    case CharacterState::None:
        break;
    }
}

// --- Replanning on changes ---

void AIPlayer::CheckChanges() {
    const CharacterHandler* character = assignedPlayer.get();
    if (!character) return;
    // Only these two states react to changes here; the others keep their run.
    if (character->CurrentState == CharacterState::SearchingDisc)
        CheckPathStillOwn();
    else if (character->CurrentState == CharacterState::Idle)
        CheckAimSwing();
}

void AIPlayer::CheckPathStillOwn() {
    const GameField* field = Field();
    if (!field) return;
    // Starts at the goal end. One point off the team's ground is enough to drop the run, and
    // points already passed count as well. The return has to follow the reset, which clears the
    // list being walked. While the path is empty nothing is checked, so the new wait is not
    // restarted each frame.
    for (auto point = movementPositions.rbegin(); point != movementPositions.rend(); ++point) {
        if (!field->IsOccupiedByTeam(*point, TeamId())) {
            ResetMovementValues(0.1f);
            return;
        }
    }
}

void AIPlayer::CheckAimSwing() {
    const DiscHandler* disc = discHandler();
    if (!disc) return;
    // Only the first two waypoints tell the heading; the rest need not be worked out.
    const auto& future = disc->FuturePositions(2);
    if (future.size() < 2) return;
    const Vector2 way = (future[1].Position - future[0].Position).Floor();
    // A swing within the limit does not update discMovingWay, so slow turns add up against the
    // stored heading until they exceed it. A stored heading of no length gives an angle of 0 and
    // causes no reset.
    if (std::fabs(SignedAngle(discMovingWay, way)) <= AimSwingDegrees) return;
    ResetMovementValues(0.01f);
    discMovingWay = way;
}

// --- Destinations ---

void AIPlayer::CalculateDestination(bool isRandom) {
    GameField* field = Field();
    const DiscHandler* disc = discHandler();
    if (!field) return;
    // Gives the reference something lasting to bind to when there is no disc, without copying the
    // prediction in the usual case.
    static const std::vector<DiscMovementDetails> noPrediction;
    const auto& future = disc ? disc->FuturePositions() : noPrediction;
    // Keeps the heading this plan is based on, for CheckAimSwing to compare with later.
    if (future.size() >= 2) discMovingWay = (future[1].Position - future[0].Position).Floor();
    if (isRandom && Random::Value() < WanderChance) {
        WanderToRandomOwnPoint();
        return;
    }
    // The entries are copied out of the prediction because Chase overwrites their SecondsToReach.
    // The list is a member so that its storage is reused.
    std::vector<DiscMovementDetails>& candidates = chaseCandidates;
    candidates.clear();
    for (const DiscMovementDetails& entry : future) {
        if (candidates.size() == MaxChaseCandidates) break;
        if (field->IsOccupiedByTeam(entry.Position, TeamId())) candidates.push_back(entry);
    }
    if (candidates.empty()) {
        WanderToRandomOwnPoint();
        return;
    }
    Chase(assignedPlayer ? assignedPlayer->CurrentState : CharacterState::None);
}

// Needs a field and at least one candidate, both checked by CalculateDestination. It makes up to
// ChasePicks random draws, possibly repeating one, and follows the first that can be reached in
// time. Failing that it runs to one of the late ones, and if there are none, to one of the
// earliest candidates regardless of the disc's timing.
void AIPlayer::Chase(CharacterState state) {
    GameField& field = *Field();
    std::vector<DiscMovementDetails>& candidates = chaseCandidates;
    std::vector<std::size_t>& late = lateCandidates;
    late.clear();
    std::vector<Vector3>& path = plannedPath;
    for (int pick = 0; pick < ChasePicks; ++pick) {
        const std::size_t index =
            static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())));
        DiscMovementDetails& candidate = candidates[index];
        field.FindPath(initialPosition, candidate.Position, TeamId(), path);
        const float length = CalculateTotalDistance(path);
        // Either the character already stands there or no path was found; the draw is used up all
        // the same.
        if (length < MinPathLength) continue;
        // A path of 6 units to a point the disc reaches in 2 seconds needs 3 units per second.
        const float requiredSpeed = length / candidate.SecondsToReach;
        switch (JudgeRequiredSpeed(requiredSpeed, speedLimitMax())) {
        case ChaseVerdict::Accept: {
            const float reachSeconds = length / ChooseRunSpeed(requiredSpeed);
            // Makes ArriveForState hold the character at the meeting point and OnAreaChange leave
            // the run alone. The late and fallback runs below do not set it, so they end in a new
            // plan.
            if (state == CharacterState::SearchingDisc) isHeadingToDisc = true;
            FollowPlannedPath(reachSeconds);
            return;
        }
        case ChaseVerdict::Late:
            // Written into the candidate, so a later pick of the same one needs exactly full speed.
            candidate.SecondsToReach = length / speedLimitMax();
            late.push_back(index);
            break;
        case ChaseVerdict::Reject:
            break;
        }
    }
    if (!late.empty()) {
        // Full speed, arriving after the disc.
        const DiscMovementDetails& candidate = candidates[PickAtRandom(late, late.size())];
        // The path is searched again because plannedPath holds the one of the last draw, which may
        // belong to another candidate.
        SetTarget(candidate.Position, candidate.SecondsToReach);
        return;
    }
    // The first candidates are the earliest entries of the prediction that lie on the team's
    // ground.
    const DiscMovementDetails& candidate =
        PickAtRandom(candidates, std::min(MaxFallbackCandidates, candidates.size()));
    field.FindPath(initialPosition, candidate.Position, TeamId(), path);
    const float reachSeconds = CalculateTotalDistance(path) / Random::Range(speedLimitMin(), speedLimitMax());
    FollowPlannedPath(reachSeconds);
}

// Uses the field unchecked, so callers must have made sure that there is one.
void AIPlayer::WanderToRandomOwnPoint() {
    GameField& field = *Field();
    const Vector3 goal = field.GetRandomPositionFromMyPlace(TeamId());
    field.FindPath(initialPosition, goal, TeamId(), plannedPath);
    FollowPlannedPath(-1.0f);
}

// --- Throw spot ---

Vector2 AIPlayer::ThrowAngleRange() const {
    const int level = LevelSegmentManager::LevelNumber();
    if (level > SettingsManager::Settings().TutorialLevelLimit) return {20.0f, 50.0f};
    // The widest angle grows by 3 degrees a level: 4 at level 1, 16 at level 5.
    return {0.0f, 3.0f * static_cast<float>(level - 1) + 4.0f};
}

// Draws up to ThrowPasses spots near the disc and returns the first whose predicted throw stays
// mostly off the team's own ground, or else the one with the lowest share. With no field or disc
// the character stays where its run began.
Vector3 AIPlayer::CalculateThrowPosition() {
    const GameField* field = Field();
    const DiscHandler* disc = discHandler();
    if (!field || !disc) return initialPosition;
    const Vector3 discPos = disc->transform().position();
    const CharacterHandler* character = assignedPlayer.get();
    const engine::Transform* rival = character ? character->Rival.get() : nullptr;
    // Without a rival the direction is zero, and so is each offset, which leaves the disc's own
    // position as the candidate.
    const Vector2 dir = rival ? (rival->position() - discPos).Floor().Normalized() : Vector2{};
    const Vector2 range = ThrowAngleRange();
    Vector3 best;
    // Above any possible share, so the first pass always fills best.
    float bestShare = 2.0f;
    // Shared by all passes, so MaxThrowRedraws limits the redraws of the whole search and not of
    // one pass.
    int tries = 0;
    for (int pass = 0; pass < ThrowPasses; ++pass) {
        // The draw can end on foreign ground once the redraws are used up, so the spot goes
        // through GetClosestPoint for this team.
        const Vector3 spot = field->GetClosestPoint(TeamId(), DrawThrowCandidate(discPos, dir, range, tries));
        const float share = OwnShareOfThrowTowards(spot);
        if (share < ThrowShareToAccept) return spot;
        if (share < bestShare) {
            best = spot;
            bestShare = share;
        }
    }
    return best;
}

// Draws a point 1 to 3 units from the disc, towards dir but turned by the angle to either side
// with equal chance. When the redraws are spent, the next draw is returned wherever it lies, which
// ends the loop.
Vector3 AIPlayer::DrawThrowCandidate(Vector3 discPos, Vector2 dir, Vector2 range, int& tries) const {
    const GameField& field = *Field();
    for (;;) {
        float angle = Random::Range(range.x, range.y);
        if (Random::Value() < 0.5f) angle = -angle;
        const Vector2 offset =
            VeskGames::VeskExtensionMethods::Rotate(dir, angle) * Random::Range(1.0f, 3.0f);
        const Vector3 candidate = discPos + Vector3{offset.x, 0.0f, offset.y};
        if (field.IsOccupiedByTeam(candidate, TeamId()) || tries >= MaxThrowRedraws) return candidate;
        ++tries;
    }
}

float AIPlayer::OwnShareOfThrowTowards(Vector3 spot) const {
    const std::vector<DiscMovementDetails>& flight = discHandler()->GetFuturePositionsWithDirection(spot);
    // No prediction counts as the worst share: it is not accepted at once, but can still be the
    // best found.
    if (flight.empty()) return 1.0f;
    const GameField& field = *Field();
    const auto own = std::count_if(flight.begin(), flight.end(), [&](const DiscMovementDetails& entry) {
        return field.IsOccupiedByTeam(entry.Position, TeamId());
    });
    return static_cast<float>(own) / static_cast<float>(flight.size());
}

// --- Paths ---

void AIPlayer::SetTarget(Vector3 destination, float reachSeconds) {
    // Without a field the path is emptied, so that a path left over from an earlier plan is not
    // followed.
    if (GameField* field = Field())
        field->FindPath(initialPosition, destination, TeamId(), plannedPath);
    else
        plannedPath.clear();
    FollowPlannedPath(reachSeconds);
}

void AIPlayer::SetTargetWithPath(std::vector<Vector3> path, float reachSeconds) {
    plannedPath.swap(path);
    FollowPlannedPath(reachSeconds);
}

// The planned path, its curve and the path followed trade storage, so that planning allocates
// nothing once they have grown to the longest path so far.
void AIPlayer::FollowPlannedPath(float reachSeconds) {
    // Direct mode follows the path as found, neither cut to the team's ground nor smoothed.
    if (RemoteConfigManager::IsDirectMode()) {
        movementPositions.swap(plannedPath);
    } else {
        // The cut must come before the smoothing, since it tests the path cell by cell and the
        // curve blends those points together.
        KeepToOwnGround(plannedPath, reachSeconds);
        MakeSmoothCurve(plannedPath, PathSmoothness, smoothedPath, curvePoints);
        movementPositions.swap(smoothedPath);
    }
    const float total = std::max(MinPathLength, CalculateTotalDistance(movementPositions));
    CalculateDistanceRatios(total);
    // From here OnStateBegin plans nothing more until ResetMovementValues clears the flag. That
    // call also sets moveTime back to zero, which is not done here.
    isBusy = true;
    if (reachSeconds < 0.0f) reachSeconds = total / Random::Range(speedLimitMin(), speedLimitMax());
    // Progress per second and not a distance: a run of 2 seconds gives 0.5, and MovementStep adds
    // it up to 1.
    randomSpeed = 1.0f / std::max(MinReachSeconds, reachSeconds);
}

// The path search crosses foreign cells when the goal lies on a part of the team's ground that the
// part under the character does not reach. The character's target is kept on usable ground, so
// along such a path it would wait at the near edge and then leap over the foreign stretch to the
// far side. The run ends at the last usable cell before the path first leaves the team's ground
// instead; a start on foreign ground (a capture took it) keeps the way back, and a run with a set
// time keeps its planned speed. A search keeps the whole run: it drops one over foreign ground at
// its next check and picks again, which serves it better than waiting at an edge the disc may
// never pass.
void AIPlayer::KeepToOwnGround(std::vector<Vector3>& path, float& reachSeconds) const {
    const GameField* field = Field();
    const CharacterHandler* character = assignedPlayer.get();
    if (!field || (character && character->CurrentState == CharacterState::SearchingDisc)) return;
    bool onOwnGround = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool usable = field->IsAcceptable(field->WorldToGrid(path[i]), TeamId());
        if (usable) {
            onOwnGround = true;
            continue;
        }
        if (!onOwnGround) continue;
        // Measured before the cut, as the time is scaled by the ratio of the lengths: 10 units in
        // 4 seconds cut to 5 units leaves 2 seconds. A negative time stays as it is, since its
        // speed is drawn later.
        const float plannedLength = CalculateTotalDistance(path);
        // Point i is the first unusable one after usable ground, so the path now ends on the
        // usable point before it.
        path.resize(i);
        if (reachSeconds > 0.0f && plannedLength > 0.0f)
            reachSeconds *= CalculateTotalDistance(path) / plannedLength;
        return;
    }
}

std::vector<Vector3> AIPlayer::MakeSmoothCurve(const std::vector<Vector3>& arrayToCurve, float smoothness) {
    std::vector<Vector3> curve, points;
    MakeSmoothCurve(arrayToCurve, smoothness, curve, points);
    return curve;
}

// Samples a Bezier curve that takes all path points as control points, by repeated blending. It
// starts at the first point and ends at the last, but is only drawn towards those between. The
// work grows with the cube of the path length: 100 points at smoothness 2 take 200 samples of 4950
// blends each. The curve must not be the same vector as the input, because it is cleared first.
void AIPlayer::MakeSmoothCurve(const std::vector<Vector3>& arrayToCurve, float smoothness,
                               std::vector<Vector3>& curve, std::vector<Vector3>& points) {
    curve.clear();
    const std::size_t n = arrayToCurve.size();
    if (n == 0) return;
    const auto k = static_cast<std::size_t>(engine::Mathf::RoundToInt(std::max(smoothness, 1.0f)));
    const std::size_t m = n * k;
    curve.reserve(m);
    points.resize(n);
    for (std::size_t j = 0; j < m; ++j) {
        // Spreads the samples evenly from 0 to 1: 3 points at smoothness 2 give 6 samples, 0.2
        // apart. A single sample would divide by zero, so it takes the start.
        const float t = m == 1 ? 0.0f : static_cast<float>(j) / static_cast<float>(m - 1);
        // The blending overwrites the points, so each sample starts from a fresh copy.
        std::copy(arrayToCurve.begin(), arrayToCurve.end(), points.begin());
        // Each round blends neighbours and leaves one point fewer. At t = 0.5 the points (0,0),
        // (2,0), (2,2) become (1,0), (2,1) and then (1.5,0.5). A single point skips the loop.
        for (std::size_t r = n - 1; r >= 1; --r)
            for (std::size_t i = 0; i < r; ++i)
                points[i] = points[i] * (1.0f - t) + points[i + 1] * t;
        curve.push_back(points[0]);
    }
}

float AIPlayer::CalculateTotalDistance(const std::vector<Vector3>& path) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += Vector3::Distance(path[i], path[i - 1]);
    return total;
}

// Stores for each point the share of the path covered on reaching it: legs of 1 and 3 units give
// 0, 0.25 and 1. CalculateMoveTarget needs this list to match movementPositions index by index.
void AIPlayer::CalculateDistanceRatios(float totalDistance) {
    distanceRatios.clear();
    if (movementPositions.empty()) return;
    distanceRatios.push_back(0.0f);
    for (std::size_t i = 1; i < movementPositions.size(); ++i)
        distanceRatios.push_back(distanceRatios.back() +
                                 Vector3::Distance(movementPositions[i], movementPositions[i - 1]) /
                                     totalDistance);
}

// --- Movement ---

void AIPlayer::MovementStep(const std::function<void()>& onComplete) {
    moveTime += engine::Time::deltaTime() * randomSpeed;
    CharacterHandler* character = assignedPlayer.get();
    auto moveTarget = [&] {
        if (character && !movementPositions.empty()) character->SetTargetPosition(CalculateMoveTarget());
    };
    if (RemoteConfigManager::IsDirectMode()) {
        const bool complete = moveTime >= 1.0f;
        // Clamped before the target is set here, so the last step of a direct run is worked out at
        // a progress of exactly 1.
        if (complete) moveTime = 1.0f;
        moveTarget();
        if (complete) onComplete();
        return;
    }
    // The target follows the unclamped progress; the clamp comes after it.
    moveTarget();
    if (moveTime >= 1.0f) {
        // Has to come before onComplete, which may start a new wait with moveTime at zero;
        // clamping afterwards would overwrite that.
        moveTime = 1.0f;
        onComplete();
    }
}

Vector3 AIPlayer::CalculateMoveTarget() const {
    if (movementPositions.empty()) return initialPosition;
    const float e = GetEaseWithType(moveTime);
    for (std::size_t k = 0; k < distanceRatios.size(); ++k) {
        // Looks for the first ratio strictly above the progress. The one before it is then no
        // greater than the progress, so the division below cannot be by zero, even where two
        // points coincide.
        if (distanceRatios[k] <= e) continue;
        if (k == 0) return movementPositions.front();
        // With ratios 0, 0.25 and 1 and a progress of 0.5, the target lies (0.5 - 0.25) / 0.75, a
        // third of the way along the second leg.
        const float fraction = (e - distanceRatios[k - 1]) / (distanceRatios[k] - distanceRatios[k - 1]);
        return Vector3::LerpUnclamped(movementPositions[k - 1], movementPositions[k], fraction);
    }
    // The progress has reached or passed the last ratio, so the target stays at the end of the
    // path.
    return movementPositions.back();
}

float AIPlayer::GetEaseWithType(float value) const {
    switch (easeType) {
    case 1:
        return EaseFunctionHelper::EaseInOutQuad(value);
    case 2:
        return EaseFunctionHelper::EaseInOutSine(value);
    default:
        return EaseFunctionHelper::Linear(value);
    }
}
