/*
 * Checks when a destroyed object really goes, which hooks run on the way and in what order, and
 * what may still be used meanwhile. The tests drive the runtime one Step at a time: Destroy leaves
 * its target alive until the end of a frame, while DestroyImmediate runs the hooks before it
 * returns. Probe components write their hooks into a Journal and run the lambdas hung on them with
 * On, which is how a test acts from inside a frame. A Ref turns false once its target is
 * destroyed, so it answers where a raw pointer could no longer be read.
 */
#include "Probe.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace engine;
using namespace coretest;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    // Declared before the runtime so that it is destroyed after it: probes still alive at the end
    // of a test write their last hooks here while the runtime shuts down.
    Journal j;
    RuntimeScope rt;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrame) {
    Probe* a = MakeProbe("A", j);
    Probe* b = MakeProbe("B", j);
    Ref<Probe> ref = b;
    bool usableAfterCall = false;
    a->On(Hook::Update, [&](Probe&) {
        Object::Destroy(&b->gameObject());
        // Asked right after the call, inside the same Update, and kept in a flag because B is gone
        // by the time the step returns.
        usableAfterCall = ref && b->gameObject().GetComponent<Probe>() == b && !b->IsDestroyed();
    });
    bool lateUpdated = false;
    // LateUpdate follows the Update that asked for the destruction, so reaching it shows that the
    // wait goes past the current phase.
    b->On(Hook::LateUpdate, [&](Probe&) { lateUpdated = true; });
    rt->Step();
    EXPECT_TRUE(usableAfterCall);
    EXPECT_TRUE(lateUpdated) << "the object lives out the frame";
    EXPECT_FALSE(ref);
    // Update and LateUpdate leave no lines although both ran; tests that need them use Calls or a
    // flag.
    EXPECT_EQ(j.Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                               "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(DestroyTest, DestroyOutsideAFrameHappensAtTheEndOfTheNext) {
    Ref<Probe> a = MakeProbe("A", j);
    Object::Destroy(a.get());
    EXPECT_TRUE(a);
    rt->Step();
    EXPECT_FALSE(a);
}

TEST_F(DestroyTest, DestroyImmediateRunsTheHooksBeforeReturning) {
    Probe* a = MakeProbe("A", j);
    GameObject* go = &a->gameObject();
    Ref<Probe> ref = a;
    Ref<GameObject> goRef = go;
    // Take also empties the journal, so the comparison below sees just what the destruction adds.
    j.Take();
    Object::DestroyImmediate(go);
    EXPECT_EQ(j.Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(SceneManager::Find("A"), nullptr);
    EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(), nullptr);
}

TEST_F(DestroyTest, ChildrenAreDestroyedWithTheirParent) {
    struct Case {
        const char* name;
        void (*destroy)(Object*);
    } cases[] = {{"deferred", Object::Destroy}, {"immediate", Object::DestroyImmediate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal jl; // outlives the runtime
        RuntimeScope local;
        Probe* p = MakeProbe("P", jl);
        Probe* ch = MakeProbe("C", jl, &p->gameObject());
        Probe* g = MakeProbe("G", jl, &ch->gameObject());
        GameObject* keep = GameObject::Create("Keep");
        Ref<Probe> refs[] = {p, ch, g};
        Ref<GameObject> childObject = &ch->gameObject();
        local->Step();
        jl.Take();
        c.destroy(&p->gameObject());
        // The deferred row runs its hooks in this step; for the immediate row they have run
        // already and the step must add nothing.
        local->Step();
        for (auto& r : refs)
            EXPECT_FALSE(r);
        EXPECT_FALSE(childObject);
        // The whole subtree is disabled, parent first, before the first OnDestroy runs, so no
        // object is torn down while one below it is still enabled.
        EXPECT_EQ(jl.Take(), (Lines{"P.OnDisable", "C.OnDisable", "G.OnDisable", "P.OnDestroy", "C.OnDestroy",
                                    "G.OnDestroy"}));
        EXPECT_EQ(SceneManager::GetActiveScene()->GetAllGameObjects(), std::vector<GameObject*>{keep});
    }
}

// A pool or a scene root holds many objects: they leave the scene in one go, and the objects
// made between them stay, in their order.
TEST_F(DestroyTest, ABigSubtreeLeavesTheOtherObjectsOfTheSceneInOrder) {
    std::vector<GameObject*> kept{GameObject::Create("Keep0")};
    GameObject* pool = GameObject::Create("Pool");
    std::vector<Ref<GameObject>> members;
    for (int i = 0; i < 20; ++i) {
        GameObject* member = GameObject::Create("Member" + std::to_string(i));
        // Even members hang under the pool and odd ones under Member0, which makes the subtree two
        // levels deep. The list is still empty at i = 0, but 0 is even, so front() is not
        // evaluated then.
        member->transform().SetParent(&(i % 2 ? *members.front().get() : *pool).transform(), false);
        members.emplace_back(member);
        // Runs for i = 0, 5, 10 and 15, so with the object made before the pool five are kept,
        // scattered among the members. The final comparison is by pointer, so the repeated name
        // Keep0 does not matter.
        if (i % 5 == 0) kept.push_back(GameObject::Create("Keep" + std::to_string(i)));
    }
    Object::DestroyImmediate(pool);
    for (const auto& member : members)
        EXPECT_FALSE(member);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetAllGameObjects(), kept);
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C");
    c->transform().SetParent(&p->transform());
    Object::DestroyImmediate(c);
    EXPECT_EQ(p->transform().childCount(), 0);
    Object::DestroyImmediate(p); // must not touch the freed child
    rt->Step();
}

// A's Update destroys a victim; every row must be memory-safe and leave the right updates.
TEST_F(DestroyTest, DestroyingDuringAnUpdateIsSafe) {
    enum class Victim { Self, SelfObject, Earlier, Later };
    struct Case {
        const char* name;
        Victim victim;
        bool immediate;
        int earlierUpdates, laterUpdates; // in the frame of the destruction
    } cases[] = {
        {"self, deferred", Victim::Self, false, 1, 1},
        {"self, immediate", Victim::Self, true, 1, 1},
        {"own object, immediate", Victim::SelfObject, true, 1, 1},
        {"earlier component, immediate", Victim::Earlier, true, 1, 1},
        {"later component, immediate", Victim::Later, true, 1, 0},
        {"later component, deferred", Victim::Later, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal jl; // outlives the runtime
        RuntimeScope local;
        Probe* earlier = MakeProbe("E", jl);
        Probe* a = MakeProbe("A", jl);
        Probe* later = MakeProbe("L", jl);
        local->Step();
        bool touchedAfter = false, fired = false;
        a->On(Hook::Update, [&](Probe& self) {
            // exchange returns the old value, so the first call goes on and later ones stop here.
            // Without it the extra frames at the end would destroy again through pointers to
            // objects that are already gone.
            if (std::exchange(fired, true)) return;
            // The casts give the branches one common type, Object*, since a Probe* and a
            // GameObject* do not convert to each other.
            Object* target = c.victim == Victim::Self         ? static_cast<Object*>(&self)
                             : c.victim == Victim::SelfObject ? &self.gameObject()
                             : c.victim == Victim::Earlier    ? static_cast<Object*>(earlier)
                                                              : later;
            c.immediate ? Object::DestroyImmediate(target) : Object::Destroy(target);
            // In the immediate rows that target A, this reads a component whose destruction has
            // already run: its memory has to last until the frame is over, because its own Update
            // is still on the stack.
            touchedAfter = self.id() == "A" && self.gameObject().name() == "A"; // still readable this frame
        });
        // Destroying A's object takes A with it, so both self rows watch the same component.
        Probe* victim = c.victim == Victim::Earlier ? earlier : c.victim == Victim::Later ? later : a;
        Ref<Probe> victimRef = victim;
        // Taken after the first step, so that the differences below count the updates of one
        // frame.
        int earlierBefore = earlier->Calls(Hook::Update), laterBefore = later->Calls(Hook::Update);
        local->Step();
        EXPECT_TRUE(touchedAfter);
        EXPECT_FALSE(victimRef);
        // The victim can't be asked for its count after the step, so just the neighbours that
        // survive are read.
        if (victim != earlier) {
            EXPECT_EQ(earlier->Calls(Hook::Update) - earlierBefore, c.earlierUpdates);
        }
        if (victim != later) {
            EXPECT_EQ(later->Calls(Hook::Update) - laterBefore, c.laterUpdates);
        }
        // More frames run without the victim, which would bring out an entry for it left behind in
        // the update order.
        local->Steps(2);
    }
}

TEST_F(DestroyTest, OnDestroyRunsOnlyForAwokenComponents) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    // Added to an inactive object, so it never wakes and its destruction must pass without a hook.
    off->AddComponent<Probe>("Sleeper", j);
    Probe* awake = MakeProbe("Awake", j);
    awake->transform().SetParent(&off->transform()); // woken earlier, now inactive
    j.Take();
    Object::DestroyImmediate(off);
    // There is no OnDisable line because the component was already inactive through its new parent
    // when it was destroyed.
    EXPECT_EQ(j.Take(), (Lines{"Awake.OnDestroy"}));
}

TEST_F(DestroyTest, DestroyingAComponentKeepsTheRestOfTheObject) {
    Probe* a = MakeProbe("A", j);
    Probe* a2 = a->gameObject().AddComponent<Probe>("A2", j);
    j.Take();
    Object::Destroy(a);
    rt->Step();
    EXPECT_EQ(a2->gameObject().GetComponent<Probe>(), a2);
    // A was asked to go before its first frame, yet it still gets Start: the request takes effect
    // at the end of that frame.
    EXPECT_EQ(j.Take(), (Lines{"A.Start", "A2.Start", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(DestroyTest, TransformCannotBeDestroyedOnItsOwn) {
    LogCapture log;
    GameObject* go = GameObject::Create("X");
    Object::DestroyImmediate(&go->transform());
    Object::Destroy(&go->transform());
    rt->Step();
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_FALSE(go->transform().IsDestroyed());
    EXPECT_TRUE(log.Contains(LogType::Error, "'X'"));
}

TEST_F(DestroyTest, HooksOnceEvenWhenDestroyedRepeatedly) {
    Probe* a = MakeProbe("A", j);
    // Asks again for the destruction that is in progress; it must neither recurse without end nor
    // run the hooks a second time.
    a->On(Hook::OnDestroy, [](Probe& self) { Object::DestroyImmediate(&self.gameObject()); });
    j.Take();
    Object::Destroy(&a->gameObject());
    Object::Destroy(&a->gameObject());
    Object::Destroy(a);
    // Destroys the object while three deferred requests for it are waiting. The following Step has
    // to drop them instead of acting on something already destroyed.
    Object::DestroyImmediate(&a->gameObject());
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(DestroyTest, HooksThatChangeTheObjectWhileItIsDestroyedAreSafe) {
    Probe* p = MakeProbe("P", j);
    Probe* sibling = p->gameObject().AddComponent<Probe>("S", j);
    Probe* child = MakeProbe("C", j, &p->gameObject());
    GameObject* pGo = &p->gameObject();
    // Runs while the object's components are being disabled: it adds one to the list in use and
    // destroys another whose turn has yet to come.
    p->On(Hook::OnDisable, [&](Probe& self) {
        self.gameObject().AddComponent<Probe>("Late", j);
        Object::DestroyImmediate(sibling);
    });
    p->On(Hook::OnDestroy, [&](Probe&) {
        Object::DestroyImmediate(&child->gameObject());
        // Eight additions are enough to make a vector move its storage, which would break a loop
        // that holds an iterator or reference into it.
        for (int i = 0; i < 8; ++i)
            pGo->AddComponent<Probe>("More", j);
    });
    Ref<Probe> refs[] = {p, sibling, child};
    Object::DestroyImmediate(pGo);
    // Read through the raw pointer, so it has to come before the Step: a destroyed component stays
    // readable until the frame ends.
    EXPECT_EQ(sibling->Calls(Hook::OnDestroy), 1);
    rt->Step();
    for (auto& r : refs)
        EXPECT_FALSE(r);
    EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(true), nullptr) << "components added while dying die too";
}

TEST_F(DestroyTest, RuntimeShutdownDestroysEveryAwokenComponent) {
    // Lives outside the block so that it can be read after the runtime has gone.
    Journal jl;
    {
        RuntimeScope local;
        MakeProbe("A", jl);
        MakeProbe("B", jl, &MakeProbe("P", jl)->gameObject());
        Probe* d = MakeProbe("D", jl);
        SceneManager::DontDestroyOnLoad(&d->gameObject());
        GameObject* off = GameObject::Create("Off");
        off->SetActive(false);
        off->AddComponent<Probe>("Sleeper", jl);
        local->Step();
        jl.Take();
    }
    std::vector<std::string> destroyed;
    // Keeps the name before the dot, so "A.OnDestroy" gives "A". Sleeper never woke and must not
    // appear.
    for (auto& line : jl.lines)
        if (line.ends_with(".OnDestroy")) destroyed.push_back(line.substr(0, line.find('.')));
    // Sorted because the test fixes who is destroyed at shutdown, not in what order.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (Lines{"A", "B", "D", "P"}));
}

} // namespace
