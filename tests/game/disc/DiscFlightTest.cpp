// The disc's own motion: one step against the walls, bounces, the re-aim after a run of bounces,
// the launch when play starts, and long flights in the game's arena.
#include "DiscTestSupport.h"

#include "engine/Random.h"
#include "framework/haptics/VeskHapticManager.h"
#include "game/stadium/StadiumWallHandler.h"

#include <algorithm>
#include <cmath>

using namespace disctest;
using VeskGames::Haptic::HapticTypes;
using VeskGames::Haptic::VeskHapticManager;

namespace {

int CountHaptics(HapticTypes type) {
    const auto& requests = VeskHapticManager::Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [type](const auto& r) {
        return r.type == type && !r.defaultToRegularVibrate;
    }));
}

// A box with inner faces at x = ±2 and z = 0, 8; the sweep radius is 0.25 and a step at speed 15
// is 0.25 long.
struct StepCase {
    const char* name;
    Vector3 start;
    Vector3 direction;
    float speed;
    bool hits;
    Vector3 end;
    Vector3 directionAfter; // floor direction, unit length
    Vector3 hitPoint;
};

constexpr float L = 0.25f; // 15 / 60

const StepCase kStepCases[] = {
    {"freeStep", {0, DiscY, 4}, {0, 0, 2}, 15, false, {0, DiscY, 4 + L}, {0, 0, 1}, {}},
    {"diagonalFreeStep",
     {0, DiscY, 4},
     {3, 0, 4},
     15,
     false,
     {0.6f * L, DiscY, 4 + 0.8f * L},
     {0.6f, 0, 0.8f},
     {}},
    // 0.1 from touching the right wall head on: the step's rest, L - 0.1, is scaled by L once
    // more and measured from the start, back along -x.
    {"headOnBounce",
     {1.65f, DiscY, 4},
     {1, 0, 0},
     15,
     true,
     {1.65f - L * (L - 0.1f), DiscY, 4},
     {-1, 0, 0},
     {2, DiscY, 4}},
    // At 45° into the near wall, 0.1 short of contact along the step.
    {"slantedBounce",
     {0, DiscY, 0.25f + 0.1f * std::sqrt(0.5f)},
     {1, 0, -1},
     15,
     true,
     Vector3{0, DiscY, 0.25f + 0.1f * std::sqrt(0.5f)} +
         Vector3{1, 0, 1} * (std::sqrt(0.5f) * L * (L - 0.1f)),
     Vector3{1, 0, 1} * std::sqrt(0.5f),
     {0.1f * std::sqrt(0.5f), DiscY, 0}},
    {"zeroSpeed", {1.7f, DiscY, 4}, {1, 0, 0}, 0, false, {1.7f, DiscY, 4}, {1, 0, 0}, {}},
    {"zeroDirection", {1.7f, DiscY, 4}, {0, 0, 0}, 15, false, {1.7f, DiscY, 4}, {0, 0, 0}, {}},
    // The step is the floor part of the unit direction: a lifted direction makes a shorter step,
    // and the disc keeps its height.
    {"liftedDirection",
     {0, DiscY, 4},
     {0, 5, 1},
     15,
     false,
     {0, DiscY, 4 + L / std::sqrt(26.0f)},
     {0, 0, 1},
     {}},
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscStep : public DiscTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DiscStep, EndsWhereTheReflectedStepLeadsFromTheStart) {
    const StepCase& c = GetParam();
    Box box = AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    Vector3 direction = c.direction;
    WallHitResults hit;
    Vector3 end = disc->FindNextPosition(c.start, direction, hit, c.speed);
    EXPECT_TRUE(Near(end, c.end)) << "end";
    EXPECT_TRUE(Near(FloorDirection(direction), c.directionAfter)) << "direction";
    ASSERT_EQ(hit.IsHitting, c.hits);
    if (!c.hits) {
        EXPECT_EQ(hit.HitCollider, nullptr);
        return;
    }
    EXPECT_EQ(direction.y, 0.0f);
    EXPECT_TRUE(Near(hit.HitResult, c.hitPoint)) << "hit point";
    const WallHandler* wall = c.directionAfter.x < 0 ? box.right : box.near;
    EXPECT_EQ(hit.HitCollider, wall->gameObject().GetComponent<engine::BoxCollider>());
}

INSTANTIATE_TEST_SUITE_P(Box, DiscStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A step that begins with the disc already touching or overlapping a wall: the last step of a
// flight can end within rounding of a wall's surface, and a sweep from there meets the wall at
// distance 0. Going into the wall, the step bounces off it at once; going along it or away, the
// wall is left alone. Same box as above; the disc touches the right wall at x = 1.75.
struct StartContactCase {
    const char* name;
    Vector3 start;
    Vector3 direction;
    bool bounces;
    Vector3 directionAfter; // floor direction, unit length
};

const StartContactCase kStartContactCases[] = {
    {"touchingHeadOn", {1.75f, DiscY, 4}, {1, 0, 0}, true, {-1, 0, 0}},
    {"touchingSlanted", {1.75f, DiscY, 4}, {1, 0, 1}, true, Vector3{-1, 0, 1}.Normalized()},
    {"touchingAtAGrazingAngle",
     {1.75f, DiscY, 4},
     {0.0005f, 0, 1},
     true,
     Vector3{-0.0005f, 0, 1}.Normalized()},
    {"overlapping", {1.85f, DiscY, 4}, {1, 0, -0.5f}, true, Vector3{-1, 0, -0.5f}.Normalized()},
    {"centrePastTheFace", {2.05f, DiscY, 4}, {1, 0, 0.2f}, true, Vector3{-1, 0, 0.2f}.Normalized()},
    {"touchingNearTheFloorEdgeOfTheWall",
     {1.75f, 0, 4},
     {1, 0, 0.3f},
     true,
     Vector3{-1, 0, 0.3f}.Normalized()},
    {"touchingAndLeaving", {1.75f, DiscY, 4}, {-1, 0, 0.3f}, false, Vector3{-1, 0, 0.3f}.Normalized()},
    {"touchingAndSliding", {1.75f, DiscY, 4}, {0, 0, -1}, false, {0, 0, -1}},
};

void PrintTo(const StartContactCase& c, std::ostream* os) {
    *os << c.name;
}

class DiscStepFromAWall : public DiscTest, public ::testing::WithParamInterface<StartContactCase> {};

TEST_P(DiscStepFromAWall, GoingIntoTheWallBouncesAtOnce) {
    const StartContactCase& c = GetParam();
    Box box = AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    Vector3 direction = c.direction;
    WallHitResults hit;
    const Vector3 end = disc->FindNextPosition(c.start, direction, hit, 15);

    EXPECT_TRUE(Near(FloorDirection(direction), c.directionAfter)) << "direction";
    ASSERT_EQ(hit.IsHitting, c.bounces);
    if (c.bounces) {
        EXPECT_EQ(hit.HitCollider, box.right->gameObject().GetComponent<engine::BoxCollider>());
        // Bounced where it starts: the rest of the step, scaled by its length once more, runs
        // back from the start along the reflected direction.
        EXPECT_TRUE(Near(end, c.start + c.directionAfter * (L * L))) << "end";
    } else {
        EXPECT_TRUE(Near(end, c.start + c.directionAfter * L)) << "end";
    }
}

INSTANTIATE_TEST_SUITE_P(Box, DiscStepFromAWall, ::testing::ValuesIn(kStartContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscTest, AStepIntoACornerItTouchesTurnsOffBothWalls) {
    Box box = AddBox(-2, 2, 0, 8);
    const Vector3 start{1.75f, DiscY, 7.75f};
    MakeDisc(start);
    Vector3 direction{1, 0, 1};
    WallHitResults hit;
    const Vector3 end = disc->FindNextPosition(start, direction, hit, 15);
    EXPECT_TRUE(Near(FloorDirection(direction), Vector3{-1, 0, -1}.Normalized()));
    ASSERT_TRUE(hit.IsHitting);
    EXPECT_EQ(hit.HitCollider, box.right->gameObject().GetComponent<engine::BoxCollider>()) << "made first";
    EXPECT_LE(end.x, start.x);
    EXPECT_LE(end.z, start.z);
}

TEST_F(DiscTest, AWallTouchSetsTheFlagsShakesThatWallAndPulses) {
    Box box = AddBox(-2, 2, 0, 8);
    MakeDisc({1.65f, DiscY, 4});
    CharacterHandler* holder = MakeCharacter(human, 0, {1.9f, 0, 4}); // between the disc and the wall
    ThrowVia(holder);
    Sideline(holder);
    EXPECT_FALSE(disc->DidHitWallAfterRelease());
    const int pulsesBefore = CountHaptics(HapticTypes::LightImpact);

    rt->Step();

    EXPECT_TRUE(disc->DidHitBorder);
    EXPECT_TRUE(disc->DidHitWallAfterRelease());
    EXPECT_TRUE(Near(disc->BorderHitPoint, {2, DiscY, 4}));
    EXPECT_EQ(disc->BounceCount(), 1);
    EXPECT_EQ(box.right->ShakeCount(), 1);
    EXPECT_EQ(box.left->ShakeCount() + box.near->ShakeCount() + box.far->ShakeCount(), 0);
    EXPECT_EQ(CountHaptics(HapticTypes::LightImpact), pulsesBefore + 1);
    EXPECT_LT(disc->MovingWay().x, 0.0f);

    disc->DidHitBorder = false; // the field clears it after reading
    rt->Step();
    EXPECT_FALSE(disc->DidHitBorder) << "a free step leaves the flag alone";
    EXPECT_EQ(disc->BounceCount(), 1);
}

TEST_F(DiscTest, ACornerStepReflectsTwiceButReportsAndCountsOneWall) {
    // Inner faces x = 2 and z = 8; the disc is 0.1 (along x) and 0.11 (along z) short of touching
    // them, flying at 45°: the step meets the right wall, and its reflected rest the far wall.
    Box box = AddBox(-2, 2, 0, 8);
    const Vector3 start{1.75f - 0.1f, DiscY, 7.75f - 0.11f};
    MakeDisc(start);
    CharacterHandler* holder = MakeCharacter(human, 0, start + Vector3{0.2f, 0, 0.2f});
    ThrowVia(holder);
    Sideline(holder);
    const int pulsesBefore = CountHaptics(HapticTypes::LightImpact);

    rt->Step();

    EXPECT_TRUE(Near(FloorDirection(disc->MovingWay()), Vector3{-1, 0, -1}.Normalized()))
        << "both components turned";
    EXPECT_EQ(disc->BounceCount(), 1);
    EXPECT_TRUE(Near(disc->BorderHitPoint, {2, DiscY, start.z + 0.1f}, 1e-3f)) << "the first wall";
    EXPECT_EQ(box.right->ShakeCount(), 1);
    EXPECT_EQ(box.far->ShakeCount(), 0) << "only the first wall of a step is reported";
    EXPECT_EQ(CountHaptics(HapticTypes::LightImpact), pulsesBefore + 1);
    EXPECT_LT((DiscPosition() - start).Magnitude(), 0.01f) << "the step ends near its start";
}

struct ReAimCase {
    const char* name;
    bool directMode;
};

class DiscReAim : public DiscTest, public ::testing::WithParamInterface<ReAimCase> {};

TEST_P(DiscReAim, AfterMaxBounceWallStepsTheCountersRestartAndRegularModeTurnsToAHuman) {
    if (GetParam().directMode) UseDirectMode();
    engine::Random::InitState(7);
    AddBox(-1, 1, 0, 3); // a small box: a bounce every few steps
    MakeDisc({0.3f, DiscY, 1.2f});
    // Two human-team characters far outside the box (so neither can catch the disc).
    CharacterHandler* a = MakeCharacter(human, 0, {-20, 0, 30});
    CharacterHandler* b = MakeCharacter(human, 1, {20, 0, 30});
    MakeCharacter(ai, 2, {0, 0, -30});
    SetState(GameStates::Gameplay);
    disc->transform().SetPosition({0.3f, DiscY, 1.2f});

    for (int reAims = 0, steps = 0; reAims < 3; ++steps) {
        ASSERT_LT(steps, 2000);
        const int budget = disc->MaxBounceCount();
        const int before = disc->BounceCount();
        Vector3 reflected = disc->MovingWay();
        WallHitResults probe;
        disc->FindNextPosition(DiscPosition(), reflected, probe, disc->CurrentSpeed());
        rt->Step();
        if (!probe.IsHitting) continue;
        if (before + 1 < budget) {
            EXPECT_EQ(disc->BounceCount(), before + 1);
            continue;
        }
        ++reAims;
        EXPECT_EQ(disc->BounceCount(), 0);
        EXPECT_GE(disc->MaxBounceCount(), DiscHandler::MinBounce);
        EXPECT_LE(disc->MaxBounceCount(), DiscHandler::MaxBounce);
        if (GetParam().directMode) {
            EXPECT_TRUE(Near(disc->MovingWay(), reflected)) << "left as reflected";
            continue;
        }
        Vector3 way = disc->MovingWay();
        EXPECT_EQ(way.y, 0.0f);
        const bool toA =
            Near(FloorDirection(way), FloorDirection(a->transform().position() - DiscPosition()));
        const bool toB =
            Near(FloorDirection(way), FloorDirection(b->transform().position() - DiscPosition()));
        EXPECT_TRUE(toA || toB) << "re-aim " << reAims << " points at neither human character";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DiscReAim,
                         ::testing::Values(ReAimCase{"regular", false}, ReAimCase{"direct", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscTest, TheFirstBudgetIsSixBounces) {
    MakeDisc({0, DiscY, 1});
    EXPECT_EQ(disc->MaxBounceCount(), DiscHandler::InitialMaxBounce);
    EXPECT_EQ(disc->BounceCount(), 0);
    EXPECT_TRUE(disc->FuturePositions().empty());
}

struct LaunchCase {
    const char* name;
    bool directMode;
    float speed;
};

class DiscLaunch : public DiscTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(DiscLaunch, EnteringGameplayFliesTowardsTheHumanEndAtTheBaseSpeed) {
    if (GetParam().directMode) UseDirectMode();
    MakeDisc({0, DiscY, 6});
    rt->Steps(3);
    EXPECT_TRUE(Near(DiscPosition(), {0, DiscY, 6})) << "idle before play";

    SetState(GameStates::Gameplay);
    EXPECT_FLOAT_EQ(disc->CurrentSpeed(), GetParam().speed);
    EXPECT_TRUE(Near(disc->MovingWay(), {0, 0, -1}));
    rt->Step();
    EXPECT_TRUE(Near(DiscPosition(), {0, DiscY, 6 - GetParam().speed / 60}));
}

INSTANTIATE_TEST_SUITE_P(Modes, DiscLaunch,
                         ::testing::Values(LaunchCase{"regular", false, DiscHandler::RegularSpeed},
                                           LaunchCase{"direct", true, DiscHandler::DirectSpeed}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArenaFlightCase {
    const char* name;
    Vector3 direction;
};

class ArenaFlight : public DiscTest, public ::testing::WithParamInterface<ArenaFlightCase> {};

// In the game's arena (built by the wall handler from its templates) the disc bounces around
// without ever leaving the walls or touching their inner faces.
TEST_P(ArenaFlight, StaysInsideTheGameArena) {
    ArenaSettings settings;
    StadiumWallHandler* walls = ArenaFactory::CreateWallHandler(settings);
    walls->Init();
    MakeDisc(settings.discStartPosition);
    CharacterHandler* holder =
        MakeCharacter(human, 0, settings.discStartPosition + GetParam().direction.Normalized() * 0.5f);
    ThrowVia(holder);
    Sideline(holder);

    // Inner faces stand wallThickness inside the borders; the disc's centre keeps its radius off.
    // A step that bounces in a corner judges the second wall from the step's start, so at the
    // game's speed it may end up to about a hundredth into that wall before the next step bounces.
    const float reach = settings.wallThickness + disc->SweepRadius() - 0.02f;
    int bounces = 0;
    for (int step = 0; step < 12 * 60; ++step) {
        rt->Step();
        if (disc->DidHitBorder) ++bounces, disc->DidHitBorder = false;
        Vector3 p = DiscPosition();
        ASSERT_GE(p.x, walls->LeftBorder() + reach) << "step " << step;
        ASSERT_LE(p.x, walls->RightBorder() - reach) << "step " << step;
        ASSERT_GE(p.z, walls->BottomBorder() + reach) << "step " << step;
        ASSERT_LE(p.z, walls->TopBorder() - reach) << "step " << step;
        ASSERT_FLOAT_EQ(p.y, settings.discStartPosition.y);
    }
    EXPECT_GT(bounces, 10);
}

INSTANTIATE_TEST_SUITE_P(Directions, ArenaFlight,
                         ::testing::Values(ArenaFlightCase{"steep", {0.3f, 0, 1}},
                                           ArenaFlightCase{"shallow", {1, 0, 0.1f}},
                                           ArenaFlightCase{"diagonal", {1, 0, 1}},
                                           ArenaFlightCase{"intoACorner", {-3.2f, 0, -5.7f}},
                                           ArenaFlightCase{"alongTheAxis", {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
