// The character in a built match: set-up, movement towards clamped targets, animation values,
// rotations, states in the catch-and-throw cycle, level-end poses and the tutorial arrows.
#include "CharacterTestSupport.h"

#include "engine/Input.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace chartest;

namespace {

// Start builds a match with a human and an AI character, each driven by a recording controller.
// Tests usually park the disc out of the way, give a target or a catch, step the runtime and read
// the transforms, the state and the animator.
class CharacterTest : public MatchTest {
protected:
    // The animator values are looked up by the keys the handler itself exposes, so these helpers
    // hold no parameter names of their own.
    float Speed(CharacterHandler& c) { return animatorOf(c).GetFloat(CharacterHandler::speedAnimatorKey()); }
    float RunDirection(CharacterHandler& c) {
        return animatorOf(c).GetFloat(CharacterHandler::runDirectionAnimatorKey());
    }
    bool IsDancing(CharacterHandler& c) {
        return animatorOf(c).GetBool(CharacterHandler::isDancingAnimatorKey());
    }
    bool IsSad(CharacterHandler& c) { return animatorOf(c).GetBool(CharacterHandler::isSadAnimatorKey()); }
    engine::Transform& ArrowOf(CharacterHandler& c) { return c.indicatorHandler->arrow->transform(); }

    /// The disc parked beside the character, held by it, not yet stopped.
    void HoldParkedDisc(CharacterHandler& holder, Vector3 discPosition) {
        // The disc is put in place before the catch, so the holder takes it at the position the
        // test asked for.
        ParkDisc();
        disc()->transform().SetPosition(discPosition);
        disc()->CaughtByPlayer(&holder);
        // No slow-down and parking: the test decides when the disc has stopped.
        engine::Tween::Kill(disc());
        disc()->SetIsStopped(false);
    }
};

TEST_F(CharacterTest, InitBindsTintsAndSizesEachCharacterForItsTeam) {
    Start();
    const ColorDetails humanColors = ColorManager::GetHumanPlayerColor();
    const ColorDetails aiColors = ColorManager::GetAIPlayerColor();
    // If the two teams had equal colours, the checks below could not tell a character tinted for
    // the wrong team, so the test stops here.
    ASSERT_NE(humanColors, aiColors);
    struct Case {
        CharacterHandler* character;
        int id;
        const ColorDetails& colors;
        RecordingController& controller;
    };
    for (const Case& c :
         {Case{&human(), 0, humanColors, *humanController}, Case{&ai(), 1, aiColors, *aiController}}) {
        SCOPED_TRACE(c.id);
        CharacterHandler& ch = *c.character;
        EXPECT_EQ(ch.CurrentState, CharacterState::Idle);
        EXPECT_EQ(ch.PlayerData().Id, c.id);
        EXPECT_EQ(ch.PlayerData().Team->ColorDetails, c.colors);
        EXPECT_EQ(ch.IsHuman(), c.id == 0);
        // The controller was initialised exactly once, and with its own character.
        EXPECT_EQ(c.controller.inits, std::vector<CharacterHandler*>{&ch});
        EXPECT_EQ(ch.Actor(), &c.controller);
        // Each character tints its own copy of the template material; the arm shares that copy.
        const auto material = ch.meshRenderer->material();
        // An ASSERT, because the material is dereferenced right after it.
        ASSERT_TRUE(material);
        // Tinting a shared material would colour both characters, so the copy must differ from the
        // template, and the template must not have taken on the team's colour.
        EXPECT_NE(material, ch.templateMaterial);
        EXPECT_EQ(material->GetColor("_Color"), c.colors.CharacterColor);
        EXPECT_NE(ch.templateMaterial->GetColor("_Color"), c.colors.CharacterColor);
        EXPECT_EQ(ch.StretchArm->cylinderRenderer->material(), material);
        EXPECT_EQ(ch.StretchArm->startBallRenderer->material(), material);
        EXPECT_EQ(ch.StretchArm->endBallRenderer->material(), material);
        EXPECT_FALSE(ch.StretchArm->gameObject().activeSelf());
        // The target starts at the character's own position, so it does not set off before it is
        // given somewhere to go.
        EXPECT_TRUE(Near(ch.TargetPosition(), ch.transform().position()));
        EXPECT_TRUE(Near(ch.CameraPosition(), GameCameraPosition));
        const float size = ch.PlayerData().PlayerSize;
        EXPECT_GT(size, 0.0f);
        EXPECT_TRUE(Near(ch.transform().localScale(), {size, size, size}));
    }
}

TEST_F(CharacterTest, HumanShowsItsIndicatorAndArrowsWhileTheAICatchesWithASmallerBox) {
    Start();
    const ColorDetails humanColors = ColorManager::GetHumanPlayerColor();
    CharacterIndicatorHandler& humanIndicator = *human().indicatorHandler;
    EXPECT_TRUE(humanIndicator.circle->gameObject().activeSelf());
    EXPECT_TRUE(humanIndicator.arrow->gameObject().activeSelf());
    EXPECT_EQ(humanIndicator.circle->color, humanColors.DiscColor);
    EXPECT_EQ(humanIndicator.arrow->color, humanColors.DiscColor);
    // 1.2 is the arrow's full length, the same value it grows back to when the disc is held.
    EXPECT_TRUE(Near(ArrowOf(human()).localScale(), {1.2f, 1.2f, 1.2f}));
    EXPECT_FALSE(ai().indicatorHandler->circle->gameObject().activeSelf());
    EXPECT_FALSE(ai().indicatorHandler->arrow->gameObject().activeSelf());

    // The tutorial arrows take the disc colour and keep their own transparency.
    EXPECT_TRUE(human().IsTutorialArrowsActive());
    EXPECT_TRUE(human().tutorialArrows->activeSelf());
    for (auto* sprite : human().tutorialArrows->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        EXPECT_EQ(sprite->color.r, humanColors.DiscColor.r);
        EXPECT_EQ(sprite->color.g, humanColors.DiscColor.g);
        EXPECT_FLOAT_EQ(sprite->color.a, 0.6f);
    }
    EXPECT_FALSE(ai().IsTutorialArrowsActive());
    EXPECT_FALSE(ai().tutorialArrows->activeSelf());

    EXPECT_TRUE(Near(human().boxCollider()->size(), TemplateBoxSize));
    // The AI's box differs from the template's, which the human keeps, so the sizes are set per
    // character and not on something both share.
    EXPECT_TRUE(Near(ai().boxCollider()->size(), {0.42f, 1.6f, 0.42f}));
}

TEST_F(CharacterTest, TargetsAreClampedToTheTeamsGroundAndReachedBySmoothMovement) {
    Start();
    ParkDisc();
    struct Case {
        const char* name;
        bool isHuman;
        Vector3 wanted;
        bool staysAsGiven;
    };
    const std::vector<Case> cases = {
        {"own ground", true, {1.5f, 0, 3.0f}, true},
        {"rival ground", true, {-1.0f, 0, 9.0f}, false},
        {"beyond the side wall", true, {6.0f, 0, 2.0f}, false},
        {"AI into human ground", false, {0.5f, 0, 2.0f}, false},
        {"AI on its own ground", false, {-2.0f, 0, 9.5f}, true},
    };
    // The cases share one match, so a character starts from where its previous case left it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterHandler& ch = c.isHuman ? human() : ai();
        // The expected point comes from the field itself. The staysAsGiven flag then checks
        // independently that the field left the wanted point alone or moved it, as the case says.
        const Vector3 expected = field().GetClosestPoint(ch.PlayerData().Team->Id, c.wanted);
        ch.SetTargetPosition(c.wanted);
        EXPECT_TRUE(Near(ch.TargetPosition(), expected));
        EXPECT_EQ(Vector3::Distance(expected, c.wanted) < 1e-4f, c.staysAsGiven);
        // Taken before the step, since the share below compares the distance left with the
        // distance at the start. If 1 unit of 5 remains, the share is 0.8.
        const Vector3 from = ch.transform().position();
        rt->Step();
        // Critically damped with a very short smoothing time: most of the way in one frame, not all.
        const float share =
            1.0f - Vector3::Distance(ch.transform().position(), expected) / Vector3::Distance(from, expected);
        EXPECT_GT(share, 0.7f);
        EXPECT_LT(share, 0.9f);
        // Ten more frames must close the remaining gap to within a thousandth of a unit.
        rt->Steps(10);
        EXPECT_TRUE(Near(ch.transform().position(), expected, 1e-3f));
    }
    // An offset moves the target from where it is, then clamps again.
    const Vector3 before = human().TargetPosition();
    // The offset adds to the target, not to the current position, so several offsets given within
    // one frame would add up.
    human().AddTargetPosition({0.5f, 0, 0.25f});
    EXPECT_TRUE(Near(human().TargetPosition(), field().GetClosestPoint(0, before + Vector3{0.5f, 0, 0.25f})));
    // So far off the floor that no usable cell is near: the character keeps its target.
    const Vector3 kept = human().TargetPosition();
    // Here there is no closest cell to fall back on, so the request is dropped instead of being
    // clamped to a far edge.
    human().AddTargetPosition({0, 0, 20.0f});
    EXPECT_TRUE(Near(human().TargetPosition(), kept));
}

TEST_F(CharacterTest, SpeedAndRunDirectionFollowTheWayStillToGo) {
    Start();
    ParkDisc();
    // For the last case the distance is the root of 0.15² + 0.4², about 0.4272, so the speed is
    // 0.8544 and the run direction 4 x 0.15 = 0.6. The first case exceeds both limits and is cut
    // to 1; the third has no x offset, so its run direction is 0.
    struct Case {
        Vector3 offset;
        float speed;
        float runDirection;
    };
    // speed = clamp01(previous + 2 x distance); runDirection = clamp(4 x the x offset, -1, 1).
    for (const Case& c : {Case{{2.0f, 0, 0}, 1.0f, 1.0f}, Case{{-0.1f, 0, 0}, 0.2f, -0.4f},
                          Case{{0, 0, 0.05f}, 0.1f, 0.0f}, Case{{0.15f, 0, -0.4f}, 0.8544f, 0.6f}}) {
        SCOPED_TRACE(c.offset.x);
        rt->Steps(120); // stand still until the speed has died away
        // The new speed builds on the previous one, so the expected numbers hold only from a
        // standstill. Losing a sixth per frame for 120 frames brings even a speed of 1 far below
        // this limit.
        ASSERT_LT(human().CurrentSpeed(), 1e-6f);
        // The target is set relative to where the character stands now, which makes the offset the
        // distance still to go.
        human().SetTargetPosition(human().transform().position() + c.offset);
        rt->Step();
        // The animator gets the speed before the decay, and CurrentSpeed shows it afterwards: 0.2
        // in the animator goes with about 0.167 in the character.
        EXPECT_NEAR(Speed(human()), c.speed, 1e-3f);
        EXPECT_NEAR(RunDirection(human()), c.runDirection, 1e-4f);
        // The speed then decays by a sixth (10 x the frame time) each frame.
        EXPECT_NEAR(human().CurrentSpeed(), c.speed * 5.0f / 6.0f, 1e-3f);
    }
}

TEST_F(CharacterTest, OutsidePlayNothingMovesAndTheControllerIsNotAsked) {
    Start({.tutorialFinished = true});
    game().SetCurrentState(GameStates::MainMenu);
    const Vector3 start = human().transform().position();
    const int plays = humanController->plays;
    // The target is given while the menu is open. It causes no movement now but is kept, and the
    // character sets off towards it once play resumes.
    human().SetTargetPosition(start + Vector3{1, 0, 0});
    // These two lines fake the look of holding a disc: stretchy arm shown, normal arm scaled to
    // nothing. Outside play the character must put both back by itself.
    human().StretchArm->gameObject().SetActive(true);
    human().rightArm->SetLocalScale({0, 0, 0});
    rt->Steps(5);
    EXPECT_TRUE(Near(human().transform().position(), start));
    EXPECT_EQ(humanController->plays, plays);
    EXPECT_FALSE(human().StretchArm->gameObject().activeSelf());
    EXPECT_TRUE(Near(human().rightArm->localScale(), {1, 1, 1}));

    game().SetCurrentState(GameStates::Gameplay);
    rt->Step();
    // One frame of play asks the controller exactly once.
    EXPECT_EQ(humanController->plays, plays + 1);
    EXPECT_GT(human().transform().position().x, start.x);
}

TEST_F(CharacterTest, WithoutADiscACharacterFacesItsRival) {
    Start();
    ParkDisc();
    ai().SetTargetPosition({2.0f, 0, 10.0f});
    human().SetTargetPosition({-1.0f, 0, 2.0f});
    // Fifteen frames let both characters arrive, so the direction measured next is between resting
    // positions.
    rt->Steps(15);
    const Vector3 toRival = (ai().transform().position() - human().transform().position()).Normalized();
    EXPECT_TRUE(Near(human().transform().forward(), toRival));
    // The same line seen from the other end, so the expected direction is the negative.
    EXPECT_TRUE(Near(ai().transform().forward(), -toRival));
    // Looking at the spot it stands on leaves the character as it was.
    const Vector3 facing = human().transform().forward();
    // The spot is 3 units straight above the character. Flattened to the floor, that leaves no
    // direction to face, so the old one has to remain.
    human().LookAt(human().transform().position() + Vector3{0, 3, 0});
    EXPECT_TRUE(Near(human().transform().forward(), facing));
}

TEST_F(CharacterTest, HolderKeepsItsRotationWhileTheDiscSlidesThenTurnsItsBackToTheParkedDisc) {
    Start();
    const Vector3 discAt{1.0f, 0.5f, 1.0f};
    HoldParkedDisc(human(), discAt);
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 37, 0);
    // A rotation set by hand to an angle that none of the directions here would be expected to
    // give, so any turning by the character would show in the comparison.
    human().transform().SetRotation(turned);
    const Vector3 arrowBefore = human().indicatorHandler->arrowParent->forward();
    rt->Steps(3);
    EXPECT_LT(engine::Quaternion::Angle(human().transform().rotation(), turned), 0.01f);
    EXPECT_TRUE(Near(human().indicatorHandler->arrowParent->forward(), arrowBefore));

    // From here on the holder turns with the disc, and one frame is enough to complete the turn.
    disc()->SetIsStopped(true);
    rt->Step();
    const Vector3 position = human().transform().position();
    // The direction runs from the disc to the character, so facing along it puts the disc behind
    // the back.
    EXPECT_TRUE(Near(human().transform().forward(), FlatDirection(discAt, position), 1e-3f));
    // The arrow points at the disc mirrored through the character: where the throw will go.
    const Vector3 mirrored = position * 2.0f - discAt;
    EXPECT_TRUE(Near(human().indicatorHandler->LastTarget(), mirrored));
    // The arrow's direction is measured from the indicator's own position, which need not be the
    // character's.
    const Vector3 indicatorAt = human().indicatorHandler->transform().position();
    EXPECT_TRUE(
        Near(human().indicatorHandler->arrowParent->forward(), FlatDirection(indicatorAt, mirrored), 1e-3f));
    // The stretchy arm reaches for the disc every frame.
    EXPECT_LT(Vector3::Distance(human().StretchArm->EndBall->position(), disc()->transform().position()),
              0.51f);
}

TEST_F(CharacterTest, CatchesAndThrowsMoveEveryCharacterThroughTheCycle) {
    Start();
    ParkDisc();
    DiscHandler& d = *disc();
    // A step names an action and the state both characters must be in after it. Catching makes the
    // rival Idle, and throwing makes it search for the disc.
    struct Step {
        const char* name;
        std::function<void()> act;
        CharacterState human, ai;
    };
    // The order matters, because a step starts from the states the previous one left. In the last
    // one the human holds nothing, so its throw must change neither character.
    const std::vector<Step> steps = {
        {"human catches", [&] { d.CaughtByPlayer(&human()); }, CharacterState::HoldingDisc,
         CharacterState::Idle},
        {"human throws", [&] { human().ReleaseDisc(); }, CharacterState::ReleasedDisc,
         CharacterState::SearchingDisc},
        {"AI catches", [&] { d.CaughtByPlayer(&ai()); }, CharacterState::Idle, CharacterState::HoldingDisc},
        {"AI throws", [&] { ai().ReleaseDisc(); }, CharacterState::SearchingDisc,
         CharacterState::ReleasedDisc},
        {"human throws nothing", [&] { human().ReleaseDisc(); }, CharacterState::SearchingDisc,
         CharacterState::ReleasedDisc},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(human().CurrentState, s.human);
        EXPECT_EQ(ai().CurrentState, s.ai);
    }
}

TEST_F(CharacterTest, HoldingShowsTheArmAndArrowAndThrowingPutsThemAway) {
    Start();
    HoldParkedDisc(human(), {0.5f, 0.5f, 1.0f});
    // The character refers to the disc it holds, shows the stretchy arm and scales the normal one
    // to zero so that the two are not seen together.
    EXPECT_EQ(human().CaughtDisc(), disc());
    EXPECT_TRUE(human().StretchArm->gameObject().activeSelf());
    EXPECT_TRUE(Near(human().rightArm->localScale(), {0, 0, 0}));
    rt->Steps(20); // the arrow grows back to full length in 0.3 s
    EXPECT_NEAR(ArrowOf(human()).localScale().y, 1.2f, 1e-4f);

    int releases = 0;
    // The subscription is kept in a variable for the rest of the test, so the second throw would
    // be counted too.
    auto probe = disc()->OnRelease.Subscribe([&](CharacterHandler* thrower) {
        ++releases;
        EXPECT_EQ(thrower, &human());
    });
    human().ReleaseDisc();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(human().CaughtDisc(), nullptr);
    EXPECT_FALSE(human().StretchArm->gameObject().activeSelf());
    EXPECT_TRUE(Near(human().rightArm->localScale(), {1, 1, 1}));
    // Twenty frames are a third of a second, in which the arrow shrinks away; its y scale is its
    // length.
    rt->Steps(20);
    EXPECT_NEAR(ArrowOf(human()).localScale().y, 0.0f, 1e-4f);
    // The character no longer holds a disc, so this call must not raise the release event again.
    human().ReleaseDisc();
    EXPECT_EQ(releases, 1) << "nothing to throw";
}

TEST_F(CharacterTest, OnlyTheHumansCatchCompletesTheTutorialsWaitForTheDisc) {
    Start();
    ParkDisc();
    // The tutorial is put directly into the step that waits for a catch.
    VeskGames::UserDataManager::SetTutorialState(static_cast<int>(TutorialState::WaitForDisc));
    // The AI catches first, while the flag is still false. It has to throw before the human can
    // take the disc, and only the human's catch may set the flag.
    disc()->CaughtByPlayer(&ai());
    EXPECT_FALSE(TutorialManager::Instance()->IsDiscCaught);
    ai().ReleaseDisc();
    disc()->CaughtByPlayer(&human());
    EXPECT_TRUE(TutorialManager::Instance()->IsDiscCaught);
}

TEST_F(CharacterTest, AtLevelEndWinnersDanceLosersSulkAndAllFaceTheCamera) {
    struct Case {
        const char* name;
        bool humanWins;
    };
    for (const Case& c : {Case{"lost", false}, Case{"won", true}}) {
        SCOPED_TRACE(c.name);
        // Start runs again for each outcome, because a finished match cannot show the other
        // ending.
        Start();
        ParkDisc();
        // The human is set running so that its speed is above zero. Without this, the zero speed
        // expected at the end would prove nothing.
        human().SetTargetPosition(human().transform().position() + Vector3{2, 0, 0});
        rt->Step();
        ASSERT_GT(Speed(human()), 0.0f);
        if (c.humanWins)
            game().LevelCompleted();
        else
            game().GameOver();
        for (CharacterHandler* ch : {&human(), &ai()}) {
            // True for the human in a won match and for the AI in a lost one, so each character is
            // compared with its own outcome.
            const bool wins = ch->IsHuman() == c.humanWins;
            // No frame is stepped after the match ends, so speed, poses and facing must already be
            // set by the call that ended it.
            EXPECT_EQ(Speed(*ch), 0.0f);
            EXPECT_EQ(IsDancing(*ch), wins);
            EXPECT_EQ(IsSad(*ch), !wins);
            const Vector3 position = ch->transform().position();
            EXPECT_TRUE(Near(ch->transform().forward(), FlatDirection(position, GameCameraPosition), 1e-3f));
        }
    }
}

TEST_F(CharacterTest, TheFirstTouchAnywhereHidesTheHumansTutorialArrows) {
    Start();
    ParkDisc();
    // Every position is reported as lying over the UI, so the touch below is one that lands on UI.
    // It has to hide the arrows all the same.
    engine::Input::Feed().overUiTest = [](engine::Vector2) { return true; };
    // Forty frames, two thirds of a second, let the arrows reach their full scale of 1 before the
    // touch.
    rt->Steps(40);
    ASSERT_TRUE(human().IsTutorialArrowsActive());
    EXPECT_NEAR(human().tutorialArrows->transform().localScale().x, 1.0f, 1e-4f);
    engine::Input::Feed().FingerDown(0, {500, 300});
    rt->Step();
    // The character reports the arrows as off after one frame, while the object is checked only 40
    // frames later, when its exit has had time to finish.
    EXPECT_FALSE(human().IsTutorialArrowsActive());
    rt->Steps(40);
    EXPECT_FALSE(human().tutorialArrows->activeSelf());
}

TEST_F(CharacterTest, SwitchedPositionsMeansStandingFurtherUpTheArenaThanTheRival) {
    Start();
    EXPECT_FALSE(human().HasSwitchedPositionsWithRival());
    // The test compares positions along the arena and not against a starting side, so the AI,
    // which begins further up, counts as switched from the start.
    EXPECT_TRUE(ai().HasSwitchedPositionsWithRival());
    // The transform is set directly, because a target this far up would be clamped to the human's
    // own ground.
    human().transform().SetPosition({0, 0, 11.0f});
    EXPECT_TRUE(human().HasSwitchedPositionsWithRival());
    EXPECT_FALSE(ai().HasSwitchedPositionsWithRival());
}

TEST_F(CharacterTest, OutfitsAreWornByAICharactersOnBonusLevelsOnly) {
    struct Case {
        int levelsWon;
        bool bonus;
    };
    // A new match is started for each number of levels won, and the table's idea of a bonus level
    // is checked against the level manager before the outfits are.
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{7, true}}) {
        SCOPED_TRACE(c.levelsWon);
        Start({.levelsWon = c.levelsWon});
        ASSERT_EQ(LevelSegmentManager::IsBonusLevel(), c.bonus);
        EXPECT_FALSE(human().WillShowOutfit());
        EXPECT_FALSE(human().outfitHandler->outfitRoot->activeSelf());
        EXPECT_EQ(ai().WillShowOutfit(), c.bonus);
        EXPECT_EQ(ai().outfitHandler->outfitRoot->activeSelf(), c.bonus);
        // The mesh is checked as well as the visible root: on an ordinary level the AI's outfit is
        // hidden and has no mesh assigned.
        EXPECT_EQ(ai().outfitHandler->outfitMesh->sharedMesh() != nullptr, c.bonus);
    }
}

} // namespace
