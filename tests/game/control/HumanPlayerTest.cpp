/*
 * Checks how the human controller turns finger input into target movement and disc throws, in
 * regular play and in the tutorial's steps. The tests drive the rig through Down, Move and Up,
 * each feeding one touch event and running one frame, then read the character's target, the disc
 * and the tutorial flags. The character itself stays where Stand put it, so the target alone shows
 * what a drag did. The tutorial fixture reuses this setup with the tutorial unfinished and sets
 * the state before each gesture.
 */
#include "game/control/ControlRig.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using controltest::ControlRig;
using controltest::RigOptions;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 FieldPoint{300, 900};
constexpr Vector2 ButtonPoint{100, 100};
// With 100 dots per inch and a sensitivity of 2, a drag of 50 pixels is half an inch and moves the
// target one world unit.
constexpr float Dpi = 100;
constexpr float Sensitivity = 2;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(Vector3::Distance(actual, expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

/// A rig whose human controller plays every frame, with the character standing where it is put.
class HumanPlayerTest : public testing::Test {
protected:
    // The rig must exist before the body runs, since its constructor creates the SettingsManager
    // whose sensitivity is set here.
    explicit HumanPlayerTest(bool tutorialFinished = true)
        : rig(RigOptions{.tutorialFinished = tutorialFinished}) {
        engine::Input::SetDpi(Dpi);
        // Only this exact point counts as UI, so a finger that has moved off it is over the field
        // again.
        engine::Input::Feed().overUiTest = [](Vector2 p) { return p == ButtonPoint; };
        SettingsManager::Settings().InputSensitivity = Sensitivity;
        rig.playHuman = true;
        // Without this the character would jump onto its target after each play, and the distance
        // between the two could not be tested.
        rig.snapToTarget = false;
        Stand({0, 0, 1.8f});
    }

    // Sets the target along with the position, so no movement from an earlier gesture is left
    // over.
    void Stand(Vector3 pos) {
        human().transform().SetPosition(pos);
        human().SetTargetPosition(pos);
    }
    CharacterHandler& human() { return *rig.human; }
    engine::InputFeed& feed() { return engine::Input::Feed(); }

    void Down(Vector2 at) {
        feed().FingerDown(0, at);
        rig.Frame();
    }
    void Move(Vector2 to) {
        feed().FingerMove(0, to);
        rig.Frame();
    }
    void Up(Vector2 at) {
        feed().FingerUp(0, at);
        rig.Frame();
    }

    ControlRig rig;
};

class HumanTutorialTest : public HumanPlayerTest {
protected:
    HumanTutorialTest() : HumanPlayerTest(false) {}
    void Step(TutorialState state) { TutorialManager::SetCurrentState(state); }
};

} // namespace

// --- Regular play ---

TEST_F(HumanPlayerTest, DragWalksTheTargetByInchesTimesSensitivity) {
    human().AddTargetPosition({1, 0, 0}); // movement left over from an earlier drag
    Down(FieldPoint);
    // Touching the field drops the leftover unit and puts the target back on the character.
    ExpectNear(human().TargetPosition(), {0, 0, 1.8f});
    Move(FieldPoint + Vector2{50, 30});
    ExpectNear(human().TargetPosition(), Vector3{0, 0, 1.8f} + Vector3{0.5f, 0, 0.3f} * Sensitivity);
    Move(FieldPoint + Vector2{50, 30}); // stationary
    ExpectNear(human().TargetPosition(), {1, 0, 2.4f});
    // From +50 to -50 is 100 pixels, one inch, so the target goes two units left, from x = 1 to x
    // = -1.
    Move(FieldPoint + Vector2{-50, 30});
    ExpectNear(human().TargetPosition(), {-1, 0, 2.4f});
}

TEST_F(HumanPlayerTest, TheTargetStaysOnTheTeamsGround) {
    Down(FieldPoint);
    // Twelve units from z = 1.8 would end at 13.8, far beyond the limit checked below.
    for (int i = 1; i <= 12; ++i) // one world unit up the arena per frame
        Move(FieldPoint + Vector2{0, 50.0f * i});
    const Vector3 target = human().TargetPosition();
    EXPECT_TRUE(rig.field->IsOccupiedByTeam(target, Team::HumanId));
    EXPECT_GT(target.z, 5.0f) << "as far as its ground goes";
    EXPECT_LT(target.z, 6.0f);
}

TEST_F(HumanPlayerTest, LiftingTheFingerThrowsTheHeldDisc) {
    // The disc is parked behind the character, z = 0.8 against 1.8, which makes the throw go up
    // the arena.
    rig.HoldDisc(human(), {0, 0.5f, 0.8f});
    Down(FieldPoint);
    EXPECT_TRUE(rig.disc->IsCaught());
    Up(FieldPoint);
    EXPECT_FALSE(rig.disc->IsCaught()) << "a plain tap throws";
    EXPECT_EQ(human().CaughtDisc(), nullptr);
    EXPECT_EQ(rig.disc->CurrentPlayer(), &human());
    EXPECT_GT(rig.disc->MovingWay().z, 0.0f) << "from the parked disc through the character";
}

TEST_F(HumanPlayerTest, LiftingWithoutTheDiscChangesNothing) {
    rig.HoldDisc(*rig.ai, {0, 0.5f, 10});
    Down(FieldPoint);
    Move(FieldPoint + Vector2{20, 0});
    const Vector3 target = human().TargetPosition();
    Up(FieldPoint + Vector2{20, 0});
    EXPECT_TRUE(rig.disc->IsCaught());
    EXPECT_EQ(rig.disc->CurrentPlayer(), rig.ai);
    ExpectNear(human().TargetPosition(), target);
}

TEST_F(HumanPlayerTest, ATouchStartingOnAButtonKeepsTheTargetButStillDragsAndThrows) {
    rig.HoldDisc(human(), {0, 0.5f, 0.8f});
    human().AddTargetPosition({1, 0, 0});
    Down(ButtonPoint);
    // Unlike a touch on the field, this one leaves the extra unit in x, and the drag then adds to
    // it.
    ExpectNear(human().TargetPosition(), {1, 0, 1.8f});
    Move(ButtonPoint + Vector2{0, 50});
    ExpectNear(human().TargetPosition(), {1, 0, 2.8f});
    Up(ButtonPoint + Vector2{0, 50});
    EXPECT_FALSE(rig.disc->IsCaught());
}

// --- Tutorial play ---

TEST_F(HumanTutorialTest, GuidedDragMovesOnlyTowardsTheGoalAndNeverPastIt) {
    struct Case {
        TutorialState state;
        Vector3 goal;
    };
    for (Case c : {Case{TutorialState::KeepDragging, HumanPlayer::tutorialTargetPos1()},
                   Case{TutorialState::KeepDragging2, HumanPlayer::tutorialTargetPos2()}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Step(c.state);
        const Vector3 start{c.goal.x, 0, 1.8f}; // the goal lies straight up the screen
        const float distance = c.goal.z - start.z;
        Stand(start);
        // The previous case leaves this flag set.
        rig.tutorial->IsTargetReached = false;
        Down(FieldPoint);
        Move(FieldPoint + Vector2{80, 0});
        ExpectNear(human().TargetPosition(), start);
        Move(FieldPoint + Vector2{80, -40});
        ExpectNear(human().TargetPosition(), start); // dragging away does nothing
        // Measured from the last frame, the finger rises 20 pixels, 0.2 inch or 0.4 units; the 40
        // pixels sideways add nothing, and the earlier pull backwards is not owed.
        Move(FieldPoint + Vector2{120, -20});        // the part along the goal counts
        ExpectNear(human().TargetPosition(), start + Vector3{0, 0, 0.2f * Sensitivity});
        // Over 40 units of drag in one frame, so the target has to stop at the goal.
        Move(FieldPoint + Vector2{120, 2000});
        ExpectNear(human().TargetPosition(), c.goal);
        EXPECT_FALSE(rig.tutorial->IsTargetReached) << "reported on the next dragging frame";
        Move(FieldPoint + Vector2{120, 2001});
        EXPECT_TRUE(rig.tutorial->IsTargetReached);
        // Confirms that the 0.4 unit step above ended short of the goal and was not cut off by it.
        EXPECT_GT(distance, 0.4f);
        Up(FieldPoint + Vector2{120, 2001});
    }
}

TEST_F(HumanTutorialTest, ThrowsOnlyWhenTheFingerLiftsInAReleaseStep) {
    struct Case {
        TutorialState state;
        bool moves, throws;
    };
    const std::vector<Case> cases = {
        {TutorialState::None, false, false},         {TutorialState::TapDrag, false, false},
        {TutorialState::KeepDragging, true, false},  {TutorialState::Release, false, true},
        {TutorialState::WaitForDisc, false, false},  {TutorialState::TapDrag2, false, false},
        {TutorialState::KeepDragging2, true, false}, {TutorialState::Release2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Step(c.state);
        Stand({0, 0, 1.8f});
        rig.HoldDisc(human(), {0, 0.5f, 0.8f});
        rig.tutorial->IsDiscReleased = false;
        Down(FieldPoint);
        Move(FieldPoint + Vector2{0, 40});
        // Only the part of the drag towards the goal counts, so the check asks whether the target
        // moved at all, not how far.
        EXPECT_EQ(Vector3::Distance(human().TargetPosition(), {0, 0, 1.8f}) > 0.01f, c.moves);
        EXPECT_TRUE(rig.disc->IsCaught()) << "no throw while the finger is down";
        Up(FieldPoint + Vector2{0, 40});
        EXPECT_EQ(!rig.disc->IsCaught(), c.throws);
        EXPECT_EQ(rig.tutorial->IsDiscReleased, c.throws);
        if (rig.disc->IsCaught()) human().ReleaseDisc(); // free the disc for the next case
    }
}
