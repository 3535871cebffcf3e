#include "TweenTestSupport.h"

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/tween/WaitForTween.h"

using namespace engine;

using TweenControl = TweenFixture;

TEST_F(TweenControl, KillByTargetOrIdWithOrWithoutCompleting) {
    int a = 0, b = 0; // two targets
    TweenHandle xa = TweenX(10.0f, 1.0f).SetTarget(&a).SetId("bar");
    TweenHandle ya = TweenY(10.0f, 1.0f).SetTarget(&a);
    Record(xa, "xa");
    Record(ya, "ya");
    float z = 0;
    Tween::To<float>([&] { return z; }, [&](float v) { z = v; }, 10.0f, 1.0f).SetTarget(&b);
    rt->Steps(30);
    log.clear();

    EXPECT_EQ(Tween::Kill(&a), 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"xa:kill", "ya:kill"}));
    EXPECT_NEAR(x, 5.0f, 1e-4f); // left where it was
    EXPECT_FALSE(xa.IsActive());
    EXPECT_TRUE(Tween::IsTweening(&b));
    EXPECT_EQ(Tween::Kill(&a), 0);
    EXPECT_EQ(Tween::Kill(nullptr), 0); // names nothing, not the untargeted tweens
    EXPECT_EQ(Tween::KillById(""), 0);

    TweenHandle bar = TweenX(0.0f, 1.0f).SetId("bar");
    Record(bar, "bar");
    rt->Step();
    log.clear();
    EXPECT_EQ(Tween::KillById("bar", true), 1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"bar:update", "bar:complete", "bar:kill"}));
    EXPECT_TRUE(bar.IsComplete());
    rt->Steps(30);
    EXPECT_EQ(z, 10.0f);
}

TEST_F(TweenControl, CompleteBeforeStartRunsEveryCallbackOnce) {
    TweenHandle h = TweenX(3.0f, 1.0f).SetDelay(1.0f);
    Record(h, "x");
    h.Complete();
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"x:start", "x:update", "x:complete", "x:kill"}));
    h.Complete();
    h.Kill(true);
    rt->Steps(5);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenControl, CompletingAnEndlessTweenFinishesTheCurrentLoop) {
    TweenHandle h = TweenX(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    rt->Steps(40); // inside the second loop, which plays backwards
    h.Complete();
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenControl, PauseAndPlayByHandleTargetAndId) {
    int target = 0;
    TweenHandle h = TweenX(1.0f, 1.0f).SetTarget(&target);
    TweenHandle g = TweenY(1.0f, 1.0f).SetId("y");
    rt->Steps(15);
    EXPECT_EQ(Tween::Pause(&target), 1);
    EXPECT_EQ(Tween::PauseById("y"), 1);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsPaused());
    rt->Steps(30);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_NEAR(y, 0.25f, 1e-4f);
    Tween::Play(&target);
    g.Play();
    rt->Steps(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    h.Pause();
    rt->Steps(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 0.75f, 1e-4f);
}

TEST_F(TweenControl, TweenOfADestroyedTargetDiesQuietly) {
    GameObject* go = GameObject::Create("mover");
    Transform* t = &go->transform();
    TweenHandle move = Tween::Move(t, {5, 0, 0}, 1.0f);
    Record(move, "move");
    // A paused tween and a sequence holding a tween of the object go with it too.
    TweenHandle scale = Tween::Scale(t, 2.0f, 1.0f);
    scale.Pause();
    TweenSequence seq = Tween::Sequence().AppendInterval(0.1f).Append(Tween::LocalMove(t, {0, 1, 0}, 1.0f));
    Record(seq, "seq");
    rt->Steps(10);
    log.clear();
    Object::Destroy(go);
    rt->Step(); // destroyed at the end of this frame
    rt->Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Tween::Manager().ActiveCount(), 0u);
}

TEST_F(TweenControl, KillOrCompleteOfADestroyedTargetRunsNoCallback) {
    GameObject* go = GameObject::Create("mover");
    TweenHandle move = Tween::Move(&go->transform(), {5, 0, 0}, 1.0f);
    Record(move, "move");
    rt->Step();
    log.clear();
    Object::DestroyImmediate(go);
    move.Complete();
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenControl, CallbacksMayStartAndKillTweensMidUpdate) {
    TweenHandle second;
    TweenHandle first = TweenX(1.0f, 0.1f).OnComplete([&] { second = TweenY(1.0f, 0.5f); });
    // A tween that kills itself and another one from its own update.
    int other = 0;
    TweenHandle victim = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(&other);
    TweenHandle self = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) {
        Tween::KillById("self");
        Tween::Kill(&other);
    });
    self.SetId("self");
    Record(self, "self");
    rt->Steps(6); // `first` completes and starts `second`, which waits for the next frame
    EXPECT_EQ(Count("self:kill"), 1);
    EXPECT_EQ(Count("self:complete"), 0);
    EXPECT_FALSE(victim.IsActive());
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(y, 0.0f);
    rt->Steps(15);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
}

TEST_F(TweenControl, HandlesThatCaptureThemselvesAreReleased) {
    // Run under the leak checker: the callbacks hold the handle, the handle holds the tween.
    auto h = std::make_shared<TweenHandle>();
    *h = TweenX(1.0f, 0.1f).OnUpdate([h] { (void)h->IsActive(); });
    std::weak_ptr<TweenHandle> weak = h;
    h.reset();
    rt->Steps(10);
    EXPECT_TRUE(weak.expired());
}

namespace {

struct Waiter : Component {
    std::vector<std::string>* log = nullptr;
    Routine WaitThenMark(TweenRef tween, std::string name) {
        co_await WaitForTween{tween};
        log->push_back(name + " resumed at " + std::to_string(Time::frameCount()));
    }
};

} // namespace

TEST_F(TweenControl, RoutineWaitsForCompletionOrKill) {
    Waiter* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    w->log = &log;
    TweenHandle done = TweenX(1.0f, 0.5f);
    TweenSequence killed = Tween::Sequence().AppendInterval(10.0f);
    w->StartCoroutine(w->WaitThenMark(done, "done"));
    w->StartCoroutine(w->WaitThenMark(killed, "killed"));
    rt->Steps(20);
    killed.Kill();
    rt->Steps(9);
    EXPECT_EQ(log, std::vector<std::string>{"killed resumed at 21"});
    rt->Steps(2); // the tween completes in frame 30; the routine goes on in frame 31
    EXPECT_EQ(log, (std::vector<std::string>{"killed resumed at 21", "done resumed at 31"}));
    // A tween that already ended does not wait at all.
    w->StartCoroutine(w->WaitThenMark(done, "again"));
    EXPECT_EQ(log.back(), "again resumed at 31");
}

TEST_F(TweenControl, EachRuntimeHasItsOwnTweens) {
    TweenX(1.0f, 0.5f);
    float other = 0;
    {
        RuntimeScope second;
        Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { other = v; }).SetEase(Ease::Linear);
        second->Steps(15);
        EXPECT_EQ(Tween::Manager().ActiveCount(), 1u);
    }
    EXPECT_NEAR(other, 0.5f, 1e-4f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(Tween::Manager().ActiveCount(), 1u);
}

// Tweens live in pooled memory: a handle kept past its tween's end still reads that tween, and a
// tween made afterwards (perhaps in the memory of one whose handles are gone) is a tween of its own.
TEST_F(TweenFixture, AnEndedTweensHandleStaysItsOwnWhileNewTweensReuseMemory) {
    engine::TweenHandle first = TweenX(10, 0.5f);
    first.Kill();
    engine::TweenHandle second = TweenY(4, 0.5f);
    for (int i = 0; i < 3; ++i) {
        // Tweens made and ended with no handle left give their memory back for the next ones.
        TweenX(1, 0.1f).Kill();
    }
    engine::TweenHandle third = TweenX(8, 0.5f);
    EXPECT_FALSE(first.IsActive());
    first.Kill(true); // an ended tween's handle ignores calls
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(third.IsActive());
    rt->Steps(15);
    EXPECT_NEAR(y, 2.0f, 1e-4f);
    EXPECT_NEAR(x, 4.0f, 1e-4f);
    rt->Steps(15);
    EXPECT_EQ(y, 4.0f);
    EXPECT_EQ(x, 8.0f);
    EXPECT_FALSE(second.IsActive());
}
