/*
 * Moves the disc by sweeping a sphere from its position on every physics step, then restarts the
 * prediction from where the disc ended up. Flight and prediction share StepWith and differ in what
 * they sweep: the live physics world or a captured copy of the walls. A catch sets isCaught while
 * the disc keeps flying on a falling currentSpeed; isStopped then hands its position over to the
 * parking tween, until ReleasedByPlayer clears both flags and kills the tween. Init must run
 * before game state changes can start or stop the disc.
 */
#include "game/disc/DiscHandler.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/visual/MeshFilter.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/HaloEffect.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/flow/MatchEvents.h"
#include "game/flow/RemoteConfigManager.h"
#include "game/stadium/StadiumController.h"
#include "game/stadium/Team.h"

#include <array>
#include <cmath>

using engine::Color;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

// Serves as the distance at which a sweep counts as already touching a wall, and as the shortest
// holder-to-disc way that still gives a probe direction.
constexpr float MinLength = 0.00001f;
// A cosine: contacts must lie slightly less than 90 degrees off the flight direction, so a wall
// touched exactly sideways is not bounced off.
constexpr float AheadThreshold = 0.001f;
constexpr float ReleaseMinLength = 0.001f;
// Radius of the probe from a holder to its disc: thin, yet wide enough that a probe along the
// very bottom of a wall does not slip past it through rounding.
constexpr float WallProbeRadius = 0.001f;
constexpr float CatchSlowDownFactor = 0.2f;
constexpr float CatchSlowDownDuration = 0.2f;
constexpr float ParkingSpeedDivisor = 2.5f;
constexpr float LevelEndStopDuration = 1.0f;
constexpr float ColorDuration = 0.15f;
// A step ends its bounce loop long before this; the cap only guards against degenerate geometry.
constexpr int MaxReflectionsPerStep = 32;

Vector3 Lift(Vector2 v) {
    return {v.x, 0, v.y};
}
// Mirrors v at a line with normal n. The length is kept only for a unit n: (3, -4) against (0, 1)
// gives (3, 4).
Vector2 Reflect(Vector2 v, Vector2 n) {
    return v - n * (2.0f * Vector2::Dot(v, n));
}

const Team* TeamOf(const CharacterHandler* character) {
    return character ? character->PlayerData().Team : nullptr;
}

Color DiscColorOf(const CharacterHandler* character) {
    const Team* team = TeamOf(character);
    return team ? team->ColorDetails.DiscColor : Color::White();
}

// The collider may sit on a child of the character, so the search climbs from its own transform to
// the root and the nearest handler wins.
CharacterHandler* CharacterOf(engine::Collider& collider) {
    for (engine::Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* character = t->GetComponent<CharacterHandler>()) return character;
    return nullptr;
}

/// A random point inside the unit circle, lifted to the floor. A point too near the centre to
/// give a direction is drawn again, so a throw never leaves the disc standing still.
Vector3 RandomFloorDirection() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
        // The square root spreads the points evenly over the circle's area: a value of 0.25 gives
        // radius 0.5, and that inner circle holds a quarter of the area.
        float radius = std::sqrt(engine::Random::Value());
        if (radius >= ReleaseMinLength) return {radius * std::cos(angle), 0, radius * std::sin(angle)};
    }
    // Reached when all eight draws fell too near the centre; the fixed direction guarantees a
    // usable result.
    return {0, 0, 1};
}

/// Whether the sweep's hit is one the step bounces off. A wall met on the way counts when its
/// contact lies ahead of start in the step's direction. A wall the disc already touches or
/// overlaps where the sweep begins (distance about 0) counts when the step goes into it, against
/// its normal: flying on would carry the disc into the wall and, with every later sweep starting
/// inside it, out through the other side.
bool Blocks(const engine::RaycastHit& h, Vector3 start, Vector2 dir) {
    // Moving along +x, a touched wall with normal (-1, 0) gives -1 and blocks; with normal (1, 0)
    // the disc is leaving it, and sliding along it gives 0, so neither blocks.
    if (h.distance <= MinLength) return Vector2::Dot(dir, h.normal.Floor()) < 0;
    Vector2 toHit = h.point.Floor() - start.Floor();
    return Vector2::Dot(dir, toHit.Normalized()) >= AheadThreshold;
}

/// The nearest hit of a sweep from start along step that the step bounces off, or null (sweeps
/// never report triggers).
const engine::RaycastHit* NearestAhead(const engine::RaycastHit* hits, int count, Vector3 start,
                                       Vector2 step) {
    const engine::RaycastHit* best = nullptr;
    float bestSqr = 0;
    Vector2 dir = step.Normalized();
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& h = hits[i];
        if (!Blocks(h, start, dir)) continue;
        Vector2 toHit = h.point.Floor() - start.Floor();
        float sqr = toHit.SqrMagnitude();
        // The sweep distance decides first. Two walls met at the same distance, as can happen in a
        // corner, are settled by the contact point closer to start, so the choice does not hang on
        // the order of the hits unless both values tie.
        if (!best || h.distance < best->distance || (h.distance == best->distance && sqr < bestSqr)) {
            best = &h;
            bestSqr = sqr;
        }
    }
    return best;
}

} // namespace

void DiscHandler::Init() {
    isCaught = false;
    gameStateSubscription =
        GameManager::OnGameStateChange().Subscribe([this](GameStates state) { OnGameStateChange(state); });
}

// The subscription's callback captures this, so it must be dropped before the component goes away.
void DiscHandler::OnDestroy() {
    gameStateSubscription.Reset();
}

CharacterHandler* DiscHandler::CurrentPlayer() const {
    return currentPlayer.get();
}

void DiscHandler::SetCurrentPlayer(CharacterHandler* character) {
    currentPlayer = character;
}

bool DiscHandler::IsDirectMode() const {
    return RemoteConfigManager::IsDirectMode();
}

float DiscHandler::Speed() const {
    return IsDirectMode() ? DirectSpeed : RegularSpeed;
}

// Read afresh on each call, so a changed mode or multiplier shows up in the next throw and
// prediction: 15 with a multiplier of 1.2 gives 18. Without a current player the plain speed
// applies.
float DiscHandler::ThrowSpeed() const {
    const CharacterHandler* player = CurrentPlayer();
    return player ? Speed() * player->PlayerData().DiscSpeedMultiplier : Speed();
}

float DiscHandler::SweepRadius() const {
    return 0.5f * transform().localScale().x;
}

Vector3 DiscHandler::FieldPosition() const {
    return transform().position();
}

// --- Flight ---

int DiscHandler::WallMask() const {
    // A layer keeps its number once named, so the mask is looked up once.
    if (wallMask_ < 0) wallMask_ = engine::LayerMask::GetMask(WallLayer);
    return wallMask_;
}

// The sweep against the live walls; speed becomes a length through the fixed time step, so 15
// units a second at 1/60 s is a step of 0.25.
Vector3 DiscHandler::FindNextPosition(Vector3 currentPosition, Vector3& moveDirection,
                                      WallHitResults& wallHitResult, float speedToCalculate) const {
    const int wallMask = WallMask();
    const float radius = SweepRadius();
    const auto cast = [wallMask, radius](Vector3 origin, Vector3 direction, engine::RaycastHit* hits,
                                         float maxDistance) {
        return engine::Physics::SphereCastNonAlloc(origin, radius, direction, hits, MaxSweepHits, maxDistance,
                                                   wallMask);
    };
    return StepWith(cast, currentPosition, moveDirection, wallHitResult,
                    speedToCalculate * engine::Time::fixedDeltaTime());
}

// The arithmetic is kept apart from the kind of sweep so that a predicted step and a flown one
// agree bit for bit under equal conditions, which PredictionPath relies on to recognise a
// continued flight. It writes to the shared hit buffer, so a cast must not call back into it.
template <class Cast>
Vector3 DiscHandler::StepWith(const Cast& cast, Vector3 currentPosition, Vector3& moveDirection,
                              WallHitResults& wallHitResult, float stepLength) const {
    Vector2 step = moveDirection.Normalized().Floor() * stepLength;
    // The hit buffer is kept between calls: clearing it on each of the many sweeps of a step costs
    // more than the sweep itself.
    auto& hits = sweepHits_;
    int count = cast(currentPosition, Vector3{moveDirection.x, 0, moveDirection.z}.Normalized(), hits.data(),
                     step.Magnitude());
    bool firstWall = true;
    for (int reflections = 0; count > 0 && reflections < MaxReflectionsPerStep; ++reflections) {
        // Hits that do not block, such as a wall the disc is just leaving, are passed over; when
        // none is left the step ends without another bounce.
        const engine::RaycastHit* hit = NearestAhead(hits.data(), count, currentPosition, step);
        if (!hit) break;
        // Copied because the next cast overwrites the buffer hit points into, while the wall
        // report below still reads this hit.
        const engine::RaycastHit h = *hit;
        Vector2 contact = currentPosition.Floor() + step.Normalized() * h.distance;
        Vector2 normal = h.normal.Floor();
        moveDirection = Lift(Reflect(moveDirection.Floor(), normal));
        float length = step.Magnitude();
        // Reflect keeps the length, so the rest of the step comes out length * (length - distance).
        step = Reflect(step, normal) * (length - h.distance);
        count =
            cast(Vector3{contact.x, 0, contact.y}, Lift(step).Normalized(), hits.data(), length - h.distance);
        // A step in a corner can reflect several times, yet reports just its first wall, so
        // HandleWallHit counts it as one bounce.
        if (firstWall) {
            wallHitResult.IsHitting = true;
            wallHitResult.HitResult = h.point;
            wallHitResult.HitCollider = h.collider;
            firstWall = false;
        }
    }
    // Lift adds no height, so the disc keeps the y it started the step with.
    return currentPosition + Lift(step);
}

void DiscHandler::FixedUpdate() {
    Vector3 predictionDirection = movingWay;
    // Both flags are needed: a disc that is caught but still slowing down goes on flying. Once
    // stopped, its prediction points from the disc to the holder, the way a release would send it.
    if (isCaught && isStopped) {
        if (const CharacterHandler* holder = CurrentPlayer())
            predictionDirection = holder->transform().position() - transform().position();
    } else {
        Fly();
    }
    RebuildPrediction(predictionDirection);
}

void DiscHandler::Fly() {
    WallHitResults hit;
    Vector3 next = FindNextPosition(transform().position(), movingWay, hit, currentSpeed);
    transform().SetPosition(next);
    if (hit.IsHitting) HandleWallHit(hit);
}

// Also lifts the ban on the thrower catching its own disc. With a budget of 6, the sixth hit
// resets the count and draws a new budget of 5, 6 or 7; direct mode does this too, but keeps the
// reflected direction.
void DiscHandler::HandleWallHit(const WallHitResults& hit) {
    DidHitBorder = true;
    didHitWallAfterRelease = true;
    BorderHitPoint = hit.HitResult;
    ++bounceCount;
    MatchEvents::OnBounce().Invoke(hit.HitCollider, hit.HitResult);
    // The bounce event above has already gone out, so its listeners see the count that includes
    // this hit, before any reset.
    if (bounceCount < maxBounce) return;
    bounceCount = 0;
    maxBounce = engine::Random::Range(MinBounce, MaxBounce + 1);
    if (!IsDirectMode()) ReAimAtHumanTeam();
}

// Picks one player at random, each index being equally likely. With no stadium, no players or an
// empty entry, the disc keeps its reflected course.
void DiscHandler::ReAimAtHumanTeam() {
    StadiumController* stadium = StadiumController::Instance();
    if (!stadium || stadium->HumanTeam.Players.empty()) return;
    const auto& players = stadium->HumanTeam.Players;
    CharacterHandler* target =
        players[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(players.size())))];
    if (!target) return;
    Vector3 way = target->transform().position() - transform().position();
    // StepWith normalizes before it drops the height, so a vertical part left in here would
    // shorten the step on the floor.
    way.y = 0;
    movingWay = way;
}

// --- Prediction ---

void DiscHandler::FillConditions(PredictionPath::Conditions& conditions) const {
    conditions.speed = ThrowSpeed();
    conditions.radius = SweepRadius();
    conditions.stepSeconds = engine::Time::fixedDeltaTime();
    // The walls are captured now because the steps may be worked out later, when the live ones
    // could have moved.
    conditions.walls.Capture(WallMask());
}

PredictionPath::Step DiscHandler::PredictionStep() const {
    // Works from the conditions handed in, not from the disc's current speed or radius, so a late
    // read stays true to the moment of the restart. The lambda holds this for the shared buffer
    // and must not outlive the disc.
    return [this](const PredictionPath::Conditions& c, Vector3 position, Vector3& way, bool& hitWall) {
        const auto cast = [&c](Vector3 origin, Vector3 direction, engine::RaycastHit* hits,
                               float maxDistance) {
            return c.walls.SphereCast(origin, c.radius, direction, hits, MaxSweepHits, maxDistance);
        };
        WallHitResults hit;
        const Vector3 next = StepWith(cast, position, way, hit, c.speed * c.stepSeconds);
        hitWall = hit.IsHitting;
        return next;
    };
}

void DiscHandler::RebuildPrediction(Vector3 direction) {
    FillConditions(predictionConditions_);
    predictionPath_.Restart(transform().position(), direction, predictionConditions_, PredictionStep());
}

const std::vector<DiscMovementDetails>& DiscHandler::FuturePositions(int count) const {
    return predictionPath_.Waypoints(count, PredictionStep());
}

// Uses its own path and conditions, so asking about a throw leaves the flight prediction intact.
// Unlike that one, it works out all 120 steps at once.
const std::vector<DiscMovementDetails>& DiscHandler::GetFuturePositionsWithDirection(Vector3 position) const {
    const Vector3 start = transform().position();
    const PredictionPath::Step step = PredictionStep();
    FillConditions(throwConditions_);
    // Clearing makes Restart begin anew instead of matching the new start against the previous
    // throw's states.
    throwPath_.Clear();
    throwPath_.Restart(start, position - start, throwConditions_, step);
    return throwPath_.Waypoints(PredictionSteps, step);
}

// --- Catch and release ---

void DiscHandler::OnTriggerEnter(engine::Collider& other) {
    if (isCaught || other.tag() != CharacterTag) return;
    CharacterHandler* character = CharacterOf(other);
    if (!character) return;
    // A throw passes through the thrower, whose collider would otherwise catch the disc again at
    // once; it may do so after the first wall hit.
    if (character == CurrentPlayer() && !didHitWallAfterRelease) return;
    CaughtByPlayer(character);
    if (HaloEffect* flash = halo.get()) flash->Halo(DiscColorOf(character));
}

// The flag is set first, so a listener that triggers another catch is turned away. Listeners of
// the match event still find the previous CurrentPlayer(), while those of OnCatch find the new
// one.
void DiscHandler::CaughtByPlayer(CharacterHandler* character) {
    if (isCaught || !character) return;
    isCaught = true;
    MatchEvents::OnCatch().Invoke(character);
    SetCurrentPlayer(character);
    MoveBehindCharacter(character);
    UpdateColor(DiscColorOf(character));
    OnCatch.Invoke(character);
    bounceCount = 0;
    maxBounce = engine::Random::Range(MinBounce, MaxBounce + 1);
}

// The spot lies one unit behind on z, on the other side when the character has switched positions
// with its rival, and is then replaced by the field's closest point for the team if both exist. It
// is fixed at the catch and does not follow the character.
void DiscHandler::MoveBehindCharacter(CharacterHandler* character) {
    Tween::Kill(this);
    Vector3 offset = character->HasSwitchedPositionsWithRival() ? Vector3{0, 0, 1} : Vector3{0, 0, -1};
    Vector3& target = parkingTarget;
    target = character->transform().position() + offset;
    const Team* team = TeamOf(character);
    if (GameField* field = GameField::Instance(); field && team)
        target = field->GetClosestPoint(team->Id, target);
    // Brakes to a fifth of the current speed, from 15 to 3, while Fly still moves the disc.
    Tween::To<float>([this] { return currentSpeed; }, [this](float v) { currentSpeed = v; },
                     currentSpeed * CatchSlowDownFactor, CatchSlowDownDuration)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(this)
        .OnComplete([this] {
            // Set before the parking tween starts, so that FixedUpdate stops flying the disc and
            // the two do not both write its position. The tween runs by speed, not duration: a
            // throw speed of 15 parks at 6 units a second.
            isStopped = true;
            Tween::Move(&transform(), parkingTarget, ThrowSpeed() / ParkingSpeedDivisor)
                .SetSpeedBased()
                .SetEase(engine::Ease::InOutSine)
                .SetTarget(this);
        });
}

// The argument matters only when no current player is set; otherwise that player is the thrower.
void DiscHandler::ReleasedByPlayer(CharacterHandler* character) {
    if (!CurrentPlayer()) SetCurrentPlayer(character);
    didHitWallAfterRelease = false;
    isCaught = false;
    isStopped = false;
    // Without this, a throw during the slow-down would be braked and later marked as stopped in
    // mid-flight, and a parking tween would pull the disc back.
    Tween::Kill(this);
    CharacterHandler* thrower = CurrentPlayer();
    // Must come before the direction is worked out below, since it can move the disc.
    if (thrower) LaunchFromHoldersSideOfTheWalls(*thrower);
    currentSpeed = ThrowSpeed();
    MatchEvents::OnThrow().Invoke(CurrentPlayer());
    OnRelease.Invoke(CurrentPlayer());
    movingWay = thrower ? thrower->transform().position() - transform().position() : movingWay;
    // A disc lying on its thrower has no direction to take from it, so a random one is used.
    if (movingWay.Magnitude() < ReleaseMinLength) movingWay = RandomFloorDirection();
}

void DiscHandler::LaunchFromHoldersSideOfTheWalls(const CharacterHandler& holder) {
    const Vector3 at = transform().position();
    Vector3 from = holder.transform().position();
    // Levelled to the disc's height so that the probe runs horizontally and the disc's own height
    // is unchanged.
    from.y = at.y;
    const Vector3 way = at - from;
    const float length = way.Magnitude();
    if (length < MinLength) return;
    engine::RaycastHit wall;
    if (!engine::Physics::SphereCast(from, WallProbeRadius, way, wall, length, WallMask())) return;
    // A probe that starts in a wall (a holder inside one) cannot tell which side is inside.
    if (wall.distance <= 0) return;
    // For a disc 1 unit from its holder and a wall hit at 0.7, the disc is moved to 0.7 along that
    // way.
    transform().SetPosition(from + way / length * wall.distance);
}

// --- Game state and colour ---

void DiscHandler::OnGameStateChange(GameStates state) {
    if (state == GameStates::Gameplay) MoveToPlayer();
    if (state == GameStates::GameOver || state == GameStates::LevelCompleted) StopAtLevelEnd();
}

// Sends the disc towards negative z; the caught and stopped flags are left as they are.
void DiscHandler::MoveToPlayer() {
    currentSpeed = ThrowSpeed();
    movingWay = {0, 0, -1};
}

void DiscHandler::StopAtLevelEnd() {
    // Blocks further catches during the stop. isStopped is left alone, so a flying disc glides on
    // while its speed falls to 0.
    isCaught = true;
    Tween::To<float>([this] { return currentSpeed; }, [this](float v) { currentSpeed = v; }, 0.0f,
                     LevelEndStopDuration)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(this);
}

void DiscHandler::SetColor(Color color) {
    if (auto* filter = mesh.get()) filter->ChangeMeshColor(color);
}

void DiscHandler::UpdateColor(Color color) {
    engine::MeshFilter* filter = mesh.get();
    if (!filter) return;
    // Fades are keyed to the filter and movement tweens to this, so replacing a fade leaves
    // braking and parking running.
    Tween::Kill(filter);
    Tween::To<Color>([filter] { return filter->GetMeshColor(); },
                     [filter](Color c) { filter->ChangeMeshColor(c); }, color, ColorDuration)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(filter);
}
