/*
 * Checks coroutines owned by a component: when each kind of wait resumes, how nested routines hand
 * control back to their caller, and which events end a routine. Many journal lines carry
 * Time::frameCount(), so "s1@1" fixes both the order and the frame of a resume. Where the release
 * of memory matters, a shared_ptr passed by value lives in the coroutine's frame, and its use
 * count tells whether that frame still exists.
 */
#include "Probe.h"

#include "engine/FrameHooks.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using namespace coretest;

namespace {

class RoutineTest : public ::testing::Test {
protected:
    // Host's own hook lines go to hostHooks, which keeps j free for what the routines write. Both
    // stand before rt so that they outlive it.
    Journal j, hostHooks;
    RuntimeScope rt;
    // The initializer creates an object and hands it hostHooks, so this must stay below both
    // members.
    Probe* host = MakeProbe("Host", hostHooks);

    /// Writes "<tag>@<frame>" once the awaited wait is over.
    template <class Wait> static Routine After(Journal& j, Wait wait, std::string tag) {
        // The wait and the tag are parameters taken by value and live in the coroutine's frame, so
        // callers may pass temporaries. The journal is held by reference and must outlast the
        // routine.
        co_await wait;
        j.Add(tag + "@" + std::to_string(Time::frameCount()));
    }
};

// Writes one line before each wait and a last one when done. With 2 frames started at frame 0 that
// gives s0@0, s1@1 and "s done@2"; with 0 frames it ends without waiting.
Routine Steps(Journal& j, std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        j.Add(tag + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await WaitFrame{};
    }
    j.Add(tag + " done@" + std::to_string(Time::frameCount()));
}

// The token is held by the routine's frame, so its use count shows whether the frame still exists.
Routine Forever(std::shared_ptr<int> /*token*/, int* resumed) {
    for (;;) {
        // Also counts the first run inside StartCoroutine, so the number is one more than the
        // frames it was resumed in.
        ++*resumed;
        co_await WaitFrame{};
    }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    RoutineHandle h = host->StartCoroutine(Steps(j, "s", 2));
    EXPECT_EQ(j.Take(), (Lines{"s0@0"}));
    EXPECT_TRUE(h.IsRunning());
    rt->Steps(3);
    EXPECT_EQ(j.Take(), (Lines{"s1@1", "s done@2"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(host->StartCoroutine(Steps(j, "t", 0)).IsRunning()) << "a routine that ends at once";
}

TEST_F(RoutineTest, WaitFrameStartedInUpdateResumesNextFrame) {
    rt->Step();
    host->On(Hook::Update, [&](Probe& self) {
        // The second Update falls in frame 2, before that frame's routines are resumed. The new
        // wait must not end in the same frame, so both this routine and the one started in
        // LateUpdate resume in frame 3.
        if (self.Calls(Hook::Update) == 2) self.StartCoroutine(After(j, WaitFrame{}, "frame"));
    });
    host->On(Hook::LateUpdate, [&](Probe& self) {
        if (self.Calls(Hook::LateUpdate) == 2) self.StartCoroutine(After(j, WaitFrame{}, "late"));
    });
    rt->Steps(3);
    EXPECT_EQ(j.Take(), (Lines{"frame@3", "late@3"}));
}

TEST_F(RoutineTest, WaitSecondsCountsGameTime) {
    struct Case {
        float seconds, timeScale;
        // At scale 2 a frame counts 2/60 s, so 0.25 s takes 7.5 frames and resumes on the 8th. A
        // wait of zero seconds still takes one frame.
        int frames; // frames of 1/60 s until it resumes
    } cases[] = {{1.0f, 1.0f, 60},  {0.5f, 0.5f, 60}, {0.25f, 2.0f, 8},    {0.0f, 1.0f, 1},
                 {2.0f, 1.0f, 120}, {0.1f, 1.0f, 6},  {1.0f / 60, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << "s at x" << c.timeScale);
        Journal jl; // outlives the runtime
        RuntimeScope local;
        Probe* p = MakeProbe("P", jl);
        Time::SetTimeScale(c.timeScale);
        local->Steps(7); // start away from zero
        long long start = Time::frameCount();
        RoutineHandle h = p->StartCoroutine(After(jl, WaitSeconds{c.seconds}, "t"));
        // The routine ends right after its wait, so the handle going idle marks the frame of the
        // resume.
        bool resumed = local->StepUntil([&] { return !h.IsRunning(); }, 1000);
        ASSERT_TRUE(resumed);
        EXPECT_EQ(Time::frameCount() - start, c.frames);
    }
}

TEST_F(RoutineTest, WaitSecondsStandsStillWhilePaused) {
    RoutineHandle h = host->StartCoroutine(After(j, WaitSeconds{0.1f}, "t"));
    Time::State().paused = true;
    // Thirty frames are 0.5 s, five times the wait, yet none of it counts. The six frames after
    // the pause make up the whole 0.1 s.
    rt->Steps(30);
    EXPECT_TRUE(h.IsRunning());
    Time::State().paused = false;
    rt->Steps(6);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameFromTheNext) {
    int checks = 0;
    bool open = true;
    // The comma operator counts the check and then returns open. Both variables are captured by
    // reference, so the test can change the answer between frames.
    host->StartCoroutine(After(j, WaitUntil{[&] { return ++checks, open; }}, "open"));
    EXPECT_EQ(checks, 0) << "not checked in the frame it was started";
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"open@1"}));
    open = false;
    checks = 0;
    host->StartCoroutine(After(j, WaitUntil{[&] { return ++checks, open; }}, "later"));
    rt->Steps(4);
    // One check in each of frames 2 to 5, and none when the routine was started in frame 1.
    EXPECT_EQ(checks, 4);
    open = true;
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"later@6"}));
}

TEST_F(RoutineTest, WaitEndOfFrameRunsAfterTheLateUpdates) {
    j.perFrame = true;
    rt->Get<FrameHooks>().Add(FramePhase::Tweens, [&] { j.Add("tweens"); });
    Probe* p = MakeProbe("P", j);
    // Unlike WaitFrame, this wait ends in the frame it was started in, after the late updates and
    // the tweens.
    p->On(Hook::Update, [&](Probe& self) { self.StartCoroutine(After(j, WaitEndOfFrame{}, "end")); });
    j.Take();
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"P.Start", "P.FixedUpdate", "P.Update", "P.LateUpdate", "tweens", "end@1"}));
}

Routine Inner(Journal& j, int frames, std::shared_ptr<int> /*token*/) {
    for (int i = 0; i < frames; ++i)
        co_await WaitFrame{};
    j.Add("inner done@" + std::to_string(Time::frameCount()));
}

Routine Middle(Journal& j, std::shared_ptr<int> token) {
    // With no frames to wait, Inner ends without suspending and Middle goes on in the same call.
    co_await Inner(j, 0, token); // ends at once
    j.Add("middle after empty@" + std::to_string(Time::frameCount()));
    co_await Inner(j, 2, token);
    j.Add("middle done@" + std::to_string(Time::frameCount()));
}

Routine Outer(Journal& j, std::shared_ptr<int> token) {
    co_await Middle(j, token);
    j.Add("outer done@" + std::to_string(Time::frameCount()));
    co_await WaitFrame{};
    j.Add("outer end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
    auto token = std::make_shared<int>(0);
    RoutineHandle h = host->StartCoroutine(Outer(j, token));
    // StartCoroutine runs down through all three levels and returns at the first real wait, in the
    // second Inner.
    EXPECT_EQ(j.Take(), (Lines{"inner done@0", "middle after empty@0"}));
    rt->Steps(2);
    // Inner's end resumes Middle and then Outer within frame 2; no frame is lost on the way up.
    EXPECT_EQ(j.Take(), (Lines{"inner done@2", "middle done@2", "outer done@2"}));
    // The two owners are the test's own pointer and the parameter in Outer's frame.
    EXPECT_EQ(token.use_count(), 2) << "finished nested frames are released, the outer one holds its own";
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"outer end@3"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, StoppingANestedRoutineReleasesEveryFrame) {
    auto token = std::make_shared<int>(0);
    RoutineHandle h = host->StartCoroutine(Outer(j, token));
    EXPECT_GT(token.use_count(), 1);
    // The handle stands for the whole chain, so stopping it also ends the nested routine that is
    // waiting at that moment.
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    rt->Steps(4);
    // Read after four steps, so this checks that the frames are gone by then, not that they go
    // inside StopCoroutine.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(j.Take(), (Lines{"inner done@0", "middle after empty@0"}));
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutines) {
    auto token = std::make_shared<int>(0);
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartCoroutine(Forever(token, &a));
    RoutineHandle hb = host->StartCoroutine(Forever(token, &b));
    Probe* other = MakeProbe("Other", j);
    RoutineHandle hc = other->StartCoroutine(Forever(token, &c));
    rt->Step();
    host->StopCoroutine(ha);
    host->StopCoroutine(RoutineHandle{}); // stopping nothing is harmless
    rt->Step();
    // The first run and one step give 2. The second routine also gets the next step, which makes
    // 3.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->StopAllCoroutines();
    rt->Steps(2);
    EXPECT_EQ(b, 3);
    // One first run plus four steps.
    EXPECT_EQ(c, 5) << "another owner's routines go on";
    EXPECT_FALSE(ha.IsRunning() || hb.IsRunning());
    EXPECT_TRUE(hc.IsRunning());
    // The test's pointer and the frame of the routine still running on the other probe.
    EXPECT_EQ(token.use_count(), 2) << "stopped frames are released";
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    RoutineHandle self;
    int after = 0;
    // A lambda coroutine reaches its captures through the closure object, not its own frame, so
    // the closure is kept in a local that lasts until the routine has ended.
    auto routine = [&]() -> Routine {
        co_await WaitFrame{};
        // The first wait comes before this line, so StartCoroutine has returned and self holds the
        // handle by now.
        host->StopCoroutine(self);
        ++after; // runs on to its next wait
        co_await WaitFrame{};
        ++after;
    };
    self = host->StartCoroutine(routine());
    rt->Steps(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

// What happens to the owner of a running routine, and whether the routine goes on.
TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* name;
        void (*act)(Probe& owner, GameObject& parent);
        int resumes; // of the routine, counting its first run, after three more frames
    } cases[] = {
        {"owner destroyed at frame end", [](Probe& o, GameObject&) { Object::Destroy(&o); }, 3},
        {"owner destroyed at once", [](Probe& o, GameObject&) { Object::DestroyImmediate(&o); }, 2},
        {"object destroyed at frame end", [](Probe& o, GameObject&) { Object::Destroy(&o.gameObject()); }, 3},
        {"parent destroyed at once", [](Probe&, GameObject& p) { Object::DestroyImmediate(&p); }, 2},
        {"object deactivated", [](Probe& o, GameObject&) { o.gameObject().SetActive(false); }, 2},
        {"parent deactivated", [](Probe&, GameObject& p) { p.SetActive(false); }, 2},
        {"deactivated and reactivated",
         [](Probe& o, GameObject&) {
             o.gameObject().SetActive(false);
             // Switching off ends the routine for good; switching on again in the same gap between
             // frames does not bring it back.
             o.gameObject().SetActive(true);
         },
         2},
        {"owner disabled", [](Probe& o, GameObject&) { o.SetEnabled(false); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal jl; // outlives the runtime
        RuntimeScope local;
        auto token = std::make_shared<int>(0);
        int resumed = 0;
        GameObject* parent = GameObject::Create("Parent");
        Probe* owner = MakeProbe("Owner", jl, parent);
        RoutineHandle h = owner->StartCoroutine(Forever(token, &resumed));
        local->Step();
        // Two runs have been counted here: the first one and one step. An owner gone at once
        // leaves it at 2, one destroyed at frame end allows one more for 3, and a routine left
        // alone reaches 5.
        c.act(*owner, *parent);
        local->Steps(3);
        // Only the disabled owner expects 5: disabling a component, unlike deactivating its
        // object, leaves its routines running.
        bool keepsRunning = c.resumes == 5;
        EXPECT_EQ(h.IsRunning(), keepsRunning);
        EXPECT_EQ(resumed, c.resumes);
        EXPECT_EQ(token.use_count(), keepsRunning ? 2 : 1);
    }
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnOwner) {
    struct Case {
        const char* name;
        bool immediate, wholeObject;
    } cases[] = {{"component at once", true, false},
                 {"object at once", true, true},
                 {"component at frame end", false, false},
                 {"object at frame end", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal jl; // outlives the runtime
        RuntimeScope local;
        Probe* owner = MakeProbe("Owner", jl);
        Ref<Probe> ref = owner;
        int after = 0;
        // The owner is passed as a parameter and so is kept in the coroutine's frame.
        auto routine = [&](Probe* self) -> Routine {
            co_await WaitFrame{};
            Object* target = c.wholeObject ? static_cast<Object*>(&self->gameObject()) : self;
            c.immediate ? Object::DestroyImmediate(target) : Object::Destroy(target);
            // Adds 1 if the id can still be read. It also shows that the routine runs on to its
            // next wait even when its owner was destroyed at once.
            after += self->id() == "Owner"; // the owner's memory is still there this frame
            co_await WaitFrame{};
            ++after;
        };
        RoutineHandle h = owner->StartCoroutine(routine(owner));
        local->Steps(3);
        EXPECT_FALSE(ref);
        EXPECT_FALSE(h.IsRunning());
        // The 1 comes from the id check; the line after the second wait is not reached.
        EXPECT_EQ(after, 1);
    }
}

TEST_F(RoutineTest, RoutinesCanStartRoutines) {
    auto spawn = [&]() -> Routine {
        co_await WaitFrame{};
        // The child runs to its first wait inside this call, so its line comes before the
        // parent's. It is not resumed again in the same frame and finishes in frame 2.
        host->StartCoroutine(Steps(j, "child", 1));
        j.Add("parent@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(spawn());
    rt->Steps(2);
    EXPECT_EQ(j.Take(), (Lines{"child0@1", "parent@1", "child done@2"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    host->gameObject().SetActive(false);
    int resumed = 0;
    RoutineHandle h = host->StartCoroutine(Forever(std::make_shared<int>(0), &resumed));
    EXPECT_FALSE(h.IsRunning());
    // A refused routine does not run even to its first wait, unlike a normal start.
    EXPECT_EQ(resumed, 0);
    // The logged error names the inactive object.
    EXPECT_TRUE(log.Contains(LogType::Error, "'Host'"));
}

} // namespace
