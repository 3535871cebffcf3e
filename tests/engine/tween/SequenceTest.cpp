/*
 * Plays sequences frame by frame through the fixture's runtime and checks where their steps leave
 * x, y and transforms, when callbacks run, and what happens on loops, pause, kill and completion.
 * A frame lasts 1/60 s, so 15 steps are 0.25 s, and the step counts are chosen to land on the
 * boundaries of the timeline or halfway through a step. Sequences are built in full before the
 * first step, because they take no additions once started.
 */
#include "TweenTestSupport.h"

using namespace engine;

using Sequences = TweenFixture;

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbackLayout) {
    float z = 0;
    int calls = 0;
    // a: x over [0, 0.5]; b joins a: y over [0, 0.25]; an interval makes the end 0.75, where the
    // callback sits; c is inserted at 0.25 and runs until 0.75.
    TweenSequence seq =
        Tween::Sequence()
            .Append(TweenX(1.0f, 0.5f))
            .Join(TweenY(1.0f, 0.25f))
            .AppendInterval(0.25f)
            .AppendCallback([&] { ++calls; })
            .Insert(0.25f, Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { z = v; }).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    // 0.25 s: x is halfway, y has just ended at its exact target, and the inserted tween is only
    // at its start.
    rt->Steps(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 0.0f);
    rt->Steps(15);
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(z, 0.5f, 1e-4f);
    EXPECT_EQ(calls, 0);
    // 0.75 s is the end of the timeline. The callback that sits there must still run before the
    // sequence ends.
    rt->Steps(15);
    EXPECT_EQ(z, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, EachStepStartsFromWhereThePreviousEnded) {
    Transform* t = NewTransform();
    Tween::Sequence()
        .Append(Tween::Move(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::Move(t, {4, 4, 0}, 0.5f).SetEase(Ease::Linear))
        .SetDelay(0.25f);
    // 15 frames of delay and 30 of the first move, which has just reached its target.
    rt->Steps(45);
    EXPECT_EQ(t->position(), (Vector3{4, 0, 0}));
    rt->Steps(15);
    // The second move reads its start when its turn comes. Had it read the origin when it was
    // built, x would be back at 2 here.
    EXPECT_NEAR(t->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(t->position().y, 2.0f, 1e-4f);
}

TEST_F(Sequences, CallbackOrderWithNestedTweens) {
    TweenHandle a = TweenX(1.0f, 0.1f);
    Record(a, "a");
    TweenSequence seq =
        Tween::Sequence().AppendCallback([this] { log.push_back("call"); }).Append(a).AppendInterval(0.1f);
    Record(seq, "seq");
    // 0.25 s, past the 0.2 s length. The nested tween completes at 0.1 s but is killed only when
    // the whole sequence ends, so "a:kill" comes after "seq:complete".
    rt->Steps(15);
    std::vector<std::string> expected = {"seq:start",    "call",   "a:start", "a:complete",
                                         "seq:complete", "a:kill", "seq:kill"};
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(Count("a:update"), 6); // a finished tween is left alone for the rest of the sequence
    // 0.2 s at 60 frames per second, against 6 updates for the nested 0.1 s.
    EXPECT_EQ(Count("seq:update"), 12);
}

TEST_F(Sequences, RestartLoopsRewindAndRunCallbacksEveryPass) {
    // A hand-style cycle: reset by a callback, fade and press together, then slide.
    Transform* hand = NewTransform("hand");
    int cycles = 0;
    TweenSequence seq = Tween::Sequence()
                            .AppendCallback([&] { ++cycles; })
                            .Append(Tween::Scale(hand, 1.0f, 0.25f).SetEase(Ease::Linear))
                            .Join(TweenX(1.0f, 0.25f))
                            .Append(Tween::Move(hand, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
                            .SetLoops(-1)
                            .SetTarget(hand);
    // Set after building but before the first step, so 1.5 is the scale the first pass starts from
    // and the one a rewind has to restore.
    hand->SetLocalScale({1.5f, 1.5f, 1.5f});
    rt->Steps(45);        // one full cycle (0.75 s)
    EXPECT_EQ(cycles, 2); // the second pass began at exactly 0.75 s
    EXPECT_EQ(hand->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(hand->position(), Vector3::Zero());
    EXPECT_EQ(x, 0.0f);
    // 0.5 s into the second pass: the first 0.25 s bring x to 1, and the other 0.25 s are half of
    // the slide to 2.
    rt->Steps(15 + 15);
    EXPECT_NEAR(hand->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(x, 1.0f);
    // The sequence counts as one; its nested tweens are not added to the result.
    EXPECT_EQ(Tween::Kill(hand), 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, YoyoPlaysTheTimelineBackwards) {
    int calls = 0;
    Tween::Sequence()
        .Append(TweenX(1.0f, 0.5f))
        .Append(TweenY(1.0f, 0.5f))
        .InsertCallback(0.75f, [&] { ++calls; })
        .SetLoops(3, LoopType::Yoyo);
    // The end of the first of three 1 s passes. The callback at 0.75 s has run once.
    rt->Steps(60);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    rt->Steps(15); // backwards: y undoes first
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    // 1.75 s in all, which is 0.25 s on the reversed timeline: y is undone and x is halfway back.
    rt->Steps(30);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(calls, 1); // callbacks run only while playing forwards
    // 15 frames finish the backward pass, and 45 bring the third pass to 0.75 s, where the
    // callback runs for the second time.
    rt->Steps(15 + 45);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    EXPECT_EQ(calls, 2);
    rt->Steps(15);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(Sequences, KillCompleteAndPauseActOnTheWholeSequence) {
    TweenHandle a = TweenX(1.0f, 0.5f);
    TweenSequence seq = Tween::Sequence().Append(a).Append(TweenY(1.0f, 0.5f)).SetId("seq");
    rt->Steps(15);
    EXPECT_EQ(Tween::PauseById("seq"), 1);
    // These frames pass while paused, so x stays at the 0.5 it had reached.
    rt->Steps(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    {
        LogCapture logs;
        a.Kill(); // a nested tween is controlled through its sequence
        EXPECT_TRUE(a.IsActive());
        EXPECT_TRUE(logs.Contains(LogType::Warning, "controlled through its sequence"));
    }
    // Killing by the nested tween's own core finds nothing to end either.
    EXPECT_EQ(Tween::Kill(a.core().get()), 0);
    // Completing carries y to its end too, although its step had not begun.
    seq.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(a.IsActive());
}

TEST_F(Sequences, RejectsTweensThatCannotBeNested) {
    LogCapture logs;
    TweenHandle running = TweenX(1.0f, 1.0f);
    // One step is enough to make this tween no longer fresh, so the sequence refuses it.
    rt->Step();
    TweenHandle endless = TweenY(1.0f, 0.5f).SetLoops(-1);
    TweenSequence seq = Tween::Sequence().Append(running).Append(endless);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "only a fresh tween"));
    EXPECT_TRUE(logs.Contains(LogType::Warning, "cannot loop forever"));
    // One 0.5 s pass of the endless tween counts, and the refused tween's 1 s does not.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    // This step starts the sequence, after which the interval below is refused and the length
    // stays as it was.
    rt->Step();
    seq.AppendInterval(1.0f);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "once it started"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    EXPECT_TRUE(running.IsActive()); // still playing on its own
}

TEST_F(Sequences, DelayedCallAndEmptySequence) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    TweenSequence empty = Tween::Sequence();
    rt->Step();
    EXPECT_FALSE(empty.IsActive());
    // 29 frames so far, one short of the 0.5 s delay. The next step reaches it.
    rt->Steps(28);
    EXPECT_EQ(calls, 0);
    rt->Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(Sequences, NestedSequencesPlayInsideTheirParent) {
    // The inner sequence lasts 0.5 s and takes x up and down again, so one pass of the parent
    // lasts 0.75 s, or 45 frames.
    TweenSequence inner = Tween::Sequence().Append(TweenX(1.0f, 0.25f)).Append(TweenX(0.0f, 0.25f));
    Tween::Sequence().Append(TweenY(1.0f, 0.25f)).Append(inner).SetLoops(2);
    rt->Steps(15 + 15);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(x, 1.0f);
    rt->Steps(15);
    EXPECT_EQ(x, 0.0f);
    rt->Steps(15 + 15); // second loop: y restarted from 0, inner again up
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(x, 1.0f);
    // Frame 90 ends the second and last pass, with the inner sequence played to its end again.
    rt->Steps(15);
    EXPECT_EQ(x, 0.0f);
}
