#include "app/MatchBot.h"

#include "app/MatchProbe.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/SettingsManager.h"
#include "game/stadium/Team.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace discturf {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float ScreenMargin = 40.0f;   // pixels kept from the screen's edge
constexpr float ThrowTolerance = 0.08f; // world units from the throw spot
constexpr float LongestHold = 3.0f;     // seconds before throwing from wherever it stands
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float FocusAfterSeconds = 120.0f; // of play, before the bot plays its best
constexpr int FocusedThrowCandidates = 12;

/// Finger pixels per world unit of movement (the controller moves InputSensitivity units per inch).
float PixelsPerUnit() {
    const float sensitivity = SettingsManager::Settings().InputSensitivity;
    return sensitivity > 0 ? engine::Input::dpi() / sensitivity : engine::Input::dpi();
}

Vector2 ScreenCentre() {
    return engine::Input::screenSize() * 0.5f;
}

bool OnScreen(Vector2 p) {
    const Vector2 size = engine::Input::screenSize();
    return p.x >= ScreenMargin && p.y >= ScreenMargin && p.x <= size.x - ScreenMargin &&
           p.y <= size.y - ScreenMargin;
}

float FloorDistance(Vector3 a, Vector3 b) {
    return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}
} // namespace

MatchBot::MatchBot(std::uint64_t seed) : random(engine::Random::StreamSeed(seed, engine::RandomStream::Bot)) {
    skill_.runSpeed = random.Range(2.0f, 5.5f);
    skill_.reaction = random.Range(0.1f, 0.5f);
    skill_.throwCandidates = random.Range(1, 7);
    skill_.aimSpread = random.Range(15.0f, 60.0f);
    skill_.lapse = random.Range(0.0f, 0.5f);
}

bool MatchBot::Focused() const {
    return playSeconds >= FocusAfterSeconds;
}

bool MatchBot::Lapses() {
    return !Focused() && random.Value() < skill_.lapse;
}

std::vector<FingerEvent> MatchBot::Next(long frame) {
    std::vector<FingerEvent> events;
    Next(frame, events);
    return events;
}

void MatchBot::Next(long, std::vector<FingerEvent>& events) {
    events.clear();
    CharacterHandler* me = MatchProbe::Human();
    DiscHandler* disc = MatchProbe::Disc();
    GameField* field = MatchProbe::Field();
    if (MatchProbe::State() != GameStates::Gameplay || !me || !disc || !field) return;
    playSeconds += FrameSeconds;
    if (!fingerDown) {
        finger = ScreenCentre();
        fingerDown = true;
        events.push_back({FingerEvent::Kind::Down, Finger, finger.x, finger.y});
        return;
    }
    const Scene s{*me, *disc, *field};
    if (me->CaughtDisc()) {
        holdTime += FrameSeconds;
        const Vector3 goal = HoldGoal(s);
        if (ReadyToThrow(s)) {
            Lift(events);
            throwSpot.reset();
            holdTime = 0;
            return;
        }
        DragTowards(s, goal, events);
        return;
    }
    throwSpot.reset();
    holdTime = 0;
    DragTowards(s, ChaseGoal(s), events);
}

void MatchBot::Lift(std::vector<FingerEvent>& events) {
    events.push_back({FingerEvent::Kind::Up, Finger, finger.x, finger.y});
    fingerDown = false;
}

// Runs for the first predicted point over its own ground that it can reach in time; else for the
// first such point at all; else it waits where the disc is across the arena.
Vector3 MatchBot::ChaseGoal(const Scene& s) {
    sinceChasePlan += FrameSeconds;
    if (sinceChasePlan < skill_.reaction) return chaseGoal;
    sinceChasePlan = 0;
    if (Lapses()) return chaseGoal; // hesitates: keeps running to the old goal
    const Vector3 position = s.me.transform().position();
    const DiscMovementDetails* first = nullptr;
    const DiscMovementDetails* reachable = nullptr;
    for (const DiscMovementDetails& p : s.disc.FuturePositions()) {
        if (!s.field.IsOccupiedByTeam(p.Position, Team::HumanId)) continue;
        if (!first) first = &p;
        if (FloorDistance(position, p.Position) <= skill_.runSpeed * p.SecondsToReach) {
            reachable = &p;
            break;
        }
    }
    const DiscMovementDetails* pick = reachable ? reachable : first;
    const Vector3 disc = s.disc.transform().position();
    chaseGoal =
        s.field.GetClosestPoint(Team::HumanId, pick ? pick->Position : Vector3{disc.x, 0, position.z});
    return chaseGoal;
}

Vector3 MatchBot::HoldGoal(const Scene& s) {
    const Vector3 standing = s.me.TargetPosition();
    if (!s.disc.IsStopped() || holdTime < skill_.reaction) return standing;
    if (!throwSpot) throwSpot = PlanThrow(s);
    return *throwSpot;
}

// The disc flies from where it is parked through the holder, so the spot sets the direction.
Vector3 MatchBot::PlanThrow(const Scene& s) {
    const Vector3 disc = s.disc.transform().position();
    const float towardsRival = s.me.HasSwitchedPositionsWithRival() ? -1.0f : 1.0f;
    Vector3 best = s.me.TargetPosition();
    float bestShare = 2.0f;
    // A lapse throws at the first spot that comes to mind.
    const int candidates = Focused() ? FocusedThrowCandidates : (Lapses() ? 1 : skill_.throwCandidates);
    for (int i = 0; i < candidates; ++i) {
        const float angle =
            random.Range(-skill_.aimSpread, skill_.aimSpread) * std::numbers::pi_v<float> / 180.0f;
        const float distance = random.Range(0.8f, 1.4f);
        const Vector3 direction{std::sin(angle), 0, towardsRival * std::cos(angle)};
        const Vector3 spot = s.field.GetClosestPoint(Team::HumanId, disc + direction * distance);
        const auto& flight = s.disc.GetFuturePositionsWithDirection(spot);
        if (flight.empty()) continue;
        const auto own = std::count_if(flight.begin(), flight.end(), [&](const DiscMovementDetails& p) {
            return s.field.IsOccupiedByTeam(p.Position, Team::HumanId);
        });
        const float share = static_cast<float>(own) / static_cast<float>(flight.size());
        if (share < bestShare) {
            bestShare = share;
            best = spot;
        }
    }
    return best;
}

bool MatchBot::ReadyToThrow(const Scene& s) const {
    if (holdTime > LongestHold) return true;
    if (!throwSpot || !s.disc.IsStopped()) return false;
    return FloorDistance(s.me.TargetPosition(), *throwSpot) < ThrowTolerance &&
           FloorDistance(s.me.transform().position(), *throwSpot) < ThrowTolerance;
}

// Moves the finger so the character's target approaches goal at no more than the run speed. A
// finger about to leave the screen is lifted and put down again at the centre, except while
// holding the disc, when lifting would throw it: then it stays at the edge.
void MatchBot::DragTowards(const Scene& s, Vector3 goal, std::vector<FingerEvent>& events) {
    Vector3 delta = goal - s.me.TargetPosition();
    delta.y = 0;
    const float step = skill_.runSpeed * FrameSeconds;
    if (delta.Magnitude() > step) delta = delta.Normalized() * step;
    if (delta.Magnitude() < 1e-4f) return;
    const Vector2 next = finger + Vector2{delta.x, delta.z} * PixelsPerUnit();
    if (!OnScreen(next)) {
        if (!s.me.CaughtDisc()) Lift(events);
        return;
    }
    finger = next;
    events.push_back({FingerEvent::Kind::Move, Finger, finger.x, finger.y});
}

} // namespace discturf
