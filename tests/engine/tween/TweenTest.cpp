/*
 * Runs single tweens through the fixture's runtime and compares the animated value with numbers
 * worked out by hand. A tween waits out its delay, runs its start callback, reads its start value
 * and only then derives a speed-based duration; after that it updates until it completes and is
 * killed. Frames last 1/60 s, so 30 steps are half a second. Values on the way are compared with a
 * tolerance, while most end values must be exact.
 */
#include "TweenTestSupport.h"

#include "engine/Time.h"

using namespace engine;

using TweenValues = TweenFixture;

TEST_F(TweenValues, FollowsTheEaseAtKnownTimesAndEndsExactly) {
    // With 10 as the target, progress 0.25 gives 10 * 0.25^2 = 0.625 for InQuad and 10 * (1 -
    // 0.75^2) = 4.375 for OutQuad.
    struct Case {
        Ease ease;
        float atQuarter, atHalf;
    } cases[] = {{Ease::Linear, 2.5f, 5.0f}, {Ease::InQuad, 0.625f, 2.5f}, {Ease::OutQuad, 4.375f, 7.5f}};
    for (const Case& c : cases) {
        // A runtime per case starts time and tweens afresh, so nothing carries over from the case
        // before.
        RuntimeScope fresh;
        float v = 0;
        TweenHandle h =
            Tween::To<float>([&] { return v; }, [&](float n) { v = n; }, 10.0f, 1.0f).SetEase(c.ease);
        fresh->Steps(15);
        EXPECT_NEAR(v, c.atQuarter, 1e-4f) << static_cast<int>(c.ease);
        fresh->Steps(15);
        EXPECT_NEAR(v, c.atHalf, 1e-4f) << static_cast<int>(c.ease);
        EXPECT_TRUE(h.IsActive());
        fresh->Steps(30);
        EXPECT_EQ(v, 10.0f);
        EXPECT_FALSE(h.IsActive());
        EXPECT_TRUE(h.IsComplete());
    }
}

TEST_F(TweenValues, DefaultEaseIsOutQuad) {
    Tween::To<float>([this] { return x; }, [this](float v) { x = v; }, 10.0f, 1.0f);
    rt->Steps(30);
    // OutQuad at half time is 1 - 0.5^2 = 0.75. A linear default would give 5.
    EXPECT_NEAR(x, 7.5f, 1e-4f);
}

TEST_F(TweenValues, DelayWaitsThenReadsTheStartValue) {
    TweenHandle h = TweenX(10.0f, 0.5f).SetDelay(0.5f);
    Record(h, "x");
    rt->Steps(10);
    x = 4; // changed during the delay: the tween starts from here
    // 29 frames in all, one before the delay ends. Until then no callback runs, and the handle
    // does not report that it is playing.
    rt->Steps(19);
    EXPECT_EQ(x, 4.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(h.IsPlaying());
    rt->Step(); // 0.5 s: the delay is over
    EXPECT_EQ(Events(), std::vector<std::string>{"x:start"});
    EXPECT_TRUE(h.IsPlaying());
    // Half of the 0.5 s run, from 4 towards 10: 4 + 6 / 2 = 7.
    rt->Steps(15);
    EXPECT_NEAR(x, 7.0f, 1e-4f);
}

TEST_F(TweenValues, LoopTypes) {
    // 0 -> 10 in 0.5 s, two loops, sampled at 0.25 s, 0.6667 s, 0.75 s and at the end.
    struct Case {
        // Frame 40 is a third of the way into the second loop. Restart gives 10/3, Yoyo mirrors
        // the time to 2/3 and gives 20/3, and Incremental adds the first loop's 10 for 40/3. Yoyo
        // mirrors time before easing, so InQuad gives 10 * (2/3)^2 = 40/9 rather than 10 * (1 -
        // 1/9).
        LoopType type;
        Ease ease;
        float at15, at40, at45, end;
    } cases[] = {
        {LoopType::Restart, Ease::Linear, 5.0f, 10.0f / 3.0f, 5.0f, 10.0f},
        {LoopType::Yoyo, Ease::Linear, 5.0f, 20.0f / 3.0f, 5.0f, 0.0f},
        {LoopType::Yoyo, Ease::InQuad, 2.5f, 10.0f * (4.0f / 9.0f), 2.5f, 0.0f},
        {LoopType::Incremental, Ease::Linear, 5.0f, 40.0f / 3.0f, 15.0f, 20.0f},
    };
    for (const Case& c : cases) {
        RuntimeScope fresh;
        float v = 0;
        int completions = 0;
        Tween::To<float>([&] { return v; }, [&](float n) { v = n; }, 10.0f, 0.5f)
            .SetEase(c.ease)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        // Indexed by the enum's value, so the order has to match that of LoopType.
        const char* name[] = {"Restart", "Yoyo", "Incremental"};
        SCOPED_TRACE(name[static_cast<int>(c.type)]);
        fresh->Steps(15);
        EXPECT_NEAR(v, c.at15, 1e-3f);
        fresh->Steps(25);
        EXPECT_NEAR(v, c.at40, 1e-3f);
        fresh->Steps(5);
        EXPECT_NEAR(v, c.at45, 1e-3f);
        EXPECT_EQ(completions, 0);
        fresh->Steps(15);
        EXPECT_NEAR(v, c.end, 1e-5f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenValues, InfiniteLoopsNeverComplete) {
    TweenHandle h = TweenX(1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    Record(h, "x");
    // 10 s is 40 loops of 15 frames. An even number of yoyo loops leaves the tween at its start,
    // ready to play forwards.
    rt->Steps(600);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(Count("x:complete"), 0);
    EXPECT_EQ(h.Duration(), std::numeric_limits<float>::infinity());
    rt->Steps(5); // 605 frames = 40 loops + 5/15 of the next one, which plays forwards
    EXPECT_NEAR(x, 1.0f / 3.0f, 1e-3f);
}

TEST_F(TweenValues, CallbacksRunInOrder) {
    TweenHandle h = TweenX(1.0f, 0.1f);
    Record(h, "x");
    // The tween needs 6 frames. The 4 extra ones show that nothing is called after the kill.
    rt->Steps(10);
    std::vector<std::string> expected = {"x:start"};
    for (int i = 0; i < 6; ++i)
        expected.push_back("x:update");
    expected.push_back("x:complete");
    expected.push_back("x:kill");
    EXPECT_EQ(log, expected);
}

TEST_F(TweenValues, OnStartMaySetTheStartValue) {
    // The start callback runs before the start value is read, so the tween goes from 6 to 10 and
    // is at 8 halfway.
    TweenX(10.0f, 1.0f).OnStart([this] { x = 6; });
    rt->Steps(30);
    EXPECT_NEAR(x, 8.0f, 1e-4f);
}

TEST_F(TweenValues, SpeedBasedDurationComesFromTheDistanceAtStart) {
    Transform* t = NewTransform();
    // With SetSpeedBased the third argument is a speed, here 10 units per second, not a duration.
    TweenHandle h = Tween::Move(t, {3, 4, 0}, 10.0f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.1f);
    // Half of the 6-frame delay. The move below must count towards the distance, which it would
    // not if that were measured at creation.
    rt->Steps(3);
    t->SetPosition({-3, -4, 0}); // 10 units away when it starts: 1 s at 10 units per second
    rt->Steps(3);
    // From (-3, -4) to (3, 4) is (6, 8), a length of 10, hence 1 s. Half of it passes through the
    // origin.
    EXPECT_NEAR(h.Duration(), 1.0f, 1e-6f);
    rt->Steps(30);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    rt->Steps(30);
    EXPECT_EQ(t->position(), (Vector3{3, 4, 0}));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenValues, ZeroLengthTweensFinishOnTheirFirstUpdate) {
    // A zero duration, and a speed-based tween already at its end.
    TweenHandle a = TweenX(5.0f, 0.0f);
    // y is already 0, so the distance and with it the duration are zero. The tween must still run
    // its full set of callbacks.
    TweenHandle b = TweenY(0.0f, 3.0f).SetSpeedBased();
    Record(a, "a");
    Record(b, "b");
    rt->Step();
    EXPECT_EQ(x, 5.0f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    std::vector<std::string> expected = {"a:start", "a:update", "a:complete", "a:kill",
                                         "b:start", "b:update", "b:complete", "b:kill"};
    // Tweens update in the order they were made, and the first one goes through to its kill before
    // the second starts.
    EXPECT_EQ(log, expected);
}

TEST_F(TweenValues, UnscaledTweensIgnoreTimeScale) {
    TweenX(1.0f, 1.0f);
    TweenY(1.0f, 1.0f).SetUpdate(true);
    // At scale 0 the scaled tween stands still while the unscaled one covers 0.5 s.
    Time::SetTimeScale(0.0f);
    rt->Steps(30);
    EXPECT_EQ(x, 0.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    Time::SetTimeScale(2.0f);
    // 0.25 s of real frames count double for x, taking it to 0.5, and once for y, taking it to
    // 0.75.
    rt->Steps(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 0.75f, 1e-4f);
}

TEST_F(TweenValues, TransformMovesWorldLocalAndRelative) {
    Transform* parent = NewTransform("parent");
    Transform* child = NewTransform("child");
    child->SetParent(parent);
    parent->SetPosition({10, 0, 0});
    child->SetLocalPosition({1, 0, 0});
    // Relative adds the value to the start, so the parent goes from (10, 0, 0) to (10, 2, 0).
    Tween::LocalMove(parent, {0, 2, 0}, 0.5f).SetRelative().SetEase(Ease::Linear);
    // Made after the parent's tween, so it places the child after the parent has moved in the same
    // frame. The other way round, the parent's last step would carry the child off its world
    // target.
    Tween::Move(child, {20, 0, 0}, 0.5f).SetEase(Ease::Linear);
    rt->Steps(30);
    EXPECT_EQ(parent->localPosition(), (Vector3{10, 2, 0}));
    // The child's world target was reached while its parent moved under it.
    EXPECT_NEAR(child->position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(child->position().y, 0.0f, 1e-4f);
}

TEST_F(TweenValues, RotationTurnsTheShorterWayOrByTheRelativeAmount) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    // From 350 to 10 is 20 degrees through 0, so the halfway point is 0. The longer way would pass
    // through 180.
    a->SetEulerAngles({0, 350, 0});
    Tween::Rotate(a, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // A steady spin: -45 degrees per second, incremental loops forever.
    Tween::LocalRotate(b, {0, -45, 0}, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    rt->Steps(30);
    EXPECT_LT(Quaternion::Angle(a->rotation(), Quaternion::Euler(0, 0, 0)), 0.05f);
    // 150 frames in all: the spin has turned 2.5 * -45 = -112.5 degrees, adding up across loops,
    // while the first rotation ended at 60 frames and stays at its target.
    rt->Steps(120); // 2.5 s
    EXPECT_LT(Quaternion::Angle(a->rotation(), Quaternion::Euler(0, 10, 0)), 0.05f);
    EXPECT_LT(Quaternion::Angle(b->localRotation(), Quaternion::Euler(0, -112.5f, 0)), 0.05f);
}

TEST_F(TweenValues, ScaleUniformAndPunch) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Tween::Scale(a, 2.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Scale(b, {1.5f, 1.5f, 1.5f}, 0.5f).SetEase(Ease::Punch);
    float largest = 1;
    for (int i = 0; i < 30; ++i) {
        rt->Step();
        largest = std::max(largest, b->localScale().x);
        // The 15th step, halfway from 1 to 2.
        if (i == 14) {
            EXPECT_NEAR(a->localScale().y, 1.5f, 1e-4f);
        }
    }
    EXPECT_EQ(a->localScale(), (Vector3{2, 2, 2}));
    // The end value is 0.5 above the start, so passing 1.25 means that the punch covered more than
    // half of that distance.
    EXPECT_GT(largest, 1.25f);                  // the punch swings out towards the end value...
    EXPECT_EQ(b->localScale(), Vector3::One()); // ...and comes back
}

TEST_F(TweenValues, ColourFadeAndSizeThroughGetterAndSetter) {
    struct Image {
        Color color{1, 0, 0, 1};
        Vector2 size{100, 50};
    } img;
    // The image's address serves as the target that IsTweening and Kill look for, while the values
    // go through these accessors.
    auto get = [&img] { return img.color; };
    auto set = [&img](Color c) { img.color = c; };
    Tween::Fade(&img, get, set, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tween::Size(
        &img, [&img] { return img.size; }, [&img](Vector2 s) { img.size = s; }, {300, 50}, 400.0f)
        .SetSpeedBased()
        .SetEase(Ease::Linear);
    rt->Steps(15);
    img.color.g = 1; // a fade leaves the other channels to their owner
    rt->Steps(15);
    EXPECT_EQ(img.color, (Color{1, 1, 0, 0}));
    // The 200 units take 0.5 s, so the size and the fade end in the same frame and the image has
    // no tweens left.
    EXPECT_NEAR(img.size.x, 300.0f, 1e-3f); // 200 units at 400 per second
    EXPECT_FALSE(Tween::IsTweening(&img));

    TweenHandle c = Tween::ColorTo(&img, get, set, Color{0, 0, 1, 1}, 1.0f).SetEase(Ease::Linear);
    rt->Steps(30);
    // From (1, 1, 0, 0), where the fade left it, to (0, 0, 1, 1): halfway, red has fallen to 0.5
    // and alpha has risen to 0.5.
    EXPECT_NEAR(img.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(img.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(Tween::Kill(&img), 1);
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenValues, SlerpEaseTakesAnglesTheShorterWay) {
    x = 350;
    TweenX(10.0f, 1.0f, Ease::Slerp);
    rt->Steps(30);
    // 10 is taken as 370, 20 degrees ahead of 350. The value is not wrapped back below 360, and a
    // plain blend would be at 180 here.
    EXPECT_NEAR(x, 360.0f, 1e-3f);
    rt->Steps(30);
    EXPECT_NEAR(x, 370.0f, 1e-3f);
}

TEST_F(TweenValues, ShakeStaysWithinStrengthAndEndsWhereItStarted) {
    Transform* t = NewTransform();
    t->SetLocalPosition({1, 2, 3});
    Tween::ShakePosition(t, 0.5f, {0.4f, 20, 45, true});
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        rt->Step();
        largest = std::max(largest, Vector3::Distance(t->localPosition(), {1, 2, 3}));
    }
    // The lower bound shows that the shake moved the transform at all. The upper one is the
    // strength, with a little room for float rounding.
    EXPECT_GT(largest, 0.1f);
    EXPECT_LE(largest, 0.4f + 1e-5f);
    // Exact equality, so that repeated shakes leave no drift behind.
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
}

TEST_F(TweenValues, MissingTransformOrAccessorLogsAndGivesAnInertHandle) {
    // Has to exist before the calls below, whose errors it collects.
    LogCapture logs;
    // The setters are chained on the result, so a failed call must still return a handle that
    // accepts them.
    TweenHandle h = Tween::Move(nullptr, {1, 1, 1}, 1.0f).SetEase(Ease::InQuad).OnComplete([] {});
    TweenHandle g = Tween::To<float>(
        nullptr, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(g.IsActive());
    h.Kill(true);
    EXPECT_TRUE(logs.Contains(LogType::Error, "Tween: needs a transform"));
    EXPECT_TRUE(logs.Contains(LogType::Error, "Tween: needs a getter and a setter"));
}
