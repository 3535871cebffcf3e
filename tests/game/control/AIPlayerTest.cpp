/*
 * Runs one AIPlayer inside a small match and checks how it chases, holds, throws, moves over its
 * own ground and shapes its paths. A typical test places the characters, sets the disc flying or
 * puts it in someone's hands, runs frames until the controller is busy with a plan, and then
 * compares that plan with the disc's prediction and the field's ownership. Tests that want the
 * controller to act by itself set playAI before running frames; others call its methods directly.
 * A state change resets the controller on the next frame, so a test that sets a state by hand runs
 * one frame before giving it a path. Where choices are random, tests repeat over fixed seeds and
 * check ranges.
 */
#include "game/control/ControlRig.h"

#include "framework/utils/VeskExtensionMethods.h"
#include "game/stadium/Team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using controltest::ControlRig;
using controltest::RigOptions;
using engine::Vector3;
using Verdict = AIPlayer::ChaseVerdict;

namespace {

constexpr int AITeam = Team::AIId;

// Position and target are set together, so the character is not left with an old target somewhere
// else.
void Place(CharacterHandler& character, Vector3 pos) {
    character.transform().SetPosition(pos);
    character.SetTargetPosition(pos);
}

// Entering HoldingDisc counts as a catch even when no disc is involved, so calling the handler
// directly tires the controller without playing out the catches.
void Catches(AIPlayer& ai, int count) {
    for (int i = 0; i < count; ++i)
        ai.OnStateEnter(CharacterState::HoldingDisc);
}

/// Frames until done() holds (or maxFrames ran); true when it holds.
template <class Pred> bool FramesUntil(ControlRig& rig, Pred done, int maxFrames) {
    // The condition is tested before each frame, so nothing runs if it already holds. It is asked
    // once more at the end, which lets a condition met by the very last frame count.
    for (int i = 0; i < maxFrames && !done(); ++i)
        rig.Frame();
    return done();
}

/// Frames until the AI has a plan (or maxFrames ran); true when it has one.
bool UntilPlanned(ControlRig& rig, int maxFrames = 120) {
    return FramesUntil(
        rig, [&] { return rig.aiPlayer.IsBusy(); }, maxFrames);
}

/// The run speed of the current plan measured on the path before smoothing, which is how the
/// chase times its runs: the search from the plan's start to its end cell gives that path again.
float PlannedSpeed(ControlRig& rig) {
    // RandomSpeed is the share of the path covered per second, so multiplying by the length gives
    // units per second: a path of 6 units at 0.5 means a speed of 3. Call this before any ground
    // on the way changes hands, or the search may return a different path from the one the plan
    // was timed on.
    const AIPlayer& ai = rig.aiPlayer;
    auto path = rig.field->FindPath(ai.InitialPosition(), ai.MovementPositions().back(), AITeam);
    return AIPlayer::CalculateTotalDistance(path) * ai.RandomSpeed();
}

/// Entries of the current prediction over the AI's ground, in order, at most the first limit.
std::vector<DiscMovementDetails> OwnPrediction(ControlRig& rig, std::size_t limit = 30) {
    // The limit counts the entries that are kept, not the ones looked at, so a long stretch over
    // the human's ground at the start of the flight does not use it up.
    std::vector<DiscMovementDetails> out;
    for (const auto& e : rig.disc->FuturePositions())
        if (out.size() < limit && rig.field->IsOccupiedByTeam(e.Position, AITeam)) out.push_back(e);
    return out;
}

std::vector<DiscMovementDetails> EntriesInCell(const std::vector<DiscMovementDetails>& entries,
                                               GameField& field, Vector3 point) {
    // Points are matched by grid cell, because a run ends at a cell's point while the predicted
    // positions fall anywhere inside the cell.
    std::vector<DiscMovementDetails> out;
    for (const auto& e : entries)
        if (field.WorldToGrid(e.Position) == field.WorldToGrid(point)) out.push_back(e);
    return out;
}

void ExpectNearPoint(Vector3 actual, Vector3 expected) {
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

float FloorAngleDegrees(Vector3 a, Vector3 b) {
    // Heights are dropped first, so the disc floating half a unit above the floor does not change
    // the angle.
    return Vector3::Angle({a.x, 0, a.z}, {b.x, 0, b.z});
}

} // namespace

// --- Strength ---

TEST(AIPlayerStrength, SpeedLimitsAndReactionFollowDifficultyAndCatches) {
    struct Case {
        bool tutorial;
        float difficulty;
        int catches;
        float minSpeed, maxSpeed, slowBound, reflect;
    };
    // Outside the tutorial the top speed is 4.25 + difficulty - 0.1 x catches and the reaction
    // time 0.15 x (1 - (difficulty - 0.05 x catches)). Difficulty 0.5 with 3 catches gives 4.45
    // and 0.15 x 0.65 = 0.0975. Both level off: 30 and 40 catches give the same 2.25 and 0.3. In
    // the tutorial row the speeds are 0.4 to 0.8 despite ten catches, while the reaction time
    // still follows the formula.
    const Case cases[] = {
        {false, 0.0f, 0, 2.0f, 4.25f, 3.0f, 0.15f},   {false, 1.0f, 0, 2.0f, 5.25f, 3.0f, 0.0f},
        {false, 0.0f, 10, 2.0f, 3.25f, 3.0f, 0.225f}, {false, 0.0f, 30, 2.0f, 2.25f, 3.0f, 0.3f},
        {false, 0.5f, 3, 2.0f, 4.45f, 3.0f, 0.0975f}, {false, 0.0f, 40, 2.0f, 2.25f, 3.0f, 0.3f},
        {true, 0.4f, 10, 0.4f, 0.8f, 0.6f, 0.165f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tutorial " << c.tutorial << " d " << c.difficulty << " c " << c.catches);
        ControlRig rig(RigOptions{.tutorialFinished = !c.tutorial, .difficulty = c.difficulty});
        Catches(rig.aiPlayer, c.catches);
        EXPECT_EQ(rig.aiPlayer.CatchCount(), c.catches);
        EXPECT_FLOAT_EQ(rig.aiPlayer.speedLimitMin(), c.minSpeed);
        EXPECT_NEAR(rig.aiPlayer.speedLimitMax(), c.maxSpeed, 1e-5f);
        EXPECT_FLOAT_EQ(rig.aiPlayer.slowSpeedLimit(), c.slowBound);
        EXPECT_NEAR(rig.aiPlayer.reflectTime(), c.reflect, 1e-6f);
    }
}

TEST(AIPlayerStrength, BothSpeedComparisonsAreStrict) {
    struct Case {
        float required;
        Verdict verdict;
    };
    const float limit = 4.0f;
    // With a limit of 4 a point is accepted below 4 and late between 4 and 12, three times the
    // limit. The two borders belong to neither: exactly 4 and exactly 12 are both rejected.
    for (Case c : {Case{0.0f, Verdict::Accept}, Case{3.999f, Verdict::Accept}, Case{4.0f, Verdict::Reject},
                   Case{4.001f, Verdict::Late}, Case{11.999f, Verdict::Late}, Case{12.0f, Verdict::Reject},
                   Case{30.0f, Verdict::Reject}}) {
        SCOPED_TRACE(c.required);
        EXPECT_EQ(AIPlayer::JudgeRequiredSpeed(c.required, limit), c.verdict);
    }
}

TEST(AIPlayerStrength, RunSpeedIsNeverBelowTheNeedNorAboveTheLimit) {
    struct Case {
        bool tutorial;
        float required, low, high;
    };
    // Two ranges are possible. A need below the minimum draws between the minimum and the slow
    // bound; any other need draws between the need itself and the top speed. A need of 1.0
    // therefore gives 2 to 3, while 2.0 gives 2 to 4.25.
    const Case cases[] = {
        {false, 1.0f, 2.0f, 3.0f},  // relaxed: the minimum is fast enough
        {false, 2.0f, 2.0f, 4.25f}, // exactly the minimum is no longer relaxed
        {false, 3.5f, 3.5f, 4.25f}, {true, 0.1f, 0.4f, 0.6f}, {true, 0.5f, 0.5f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " need " << c.required);
        ControlRig rig(RigOptions{.tutorialFinished = !c.tutorial, .difficulty = 0.0f});
        float lowest = 100, highest = 0;
        // With 300 draws it is practically certain that an even spread comes within a tenth of
        // both ends. For the range 2 to 3 the lowest draw must be under 2.1 and the highest over
        // 2.9.
        for (int i = 0; i < 300; ++i) {
            const float speed = rig.aiPlayer.ChooseRunSpeed(c.required);
            lowest = std::min(lowest, speed);
            highest = std::max(highest, speed);
        }
        EXPECT_GE(lowest, c.low);
        EXPECT_LE(highest, c.high);
        EXPECT_LT(lowest, c.low + 0.1f * (c.high - c.low)) << "the whole range is used";
        EXPECT_GT(highest, c.high - 0.1f * (c.high - c.low));
    }
}

// --- Chase ---

struct ChaseCase {
    const char* name;
    float difficulty;
    int catches;
    Vector3 aiAt;
    // The throw is given by its starting point and a second point that sets its direction.
    Vector3 throwFrom, throwThrough;
    // InTime means the AI can be at a predicted point before the disc has passed, Late that it
    // runs there at full speed although it will miss it. Fallback takes an early predicted point
    // when none is worth judging, and Wander applies when the flight never crosses the AI's
    // ground.
    enum Outcome { InTime, Late, Fallback, Wander } outcome;
};

class AIChaseTest : public testing::TestWithParam<ChaseCase> {};

TEST_P(AIChaseTest, PicksAPredictedPointItCanReachOrFallsBack) {
    const ChaseCase& c = GetParam();
    // Which predicted points are tried is random, so the expected outcome has to hold for each of
    // the four seeds.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        ControlRig rig(RigOptions{.difficulty = c.difficulty, .seed = seed});
        // The tiredness must be in place before the plan is made: 30 catches at difficulty 0 bring
        // the top speed down to 2.25, which is what puts the disc out of reach in the late and
        // fallback cases.
        Catches(rig.aiPlayer, c.catches);
        rig.playAI = true;
        Place(*rig.ai, c.aiAt);
        rig.Throw(c.throwFrom, c.throwThrough);
        ASSERT_TRUE(UntilPlanned(rig));
        AIPlayer& ai = rig.aiPlayer;
        const auto own = OwnPrediction(rig);
        const Vector3 goal = ai.MovementPositions().back();
        const float speed = PlannedSpeed(rig);
        // Only a run that arrives in time counts as heading to the disc; late and fallback runs
        // also go to predicted points but do not set this.
        EXPECT_EQ(ai.IsHeadingToDisc(), c.outcome == ChaseCase::InTime);
        EXPECT_TRUE(rig.field->IsOccupiedByTeam(goal, AITeam));
        switch (c.outcome) {
        case ChaseCase::InTime: {
            const auto meeting = EntriesInCell(own, *rig.field, goal);
            ASSERT_FALSE(meeting.empty()) << "the goal is a predicted point over own ground";
            // Undoes the multiplication in PlannedSpeed to get the length of the unsmoothed path
            // back.
            const float pathLength = speed / ai.RandomSpeed();
            // The disc can be predicted several times inside the goal's cell, and meeting any one
            // of those entries is enough, so the smallest need counts. With a path of 3 units and
            // entries at 1.0 s and 1.2 s the needs are 3.0 and 2.5, and a run at 2.8 is in time
            // for the second.
            float need = 1e9f;
            for (const auto& e : meeting)
                need = std::min(need, pathLength / e.SecondsToReach);
            EXPECT_LE(need, speed * 1.0001f) << "arrives in time";
            EXPECT_LT(speed, ai.speedLimitMax() * 1.0001f);
            break;
        }
        case ChaseCase::Late:
            EXPECT_FALSE(EntriesInCell(own, *rig.field, goal).empty());
            EXPECT_NEAR(speed, ai.speedLimitMax(), 1e-3f) << "full speed";
            break;
        case ChaseCase::Fallback:
            // The cut at ten is limited to the list's size, so a prediction with fewer entries
            // over own ground does not read past its end.
            EXPECT_FALSE(EntriesInCell({own.begin(), own.begin() + std::min<std::size_t>(10, own.size())},
                                       *rig.field, goal)
                             .empty())
                << "one of the first ten";
            EXPECT_GE(speed, ai.speedLimitMin() * 0.999f);
            EXPECT_LE(speed, ai.speedLimitMax() * 1.001f);
            break;
        case ChaseCase::Wander: {
            EXPECT_TRUE(own.empty());
            // A wandering run has no meeting time to keep and its speed is measured along the
            // smoothed curve, so PlannedSpeed, which uses the unsmoothed path, would not fit here.
            const float smoothedSpeed =
                AIPlayer::CalculateTotalDistance(ai.MovementPositions()) * ai.RandomSpeed();
            EXPECT_GE(smoothedSpeed, ai.speedLimitMin() * 0.999f);
            EXPECT_LE(smoothedSpeed, ai.speedLimitMax() * 1.001f);
            break;
        }
        }
    }
}

// The last argument turns the case name into part of the test name, so the names must be unique
// and hold only characters that GoogleTest accepts there, which excludes spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(
    AI, AIChaseTest,
    testing::Values(
        // Straight up the middle: the disc passes close by.
        ChaseCase{"inTime", 0.5f, 0, {0.5f, 0, 9.0f}, {0, 0.5f, 2}, {0, 0, 3}, ChaseCase::InTime},
        // Up the right side, the AI a little to the left at its slowest: no point is in time, and
        // most later points need less than three times full speed, so the random picks find one.
        ChaseCase{"late", 0.0f, 30, {1.5f, 0, 10.0f}, {2.8f, 0.5f, 2}, {2.8f, 0, 3}, ChaseCase::Late},
        // Up the right side, the AI far in the left corner: nothing is within three times full speed.
        ChaseCase{
            "fallback", 0.0f, 30, {-2.8f, 0, 10.5f}, {2.8f, 0.5f, 2}, {2.8f, 0, 3}, ChaseCase::Fallback},
        // Across the human's end: the flight never reaches the AI's ground.
        ChaseCase{"wander", 0.5f, 0, {0, 0, 9.0f}, {-2.5f, 0.5f, 1.5f}, {2.5f, 0, 1.5f}, ChaseCase::Wander}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Arrival ---

TEST(AIPlayerArrival, WhatEachStateDoesWhenTheMoveEnds) {
    struct Case {
        CharacterState state;
        float waitLow, waitHigh; // the next reaction wait beyond the reaction time
    };
    for (Case c :
         {Case{CharacterState::Idle, 1.0f, 3.0f}, Case{CharacterState::ReleasedDisc, 0.3f, 4.0f},
          Case{CharacterState::SearchingDisc, 0.0f, 0.0f}, Case{CharacterState::HoldingDisc, 0.0f, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            ControlRig rig(RigOptions{.seed = seed});
            const Vector3 start{0, 0, 9};
            Place(*rig.ai, start);
            // Holding needs a disc really in the character's hands, so it is set up through the
            // rig. The other states can simply be assigned.
            if (c.state == CharacterState::HoldingDisc)
                rig.HoldDisc(*rig.ai, {0, 0.5f, 10});
            else
                rig.ai->CurrentState = c.state;
            rig.playAI = true;
            rig.Frame(); // the state change resets the controller
            AIPlayer& ai = rig.aiPlayer;
            const Vector3 end = start + Vector3{1, 0, 0.5f};
            // This has to come after the frame above, since the reset would throw the path away.
            // The move of about 1.1 units takes 0.2 s and so ends well within the 200 frames
            // allowed.
            ai.SetTargetWithPath({start, end}, 0.2f);
            ASSERT_TRUE(FramesUntil(
                rig, [&] { return !ai.IsBusy(); }, 200));
            // The controller's wait includes its reaction time; taking that off leaves the part
            // that depends on the state.
            const float wait = ai.WaitTimeForAction() - ai.reflectTime();
            EXPECT_GE(wait, c.waitLow - 1e-6f);
            EXPECT_LE(wait, c.waitHigh + 1e-6f);
            EXPECT_FLOAT_EQ(ai.MoveTime(), 0.0f);
            // The character stands one frame short of the end when the move completes.
            EXPECT_LT(Vector3::Distance(ai.InitialPosition(), end), 0.15f) << "the next move starts there";
            EXPECT_TRUE(rig.disc->IsCaught() || c.state != CharacterState::HoldingDisc) << "no throw yet";
        }
    }
}

TEST(AIPlayerArrival, HeadingToTheDiscItWaitsAtTheMeetingPoint) {
    ControlRig rig;
    rig.playAI = true;
    Place(*rig.ai, {0.5f, 0, 9});
    rig.Throw({0, 0.5f, 2}, {0, 0, 3});
    ASSERT_TRUE(UntilPlanned(rig));
    AIPlayer& ai = rig.aiPlayer;
    ASSERT_TRUE(ai.IsHeadingToDisc());
    const Vector3 meeting = ai.MovementPositions().back();
    const float pathLength = AIPlayer::CalculateTotalDistance(ai.MovementPositions());
    // MoveTime is progress along the path, with 1 at its end. For other moves reaching it ends the
    // plan, but a run for the disc stays busy, which the 30 extra frames confirm.
    ASSERT_TRUE(FramesUntil(
        rig, [&] { return ai.MoveTime() >= 1.0f; }, 300));
    rig.Frames(30);
    EXPECT_TRUE(ai.IsBusy());
    EXPECT_TRUE(ai.IsHeadingToDisc());
    // Eased curves read just past the end fall a little short of it.
    EXPECT_LT(Vector3::Distance(rig.ai->transform().position(), meeting), 0.1f * pathLength + 0.02f);

    rig.aiPlayer.OnAreaChange();
    EXPECT_TRUE(ai.IsBusy()) << "an area change leaves a run for the disc alone";
}

// --- Holding and throwing ---

TEST(AIPlayerThrow, OneMoveToTheThrowSpotThenTheThrow) {
    ControlRig rig(RigOptions{.difficulty = 0.3f});
    rig.playAI = true;
    Place(*rig.ai, {0, 0, 9});
    rig.HoldDisc(*rig.ai, {0, 0.5f, 10});
    // A plan is counted when the controller turns from idle to busy between two frames. The spot
    // is read at that moment, because the path may be gone once the disc has left.
    int plans = 0;
    bool wasBusy = false;
    Vector3 spot;
    for (int frame = 0; frame < 600 && rig.disc->IsCaught(); ++frame) {
        rig.Frame();
        if (rig.aiPlayer.IsBusy() && !wasBusy) {
            ++plans;
            spot = rig.aiPlayer.MovementPositions().back();
        }
        wasBusy = rig.aiPlayer.IsBusy();
    }
    ASSERT_FALSE(rig.disc->IsCaught()) << "the AI throws";
    EXPECT_EQ(plans, 1);
    EXPECT_EQ(rig.aiPlayer.CatchCount(), 1);
    EXPECT_EQ(rig.aiPlayer.FakeCount(), -1);
    EXPECT_LT(Vector3::Distance(rig.ai->transform().position(), spot), 0.05f) << "thrown on arrival";
    EXPECT_TRUE(rig.field->IsOccupiedByTeam(spot, AITeam));
}

TEST(AIPlayerThrow, AimAngleWidensPastTheTutorialLevels) {
    struct Case {
        int levelsWon;
        float low, high; // degrees
    };
    // The settings' tutorial level limit is 3.
    for (Case c : {Case{0, 0, 4}, Case{2, 0, 10}, Case{3, 20, 50}, Case{9, 20, 50}}) {
        SCOPED_TRACE(c.levelsWon);
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            // A new rig for each seed keeps the draws independent; distance and angle are checked
            // per draw and not as an average.
            ControlRig rig(RigOptions{.levelsWon = c.levelsWon, .seed = seed});
            Place(*rig.ai, {0, 0, 9});
            rig.HoldDisc(*rig.ai, {0, 0.5f, 10.5f});
            rig.Frame();
            const Vector3 disc = rig.disc->transform().position();
            const Vector3 spot = rig.aiPlayer.CalculateThrowPosition();
            const float distance = Vector3::Distance({disc.x, 0, disc.z}, {spot.x, 0, spot.z});
            EXPECT_TRUE(rig.field->IsOccupiedByTeam(spot, AITeam));
            // Straight at the human lands on the AI's own ground at once, so the spot is a first
            // draw, kept where it was drawn.
            EXPECT_GE(distance, 1.0f - 1e-4f);
            EXPECT_LE(distance, 3.0f + 1e-4f);
            // The angle is taken at the disc, between the lines to the human and to the chosen
            // spot, because a throw goes from the disc's place through the spot where the thrower
            // stands.
            const float angle = FloorAngleDegrees(rig.human->transform().position() - disc, spot - disc);
            EXPECT_GE(angle, c.low - 0.01f);
            EXPECT_LE(angle, c.high + 0.01f);
        }
    }
}

TEST(AIPlayerThrow, PrefersSpotsWhoseFlightCrossesMostlyForeignGround) {
    // Late in a match the AI owns everything from z = 3 up; from this corner only about one
    // first draw in five sends the disc mostly over the human's ground.
    auto share = [](ControlRig& rig, Vector3 spot) {
        // Asks for the flight that would follow from throwing at this spot, without throwing, and
        // returns the part of it over the AI's own ground. 30 of 120 entries would give 0.25.
        const auto flight = rig.disc->GetFuturePositionsWithDirection(spot);
        int own = 0;
        for (const auto& e : flight)
            own += rig.field->IsOccupiedByTeam(e.Position, AITeam);
        return static_cast<float>(own) / static_cast<float>(flight.size());
    };
    // Counts the matches in which less than half of the flight lies over own ground. A single draw
    // proves nothing, so the check is on the total over the 40 seeds.
    int good = 0;
    const int seeds = 40;
    for (int seed = 1; seed <= seeds; ++seed) {
        ControlRig rig(RigOptions{.seed = static_cast<std::uint64_t>(seed)});
        for (int y = 15; y < rig.field->GridHeight(); ++y)
            for (int x = 0; x < rig.field->GridWidth(); ++x)
                rig.field->GetCell({x, y})->Occupation = AITeam;
        rig.human->transform().SetPosition({0, 0, 1});
        Place(*rig.ai, {-2.5f, 0, 4});
        rig.HoldDisc(*rig.ai, {-2.5f, 0.5f, 5});
        good += share(rig, rig.aiPlayer.CalculateThrowPosition()) < 0.5f;
    }
    // Taking the first drawn spot would do well in about 8 of the 40 matches; keeping the first
    // good one of four draws does in about 25.
    EXPECT_GE(good, 17);
}

// --- Tutorial ---

TEST(AIPlayerTutorial, OnlyChasesAfterTheHumanThrowsAndNeverThrows) {
    ControlRig rig(RigOptions{.tutorialFinished = false});
    rig.playAI = true;
    const Vector3 home = rig.ai->transform().position();
    // The three phases share one match. First the human holds the disc, then the AI does, and in
    // both the AI has to stay exactly where it began, so home remains valid for placing the disc
    // beside it.
    rig.HoldDisc(*rig.human, {0, 0.5f, 1});
    rig.Frames(180);
    EXPECT_FALSE(rig.aiPlayer.IsBusy()) << "no plan while the human holds the disc";
    EXPECT_EQ(rig.ai->transform().position(), home);

    rig.HoldDisc(*rig.ai, home + Vector3{0, 0.5f, 1});
    rig.Frames(600);
    EXPECT_TRUE(rig.disc->IsCaught()) << "the tutorial AI never throws";
    EXPECT_EQ(rig.ai->transform().position(), home);

    for (int throwNo = 0; throwNo < 4; ++throwNo) {
        SCOPED_TRACE(throwNo);
        // The four throws start at x = -1.2, -0.4, 0.4 and 1.2 and fly in slightly different
        // directions, so the slow tutorial speed is checked on paths of different lengths.
        rig.Throw({0.8f * throwNo - 1.2f, 0.5f, 2}, {0.6f * throwNo - 1.0f, 0, 3});
        ASSERT_TRUE(UntilPlanned(rig));
        const float speed = PlannedSpeed(rig);
        EXPECT_GE(speed, 0.4f * 0.999f);
        EXPECT_LE(speed, 0.8f * 1.001f);
    }
}

// --- Re-planning ---

TEST(AIPlayerReplan, AnAimSwingBeyondTwentyDegreesDropsTheMove) {
    struct Case {
        float swingDegrees;
        bool drops;
    };
    // 19 and 25 degrees lie on either side of the limit, and -40 shows that a swing to the other
    // side counts just the same.
    for (Case c : {Case{10, false}, Case{19, false}, Case{25, true}, Case{-40, true}}) {
        SCOPED_TRACE(c.swingDegrees);
        ControlRig rig;
        rig.playAI = true;
        const Vector3 disc{0, 0.5f, 1.0f};
        Place(*rig.human, {0, 0, 2.5f});
        rig.HoldDisc(*rig.human, disc);
        // A plan must exist before the human moves, otherwise there would be no move to drop and
        // the check would pass for the wrong reason.
        ASSERT_TRUE(UntilPlanned(rig));
        // The human walks round the parked disc: the aim turns about the disc.
        const engine::Vector2 aim = VeskGames::VeskExtensionMethods::Rotate({0, 1.5f}, c.swingDegrees);
        // The human stays 1.5 units from the disc, so only the direction of the aim changes. The
        // position is set in one go, and the controller has a single frame to notice it.
        rig.human->transform().SetPosition({disc.x + aim.x, 0, disc.z + aim.y});
        rig.Frame();
        AIPlayer& ai = rig.aiPlayer;
        EXPECT_EQ(!ai.IsBusy(), c.drops);
        if (c.drops) {
            EXPECT_NEAR(ai.WaitTimeForAction(), ai.reflectTime() + 0.01f, 1e-6f);
        }
    }
}

TEST(AIPlayerReplan, ARunWhosePathLosesGroundIsDroppedAndReplanned) {
    ControlRig rig;
    rig.playAI = true;
    Place(*rig.ai, {-2, 0, 9});
    rig.Throw({2.8f, 0.5f, 2}, {2.8f, 0, 3});
    ASSERT_TRUE(UntilPlanned(rig));
    AIPlayer& ai = rig.aiPlayer;
    // Takes a point half way along the run, so start and goal both stay on own ground and only the
    // way between them is broken.
    const Vector3 middle = ai.MovementPositions()[ai.MovementPositions().size() / 2];
    // The test does not call OnAreaChange here; the running frame itself has to find that the path
    // is no longer all its own.
    rig.field->GetCell(rig.field->WorldToGrid(middle))->Occupation = Team::HumanId;
    rig.Frame();
    EXPECT_FALSE(ai.IsBusy());
    EXPECT_NEAR(ai.WaitTimeForAction(), ai.reflectTime() + 0.1f, 1e-6f);
    EXPECT_TRUE(UntilPlanned(rig, 60)) << "plans again after its reaction time";
}

TEST(AIPlayerReplan, AnAreaChangeDropsARunThatIsNotForTheDisc) {
    ControlRig rig;
    rig.playAI = true;
    Place(*rig.ai, {0, 0, 9});
    rig.ai->CurrentState = CharacterState::SearchingDisc;
    // Lets the controller take in the new state first. Without this frame the reset would come
    // later and could drop the path in place of the area change being tested.
    rig.Frame();
    rig.aiPlayer.SetTargetWithPath({{0, 0, 9}, {1, 0, 9}}, 1.0f);
    rig.aiPlayer.OnAreaChange();
    EXPECT_FALSE(rig.aiPlayer.IsBusy());
    EXPECT_NEAR(rig.aiPlayer.WaitTimeForAction(), rig.aiPlayer.reflectTime() + 0.1f, 1e-6f);

    rig.ai->CurrentState = CharacterState::ReleasedDisc;
    rig.Frame();
    rig.aiPlayer.SetTargetWithPath({{0, 0, 9}, {1, 0, 9}}, 1.0f);
    rig.aiPlayer.OnAreaChange();
    EXPECT_TRUE(rig.aiPlayer.IsBusy()) << "only a search re-plans on an area change";
}

// --- Own ground ---

namespace {

/// Hands the cells whose centres lie between zLow and zHigh, across the whole width, to the
/// human team: the AI's ground falls apart into a near part and a far part.
void CutAIGround(ControlRig& rig, float zLow, float zHigh) {
    // Ownership goes by the cell's centre and both borders are included. The cells are written
    // directly, so any plan already made is left standing until a frame looks at it.
    GameField& field = *rig.field;
    for (int y = 0; y < field.GridHeight(); ++y)
        for (int x = 0; x < field.GridWidth(); ++x)
            if (const float z = field.GridToWorld({x, y}).z; z >= zLow && z <= zHigh)
                field.GetCell({x, y})->Occupation = Team::HumanId;
}

} // namespace

TEST(AIPlayerGround, ARunTowardsGroundItCannotReachEndsAtTheEdgeOfItsOwn) {
    struct Case {
        const char* name;
        CharacterState state;
        // A positive value is the time the run was meant to take; -1 is used for runs without such
        // a time, and the speed check below is skipped for them.
        float reachSeconds;
    };
    const float bandLow = 8.5f, bandHigh = 9.5f;
    for (Case c :
         {Case{"holding", CharacterState::HoldingDisc, -1.0f}, Case{"idle", CharacterState::Idle, 0.6f},
          Case{"after a throw", CharacterState::ReleasedDisc, -1.0f}}) {
        SCOPED_TRACE(c.name);
        ControlRig rig;
        CutAIGround(rig, bandLow, bandHigh);
        const bool holding = c.state == CharacterState::HoldingDisc;
        Place(*rig.ai, {0, 0, 7.5f});
        if (holding)
            rig.HoldDisc(*rig.ai, {0, 0.5f, 6.8f});
        else
            rig.ai->CurrentState = c.state;
        rig.playAI = true;
        rig.Frame(); // the state change resets the controller
        AIPlayer& ai = rig.aiPlayer;
        if (holding) {
            // Planning the aim move first brings FakeCount to -1, the value at which the next
            // arrival leads to the throw. Only then is the path exchanged for the one across the
            // band.
            ai.OnStateBegin(CharacterState::HoldingDisc); // the aim move, replaced below
            ASSERT_EQ(ai.FakeCount(), -1);
        }
        // The search has to cross the band to reach the far part.
        const auto path = rig.field->FindPath(ai.InitialPosition(), {0, 0, 11}, AITeam);
        // For these three states the path is cut where the AI's ground ends, so its last point
        // lies between the start at z = 7.5 and the band at 8.5 although the search went on to 11.
        ai.SetTargetWithPath(path, c.reachSeconds);
        ASSERT_FALSE(ai.MovementPositions().empty());
        const Vector3 end = ai.MovementPositions().back();
        EXPECT_TRUE(rig.field->IsOccupiedByTeam(end, AITeam));
        EXPECT_GT(end.z, 7.5f) << "it still walks as far as its ground goes";
        // One divided by RandomSpeed is the run's duration. About 1 of the 3.5 units is left after
        // the cut, so at an unchanged speed the run takes roughly 0.17 s of the planned 0.6 s,
        // well under the half allowed here. Keeping the full 0.6 s would make the AI crawl.
        if (c.reachSeconds > 0.0f) {
            EXPECT_LT(1.0f / ai.RandomSpeed(), 0.5f * c.reachSeconds) << "the shorter run keeps its speed";
        }
        float farthest = 0.0f;
        // A holding AI is done as soon as the disc leaves its hands, since a new plan may follow
        // the throw and keep it busy. The others are done when the move ends.
        for (int frame = 0; frame < 300 && ai.IsBusy() && (!holding || rig.disc->IsCaught()); ++frame) {
            rig.Frame();
            farthest = std::max(farthest, rig.ai->transform().position().z);
        }
        EXPECT_LT(farthest, bandLow) << "never on or beyond the foreign band";
        EXPECT_FALSE(ai.IsBusy() && (!holding || rig.disc->IsCaught())) << "the run ends";
        if (holding) {
            EXPECT_FALSE(rig.disc->IsCaught()) << "it throws from the edge of its ground";
        }
    }
}

TEST(AIPlayerGround, ASearchDropsARunOverForeignGroundAndPicksAgain) {
    ControlRig rig;
    CutAIGround(rig, 8.5f, 9.5f);
    Place(*rig.ai, {0, 0, 7.5f});
    rig.ai->CurrentState = CharacterState::SearchingDisc;
    rig.playAI = true;
    rig.Frame();
    AIPlayer& ai = rig.aiPlayer;
    // Unlike the states in the test above, a search does not cut the path at the border. The check
    // on the next frame rejects it whole, and the controller waits its reaction time plus 0.1 s
    // before choosing again.
    ai.SetTargetWithPath(rig.field->FindPath(ai.InitialPosition(), {0, 0, 11}, AITeam), 1.0f);
    EXPECT_GT(ai.MovementPositions().back().z, 10.5f) << "the search keeps the whole run...";
    rig.Frame();
    EXPECT_FALSE(ai.IsBusy()) << "...and drops it before the first step";
    EXPECT_NEAR(ai.WaitTimeForAction(), ai.reflectTime() + 0.1f, 1e-6f);
}

// --- Paths ---

TEST(AIPlayerPath, SmoothCurveKeepsTheEndsAndCutsCorners) {
    // With three points the curve is a quadratic Bezier whose middle point only pulls on it. Two
    // samples per point make six, at t = 0, 0.2 and so on up to 1; the one at t = 0.4 is (1.28, 0,
    // 0.32), well inside the corner at (2, 0, 0).
    const std::vector<Vector3> corner{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    auto curve = AIPlayer::MakeSmoothCurve(corner, 2);
    ASSERT_EQ(curve.size(), 6u);
    EXPECT_EQ(curve.front(), corner.front());
    EXPECT_EQ(curve.back(), corner.back());
    for (std::size_t j = 0; j < curve.size(); ++j) {
        const float t = static_cast<float>(j) / 5.0f;
        const Vector3 bezier =
            corner[0] * ((1 - t) * (1 - t)) + corner[1] * (2 * t * (1 - t)) + corner[2] * (t * t);
        EXPECT_NEAR(Vector3::Distance(curve[j], bezier), 0.0f, 1e-5f) << j;
    }
    EXPECT_LT(AIPlayer::CalculateTotalDistance(curve), AIPlayer::CalculateTotalDistance(corner));

    struct Case {
        std::size_t points;
        float smoothness;
        std::size_t samples;
    };
    // The sample count is the number of points times the smoothness as a whole number of at least
    // 1: 0.2 counts as 1, 2.5 as 2 and 3.6 as 4, so three points give 3, 6 and 12. No points give
    // an empty curve, and a single point is repeated.
    for (Case c : {Case{0, 2, 0}, Case{1, 2, 2}, Case{3, 0.2f, 3}, Case{3, 2.5f, 6}, Case{3, 3.6f, 12}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points, smoothness " << c.smoothness);
        std::vector<Vector3> path(corner.begin(), corner.begin() + static_cast<long>(c.points));
        auto sampled = AIPlayer::MakeSmoothCurve(path, c.smoothness);
        EXPECT_EQ(sampled.size(), c.samples);
        if (c.points == 1) {
            for (const Vector3& p : sampled)
                EXPECT_EQ(p, corner[0]);
        }
    }
}

TEST(AIPlayerPath, AnEmptyPathWhileHoldingThrowsFromWhereItStands) {
    ControlRig rig;
    rig.playAI = true;
    Place(*rig.ai, {0, 0, 9});
    rig.HoldDisc(*rig.ai, {0, 0.5f, 10});
    rig.Frame(); // the catch resets the controller
    AIPlayer& ai = rig.aiPlayer;
    ai.OnStateBegin(CharacterState::HoldingDisc); // the aim move is planned...
    ASSERT_EQ(ai.FakeCount(), -1);
    // An empty path counts as having arrived, so the throw follows from the present place. The
    // position is compared exactly, because not even a small step is expected.
    ai.SetTargetWithPath({}, -1.0f); // ...but no path was found
    rig.Frames(60);
    EXPECT_FALSE(rig.disc->IsCaught());
    EXPECT_EQ(rig.ai->transform().position(), Vector3(0, 0, 9));
}

// --- Direct mode and new matches ---

TEST(AIPlayerDirectMode, PathsStayUnsmoothedAndAreaChangesLeaveTheRunAlone) {
    ControlRig rig(RigOptions{.directMode = true});
    rig.playAI = true;
    Place(*rig.ai, {-2, 0, 9});
    rig.Throw({2.8f, 0.5f, 2}, {2.8f, 0, 3});
    ASSERT_TRUE(UntilPlanned(rig));
    AIPlayer& ai = rig.aiPlayer;
    const auto plan = ai.MovementPositions();
    ASSERT_GE(plan.size(), 2u);
    // Going to the grid and back returns the same point only if it is a cell's own point. A
    // smoothed curve would have points in between, and those would change on the way.
    for (const Vector3& p : plan) // a line of cell points, not a curve through them
        EXPECT_EQ(rig.field->GridToWorld(rig.field->WorldToGrid(p)), p);
    ai.OnAreaChange();
    EXPECT_TRUE(ai.IsBusy());
    // Also stops when the plan ends, since the run may be over before a progress of 1 can be seen
    // from outside.
    ASSERT_TRUE(FramesUntil(
        rig, [&] { return ai.MoveTime() >= 1.0f || !ai.IsBusy(); }, 300));
    // Progress is clamped before the target is set, so the last target is the path's end.
    ExpectNearPoint(rig.ai->TargetPosition(), plan.back());
}

TEST(AIPlayerNewMatch, ThePreviousMatchsPlanDoesNotCarryOver) {
    ControlRig rig;
    rig.playAI = true;
    // The human's aim gives the AI a plan that is still running when the next match begins.
    rig.HoldDisc(*rig.human, {0, 0.5f, 1});
    ASSERT_TRUE(UntilPlanned(rig));
    // The next match binds the same controller to a new character that starts idle as well.
    rig.ai->Init(rig.stadium->AITeam, &rig.aiPlayer, 1);
    // Both matches start in the idle state, so the state alone would not show that anything
    // changed. None differs from it, so the next frame treats idle as newly entered and resets the
    // controller, which drops the old plan and takes the start position from the character.
    EXPECT_EQ(rig.aiPlayer.LastState(), CharacterState::None);
    rig.Frame();
    EXPECT_FALSE(rig.aiPlayer.IsBusy());
    EXPECT_EQ(rig.aiPlayer.InitialPosition(), rig.ai->transform().position());
}
