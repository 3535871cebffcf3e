// The 120-step prediction rebuilt on every physics step, and the throw prediction the AI asks for.
#include "DiscTestSupport.h"

#include "engine/tween/Tween.h"

using namespace disctest;

namespace {

/// Both predictions hold the same waypoints (positions within tolerance).
::testing::AssertionResult SamePrediction(const std::vector<DiscMovementDetails>& actual,
                                          const std::vector<DiscMovementDetails>& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " waypoints, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (!Near(actual[i].Position, expected[i].Position, 1e-3f))
            return ::testing::AssertionFailure()
                   << "waypoint " << i << ": "
                   << Near(actual[i].Position, expected[i].Position, 1e-3f).message();
        if (actual[i].BounceCount != expected[i].BounceCount)
            return ::testing::AssertionFailure()
                   << "waypoint " << i << " bounce count " << actual[i].BounceCount << ", expected "
                   << expected[i].BounceCount;
        if (actual[i].SecondsToReach != expected[i].SecondsToReach)
            return ::testing::AssertionFailure() << "waypoint " << i << " time " << actual[i].SecondsToReach;
    }
    return ::testing::AssertionSuccess();
}

void ExpectTimesAreStepsOfASixtieth(const std::vector<DiscMovementDetails>& prediction) {
    ASSERT_EQ(prediction.size(), static_cast<std::size_t>(DiscHandler::PredictionSteps));
    for (std::size_t i = 0; i < prediction.size(); ++i)
        EXPECT_FLOAT_EQ(prediction[i].SecondsToReach, static_cast<float>(i + 1) / 60.0f);
}

// Throughout a flight with bounces, a catch and its slow-down, every step's prediction starts at
// the disc's new position in the direction it had before that step (before any reflection) and
// runs at throw speed; so it is the throw prediction from there along that direction.
TEST_F(DiscTest, InFlightThePredictionStartsFromTheNewPositionAlongThePreStepDirection) {
    AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    CharacterHandler* thrower = MakeCharacter(human, 0, {1, 0, 5}, 1.3f);
    ThrowVia(thrower);
    Sideline(thrower);
    const float throwSpeed = DiscHandler::RegularSpeed * 1.3f;
    ASSERT_FLOAT_EQ(disc->ThrowSpeed(), throwSpeed);

    int bouncingSteps = 0;
    int predictedBounces = 0;
    for (int step = 0; step < 120; ++step) {
        if (step == 80) disc->CaughtByPlayer(MakeCharacter(ai, 1, {-10, 0, -10}, 1.3f)); // slows down
        const Vector3 before = disc->MovingWay();
        rt->Step();
        if (disc->DidHitBorder) ++bouncingSteps, disc->DidHitBorder = false;
        predictedBounces = std::max(predictedBounces, disc->FuturePositions().back().BounceCount);
        if (disc->IsStopped()) break;
        ASSERT_TRUE(SamePrediction(disc->FuturePositions(),
                                   disc->GetFuturePositionsWithDirection(DiscPosition() + before)))
            << "step " << step;
    }
    EXPECT_GT(bouncingSteps, 3) << "the flight should include bounces";
    EXPECT_GT(predictedBounces, 3);
    EXPECT_LT(disc->CurrentSpeed(), throwSpeed) << "the catch slowed the disc";
    ExpectTimesAreStepsOfASixtieth(disc->FuturePositions());
}

/// The prediction as its definition reads: 120 steps of FindNextPosition at throw speed.
std::vector<DiscMovementDetails> StepByStep(const DiscHandler& disc, Vector3 position, Vector3 direction) {
    std::vector<DiscMovementDetails> waypoints;
    int bounces = 0;
    for (int i = 1; i <= DiscHandler::PredictionSteps; ++i) {
        WallHitResults hit;
        position = disc.FindNextPosition(position, direction, hit, disc.ThrowSpeed());
        bounces += hit.IsHitting ? 1 : 0;
        waypoints.push_back({position, bounces, static_cast<float>(i) / 60.0f});
    }
    return waypoints;
}

::testing::AssertionResult Identical(const std::vector<DiscMovementDetails>& actual,
                                     const std::vector<DiscMovementDetails>& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " waypoints, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Vector3 a = actual[i].Position, e = expected[i].Position;
        if (a.x != e.x || a.y != e.y || a.z != e.z || actual[i].BounceCount != expected[i].BounceCount ||
            actual[i].SecondsToReach != expected[i].SecondsToReach)
            return ::testing::AssertionFailure() << "waypoint " << i << " is " << a << ", expected " << e;
    }
    return ::testing::AssertionSuccess();
}

// The prediction is worked out only as far as it is read, from what the disc and the walls were
// at its physics step: read at once, a few steps apart, in part, or after a wall moved, it is the
// literal prediction of that step to the bit, through a flight with bounces and a parked spell.
TEST_F(DiscTest, APredictionReadLateSparselyOrInPartIsTheOneOfItsPhysicsStep) {
    Box box = AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    CharacterHandler* thrower = MakeCharacter(human, 0, {1, 0, 5}, 1.3f);
    ThrowVia(thrower);
    Sideline(thrower);
    const Vector3 farWall = box.far->transform().position();
    int bounces = 0;
    for (int step = 0; step < 150; ++step) {
        if (step == 100) CatchAndPark(MakeCharacter(ai, 1, {0.5f, 0, 3}));
        const Vector3 way = disc->MovingWay();
        rt->Step();
        const auto expected = StepByStep(
            *disc, DiscPosition(),
            disc->IsStopped() ? disc->CurrentPlayer()->transform().position() - DiscPosition() : way);
        bounces = std::max(bounces, expected.back().BounceCount);
        box.far->transform().SetPosition(farWall + Vector3{0, 0, step % 5 == 0 ? -1.0f : 0.0f});
        if (step % 3 == 1) continue; // unread
        if (step % 3 == 2) {
            const auto& firstTwo = disc->FuturePositions(2);
            ASSERT_GE(firstTwo.size(), 2u);
            ASSERT_TRUE(
                Identical({firstTwo.begin(), firstTwo.begin() + 2}, {expected.begin(), expected.begin() + 2}))
                << "step " << step;
        }
        ASSERT_TRUE(Identical(disc->FuturePositions(), expected)) << "step " << step;
    }
    EXPECT_GT(bounces, 3) << "the flight should include bounces";
    EXPECT_TRUE(disc->IsStopped()) << "the last steps were parked";
}

TEST_F(DiscTest, AParkedDiscPredictsTowardsItsHolderAndFollowsItStepByStep) {
    AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    CharacterHandler* holder = MakeCharacter(human, 0, {0, 0, 3}, 1.2f);
    CatchAndPark(holder);
    const Vector3 parked = DiscPosition();
    ASSERT_TRUE(Near(parked, {0, DiscY, 2})) << "one unit behind the holder, towards its own end";

    for (Vector3 stand : {Vector3{0, DiscY, 3}, Vector3{0.8f, DiscY, 2.6f}, Vector3{-1.5f, DiscY, 2.2f}}) {
        holder->transform().SetPosition(stand);
        rt->Step();
        EXPECT_TRUE(Near(DiscPosition(), parked)) << "a parked disc does not move";
        const auto& prediction = disc->FuturePositions();
        ASSERT_EQ(prediction.size(), static_cast<std::size_t>(DiscHandler::PredictionSteps));
        const Vector3 firstStep = FloorDirection(stand - parked) * (DiscHandler::RegularSpeed * 1.2f / 60.0f);
        EXPECT_TRUE(Near(prediction[0].Position, parked + firstStep)) << "holder at " << stand;
        EXPECT_TRUE(SamePrediction(prediction, disc->GetFuturePositionsWithDirection(stand)));
    }
}

struct RestingCase {
    const char* name;
    bool afterLevelEnd;
};

class RestingDisc : public DiscTest, public ::testing::WithParamInterface<RestingCase> {};

// A disc at rest (idle before play, or halted at level end) keeps predicting every step: along
// its flight direction at throw speed, so an idle disc with no direction predicts its own place.
TEST_P(RestingDisc, KeepsPredictingAtThrowSpeed) {
    AddBox(-5, 5, 0, 20); // it comes to rest far from the walls
    MakeDisc({0, DiscY, 4});
    if (GetParam().afterLevelEnd) {
        SetState(GameStates::Gameplay);
        SetState(GameStates::GameOver);
        rt->Steps(90); // speed tweened to 0 over 1 s
        ASSERT_EQ(disc->CurrentSpeed(), 0.0f);
    } else {
        rt->Step();
    }
    const Vector3 resting = DiscPosition();
    rt->Step();
    EXPECT_TRUE(Near(DiscPosition(), resting));
    const auto& prediction = disc->FuturePositions();
    ExpectTimesAreStepsOfASixtieth(prediction);
    const Vector3 perStep = FloorDirection(disc->MovingWay()) * (DiscHandler::RegularSpeed / 60.0f);
    EXPECT_TRUE(Near(prediction[0].Position, resting + perStep));
    if (!GetParam().afterLevelEnd) {
        for (const DiscMovementDetails& waypoint : prediction)
            EXPECT_TRUE(Near(waypoint.Position, resting));
    }
}

INSTANTIATE_TEST_SUITE_P(States, RestingDisc,
                         ::testing::Values(RestingCase{"idleBeforePlay", false},
                                           RestingCase{"haltedAtLevelEnd", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscTest, AThrowPredictionChangesNothing) {
    Box box = AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    SetState(GameStates::Gameplay);
    rt->Steps(5);
    const Vector3 position = DiscPosition();
    const Vector3 way = disc->MovingWay();
    const auto prediction = disc->FuturePositions();
    const int bounces = disc->BounceCount();
    const int shakes =
        box.left->ShakeCount() + box.right->ShakeCount() + box.near->ShakeCount() + box.far->ShakeCount();

    // Aimed at the right wall, close by: the predicted throw bounces at once and several times.
    const auto aimed = disc->GetFuturePositionsWithDirection(position + Vector3{1, 0, 0.05f});

    ExpectTimesAreStepsOfASixtieth(aimed);
    EXPECT_EQ(aimed.front().BounceCount, 0);
    EXPECT_GE(aimed.back().BounceCount, 3);
    EXPECT_GT(aimed[10].Position.x, position.x) << "heads for the right wall first";
    EXPECT_TRUE(Near(DiscPosition(), position));
    EXPECT_TRUE(Near(disc->MovingWay(), way));
    EXPECT_TRUE(SamePrediction(disc->FuturePositions(), prediction));
    EXPECT_EQ(disc->BounceCount(), bounces);
    EXPECT_FALSE(disc->DidHitBorder);
    EXPECT_EQ(box.left->ShakeCount() + box.right->ShakeCount() + box.near->ShakeCount() +
                  box.far->ShakeCount(),
              shakes);
}

// The throw prediction answers from storage kept for the next one: a copy kept by its caller is
// untouched by later predictions, the next prediction is whole (not mixed with the last), and the
// disc's own prediction is a separate one.
TEST_F(DiscTest, ThrowPredictionsShareStorageWithoutMixingUpTheirAnswers) {
    AddBox(-2, 2, 0, 8);
    MakeDisc({0, DiscY, 4});
    SetState(GameStates::Gameplay);
    rt->Steps(5);
    const Vector3 position = DiscPosition();
    const auto own = disc->FuturePositions();
    const Vector3 right = position + Vector3{1, 0, 0.05f}, far = position + Vector3{0.1f, 0, 1};

    const std::vector<DiscMovementDetails> towardsRight = disc->GetFuturePositionsWithDirection(right);
    const std::vector<DiscMovementDetails> towardsFar = disc->GetFuturePositionsWithDirection(far);
    ASSERT_EQ(towardsRight.size(), static_cast<std::size_t>(DiscHandler::PredictionSteps));
    ASSERT_EQ(towardsFar.size(), towardsRight.size());
    EXPECT_FALSE(SamePrediction(towardsFar, towardsRight)) << "two aims, two flights";
    EXPECT_TRUE(SamePrediction(disc->GetFuturePositionsWithDirection(right), towardsRight))
        << "asked again, the first aim gives the same flight";
    EXPECT_TRUE(SamePrediction(disc->GetFuturePositionsWithDirection(far), towardsFar));
    EXPECT_TRUE(SamePrediction(disc->FuturePositions(), own));
}

} // namespace
