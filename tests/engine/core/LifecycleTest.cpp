/*
 * Steps the engine frame by frame and compares the exact sequence of hook names that components
 * write into a shared journal. A test builds objects directly, through a prefab or in a scene
 * callback, acts on them, and calls Journal::Take, which returns and clears the lines, so an
 * expectation covers just what happened since the previous Take. The per-frame hooks of a Probe
 * reach the journal only while perFrame is set, so many tests leave it off to see wake, enable,
 * start, disable and destroy lines alone. An action attached with Probe::On runs after its hook's
 * line is written, which decides where its effects fall in the expected order.
 */
#include "Probe.h"

#include "engine/FrameHooks.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace coretest;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    Journal j; // outlives the runtime: shutdown hooks still write to it
    // Members are destroyed in reverse order of declaration, so the runtime goes first and the
    // journal is still there for the hooks that run during its shutdown. Keep rt below j.
    RuntimeScope rt;
};

// Marks two points within one frame: the resume after WaitFrame falls between Update and
// LateUpdate, the one after WaitEndOfFrame comes after the tweens. The coroutine frame keeps just
// a reference to the journal, so the journal must outlive the routine.
Routine FrameMarks(Journal& j) {
    co_await WaitFrame{};
    j.Add("routine");
    co_await WaitEndOfFrame{};
    j.Add("endOfFrame");
}

TEST_F(LifecycleTest, FirstFramesCallTheHooksInOrder) {
    j.perFrame = true;
    MakeProbe("A", j);
    EXPECT_EQ(j.Take(), (Lines{"A.Awake", "A.OnEnable"}))
        << "a component made outside a scene build wakes at once";
    // Start waits for the first step and then runs ahead of that frame's FixedUpdate. The second
    // step shows the same three frame calls without it.
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// A component that only holds data still wakes and starts, but the frame loop skips it.
class DataOnlyProbe : public Probe {
public:
    using Probe::Probe;
    // Probe overrides all three frame hooks, so they would be called and journalled here if this
    // did not return false.
    bool WantsFrameCalls() const override { return false; }
};

TEST_F(LifecycleTest, DataOnlyComponentsWakeAndStartButGetNoFrameCalls) {
    // Turned on so that a frame call made by mistake would show up in the journal.
    j.perFrame = true;
    engine::GameObject::Create("D")->AddComponent<DataOnlyProbe>("D", j);
    rt->Steps(2);
    EXPECT_EQ(j.Take(), (Lines{"D.Awake", "D.OnEnable", "D.Start"}));
}

// Overrides Update only: the frame loop learns that from the base versions and stops making the
// other two calls, while the calls it does make keep creation order among all components.
class UpdateOnly : public engine::Component {
public:
    explicit UpdateOnly(Journal& journal) : journal_(journal) {}
    void Update() override { journal_.Add("U.Update"); }

private:
    Journal& journal_;
};

TEST_F(LifecycleTest, ComponentsGetOnlyTheFrameCallsTheyOverrideInCreationOrder) {
    j.perFrame = true;
    MakeProbe("A", j);
    auto* onlyUpdate = engine::GameObject::Create("U")->AddComponent<UpdateOnly>(j);
    MakeProbe("B", j);
    // This frame is dropped from the journal, since it also holds the Start lines of A and B. The
    // loop below then checks that the order stays the same over three settled frames.
    rt->Step();
    j.Take();
    for (int frame = 0; frame < 3; ++frame) {
        rt->Step();
        EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "U.Update", "B.Update",
                                   "A.LateUpdate", "B.LateUpdate"}))
            << "frame " << frame;
    }
    EXPECT_TRUE(onlyUpdate->UsesFrameCall(FrameCall::Update));
    EXPECT_FALSE(onlyUpdate->UsesFrameCall(FrameCall::FixedUpdate));
    EXPECT_FALSE(onlyUpdate->UsesFrameCall(FrameCall::LateUpdate));
}

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    // The callback runs when the scene is built, so its line marks the point of the frame at which
    // a requested load is carried out.
    SceneManager::RegisterScene("Next", [&](Scene&) { j.Add("load"); });
    Probe* a = MakeProbe("A", j);
    Probe* b = MakeProbe("B", j);
    // Gets the Start calls out of the way before the frame under test.
    rt->Step();
    auto& hooks = rt->Get<FrameHooks>();
    hooks.Add(FramePhase::AfterFixedUpdate, [&] { j.Add("physics"); });
    hooks.Add(FramePhase::Tweens, [&] { j.Add("tweens"); });
    hooks.Add(FramePhase::FrameEnd, [&] { j.Add("frameEnd"); });
    // Records the touch count as seen from the calling hook: 0 in FixedUpdate and 1 in Update, so
    // a finger fed before the step becomes visible between the two.
    auto touches = [&](Probe&) { j.Add("touches=" + std::to_string(Input::touchCount())); };
    a->On(Hook::FixedUpdate, touches).On(Hook::Update, [&](Probe& p) {
        touches(p);
        // Destroy takes effect late in the frame: B still gets its Update and LateUpdate, and its
        // OnDisable and OnDestroy come after the end-of-frame routines.
        Object::Destroy(&b->gameObject());
        // Asked for during Update, the load waits until the destroyed objects have been dealt
        // with. Additive mode leaves A in place, so no teardown lines of A appear.
        SceneManager::LoadScene("Next", LoadSceneMode::Additive);
    });
    // Runs at once to its first wait, so "routine" is written in the next frame, after the
    // updates.
    a->StartCoroutine(FrameMarks(j));
    j.perFrame = true;
    j.Take();
    Input::Feed().FingerDown(0, {10, 10});
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "touches=0", "B.FixedUpdate", "physics", "A.Update",
                               "touches=1", "B.Update", "routine", "A.LateUpdate", "B.LateUpdate", "tweens",
                               "endOfFrame", "B.OnDisable", "B.OnDestroy", "load", "frameEnd"}));
}

TEST_F(LifecycleTest, SceneBuildWakesEveryComponentAfterTheWholeSceneExists) {
    Probe* seenByA = nullptr;
    SceneManager::RegisterScene("Level", [&](Scene&) {
        // B is created after A, so A's Awake can find it only if waking is held back until the
        // callback has returned.
        MakeProbe("A", j)->On(Hook::Awake,
                              [&](Probe&) { seenByA = SceneManager::Find("B")->GetComponent<Probe>(); });
        EXPECT_TRUE(j.lines.empty()) << "nothing wakes while the scene is being built";
        MakeProbe("B", j, SceneManager::Find("A"));
        MakeProbe("C", j);
    });
    // Called outside a frame, LoadScene builds and wakes the scene before it returns; no Step is
    // needed before the check.
    SceneManager::LoadScene("Level");
    EXPECT_EQ(j.Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    // Stops the test here if the lookup failed, before the pointer is used.
    ASSERT_NE(seenByA, nullptr);
    EXPECT_EQ(seenByA->id(), "B");
}

TEST_F(LifecycleTest, InstantiateWakesAfterTheWholeCopyIsBuilt) {
    Probe* childSeen = nullptr;
    // A prefab is a callable that builds the copy under the given parent and returns its root
    // object. Objects made inside it stay asleep until it returns.
    Prefab prefab = [&](Transform* parent) {
        Probe* root = MakeProbe("Root", j);
        root->transform().SetParent(parent, false);
        root->On(Hook::Awake, [&](Probe& self) {
            // Child is created after this action is attached. If Root woke too early, Find would
            // return null, childSeen would stay null and the assertion below would fail.
            if (Transform* child = self.transform().Find("Child")) childSeen = child->GetComponent<Probe>();
        });
        // Root already holds its component and sits under an active parent, so the empty journal
        // shows that waking is held back.
        EXPECT_TRUE(j.lines.empty());
        MakeProbe("Child", j, &root->gameObject());
        return &root->gameObject();
    };
    GameObject* holder = GameObject::Create("Holder");
    GameObject* copy = SceneManager::Instantiate(prefab, &holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    EXPECT_EQ(j.Take(), (Lines{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
    ASSERT_NE(childSeen, nullptr);
    EXPECT_EQ(childSeen->id(), "Child");
}

TEST_F(LifecycleTest, InstantiateInsideASceneAwakeWakesTheCopyBeforeReturning) {
    Prefab prefab = [&](Transform*) { return &MakeProbe("Copy", j)->gameObject(); };
    SceneManager::RegisterScene("Level", [&](Scene&) {
        MakeProbe("A", j)->On(Hook::Awake, [&](Probe&) {
            // Runs while the scene's components are being woken, yet the copy gets its Awake and
            // OnEnable inside this call. That puts them before "instantiated" and before A's own
            // OnEnable.
            SceneManager::Instantiate(prefab);
            j.Add("instantiated");
        });
        MakeProbe("B", j);
    });
    SceneManager::LoadScene("Level");
    EXPECT_EQ(j.Take(), (Lines{"A.Awake", "Copy.Awake", "Copy.OnEnable", "instantiated", "A.OnEnable",
                               "B.Awake", "B.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeOnAnInactiveObjectWaitsForActivation) {
    struct Case {
        const char* name;
        bool inactiveParent; // else the object itself is inactive
    } cases[] = {{"self", false}, {"parent", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal jl; // outlives the runtime
        // A fresh runtime for each case. The objects created below through static calls are driven
        // by local->Step, so it has to exist before they are made.
        RuntimeScope local;
        GameObject* parent = GameObject::Create("P");
        GameObject* go = GameObject::Create("X");
        go->transform().SetParent(&parent->transform());
        GameObject* switched = c.inactiveParent ? parent : go;
        switched->SetActive(false);
        // Added after the switch-off on purpose: on an active object the component would wake
        // inside AddComponent.
        Probe* p = go->AddComponent<Probe>("X", jl);
        local->Steps(3);
        EXPECT_TRUE(jl.lines.empty());
        EXPECT_FALSE(p->isActiveAndEnabled());
        // Activation runs Awake and OnEnable at once, whether the object itself or its parent was
        // off. Start still waits for the next step.
        switched->SetActive(true);
        EXPECT_EQ(jl.Take(), (Lines{"X.Awake", "X.OnEnable"}));
        local->Step();
        EXPECT_EQ(jl.Take(), (Lines{"X.Start"}));
    }
}

TEST_F(LifecycleTest, InactiveObjectInASceneBuildIsNotWokenWithTheScene) {
    SceneManager::RegisterScene("Level", [&](Scene&) {
        // The object goes inactive before the scene's components are woken, so A is passed over
        // and keeps its Awake for the later activation.
        MakeProbe("A", j)->gameObject().SetActive(false);
        MakeProbe("B", j);
    });
    SceneManager::LoadScene("Level");
    EXPECT_EQ(j.Take(), (Lines{"B.Awake", "B.OnEnable"}));
    // A was created first, so it is the front root object.
    GameObject* a = SceneManager::GetActiveScene()->GetRootGameObjects().front();
    a->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringASceneBuildWakesEvenIfMadeBefore) {
    GameObject* earlyObject = GameObject::Create("Early");
    earlyObject->SetActive(false);
    Probe* early = earlyObject->AddComponent<Probe>("Early", j); // never woken yet
    // Keeps the object through the scene load, so early can still be used in the callback and
    // after it.
    SceneManager::DontDestroyOnLoad(earlyObject);
    SceneManager::RegisterScene("Level", [&](Scene&) {
        MakeProbe("A", j);
        // This first activation comes while waking is held back for the scene build. The counts of
        // 1 below show that the wake is neither lost nor run twice.
        early->gameObject().SetActive(true);
    });
    SceneManager::LoadScene("Level");
    EXPECT_EQ(early->Calls(Hook::Awake), 1);
    EXPECT_EQ(early->Calls(Hook::OnEnable), 1);
    EXPECT_TRUE(early->isActiveAndEnabled());
}

// Steps of a script of activity changes over P > C > G, each with the hooks it must cause.
TEST_F(LifecycleTest, SetActiveRunsHooksThroughTheHierarchy) {
    Probe* p = MakeProbe("P", j);
    Probe* c = MakeProbe("C", j, &p->gameObject());
    Probe* g = MakeProbe("G", j, &c->gameObject());
    j.Take();
    struct Step {
        const char* what;
        GameObject* target;
        bool active;
        Lines hooks;
    } script[] = {
        {"parent off", &p->gameObject(), false, {"P.OnDisable", "C.OnDisable", "G.OnDisable"}},
        {"parent off again", &p->gameObject(), false, {}},
        {"child off under inactive parent", &c->gameObject(), false, {}},
        {"parent on, child stays off", &p->gameObject(), true, {"P.OnEnable"}},
        {"child on", &c->gameObject(), true, {"C.OnEnable", "G.OnEnable"}},
        {"grandchild off", &g->gameObject(), false, {"G.OnDisable"}},
        {"parent off with grandchild off", &p->gameObject(), false, {"P.OnDisable", "C.OnDisable"}},
        {"grandchild on under inactive parent", &g->gameObject(), true, {}},
        {"parent on", &p->gameObject(), true, {"P.OnEnable", "C.OnEnable", "G.OnEnable"}},
    };
    // The rows build on each other and can't be reordered. For example, C is switched off while P
    // is inactive, which causes no hook; when P comes back, only P.OnEnable runs, because C's own
    // flag is off and G, though on itself, lies below C.
    for (const Step& s : script) {
        s.target->SetActive(s.active);
        EXPECT_EQ(j.Take(), s.hooks) << s.what;
    }
    // One Awake for each of the three probes, although G alone is enabled three times in all.
    EXPECT_EQ(p->Calls(Hook::Awake) + c->Calls(Hook::Awake) + g->Calls(Hook::Awake), 3) << "Awake runs once";
}

TEST_F(LifecycleTest, SetActiveInsideAHookLeavesConsistentState) {
    Probe* a = MakeProbe("A", j);
    Probe* b = MakeProbe("B", j);
    b->transform().SetParent(&a->transform());
    // A switches its own object back off while it is being switched on.
    a->On(Hook::OnEnable, [](Probe& self) { self.gameObject().SetActive(false); });
    // Needed to get a fresh activation, since the action runs only on OnEnable and A was enabled
    // when it was made.
    a->gameObject().SetActive(false);
    j.Take();
    // A's OnEnable switches A off again, so A.OnDisable runs inside this call. The outer
    // activation must then notice the change and not go on to enable B.
    a->gameObject().SetActive(true);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->isActiveAndEnabled());
    EXPECT_EQ(j.Take(), (Lines{"A.OnEnable", "A.OnDisable"})) << "B never sees the short activation";
}

// The enable hooks follow the combination of the component's enabled flag and the object's
// activity, and run only when that combination changes.
TEST_F(LifecycleTest, SetEnabledRunsEnableHooksOnlyWhenTheyMatter) {
    Probe* a = MakeProbe("A", j);
    j.Take();
    struct Step {
        const char* what;
        std::function<void()> act;
        Lines hooks;
    } script[] = {
        {"disable", [&] { a->SetEnabled(false); }, {"A.OnDisable"}},
        {"disable again", [&] { a->SetEnabled(false); }, {}},
        {"deactivate while disabled", [&] { a->gameObject().SetActive(false); }, {}},
        {"enable on inactive object", [&] { a->SetEnabled(true); }, {}},
        {"activate", [&] { a->gameObject().SetActive(true); }, {"A.OnEnable"}},
        {"enable again", [&] { a->SetEnabled(true); }, {}},
    };
    // Each row starts from the state the last one left. Enabling A on its inactive object causes
    // nothing, and the OnEnable comes with the activation in the next row.
    for (const Step& s : script) {
        s.act();
        EXPECT_EQ(j.Take(), s.hooks) << s.what;
    }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdatesUntilEnabled) {
    j.perFrame = true;
    Probe* a = nullptr;
    SceneManager::RegisterScene("Level", [&](Scene&) {
        a = MakeProbe("A", j);
        // OnEnable hasn't run yet at this point, so switching off causes no OnDisable either.
        a->SetEnabled(false);
    });
    SceneManager::LoadScene("Level");
    EXPECT_EQ(j.Take(), (Lines{"A.Awake"})) << "Awake runs for a disabled component, OnEnable does not";
    rt->Steps(3);
    EXPECT_TRUE(j.lines.empty());
    a->SetEnabled(true);
    EXPECT_EQ(j.Take(), (Lines{"A.OnEnable"}));
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    a->SetEnabled(false);
    // A step with the component disabled adds no lines, so the journal goes straight from
    // A.OnDisable to A.OnEnable.
    rt->Step();
    a->SetEnabled(true);
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}))
        << "Start runs once";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    j.perFrame = true;
    Probe* a = MakeProbe("A", j);
    a->On(Hook::Update, [&](Probe& self) {
        // The count is raised before the action runs, so 2 means the second frame's Update. The
        // test also keeps this from making a new B in later frames.
        if (self.Calls(Hook::Update) == 2) MakeProbe("B", j);
    });
    rt->Step();
    j.Take();
    rt->Step();
    // B wakes inside A's Update but gets no LateUpdate in this frame, because it has not started.
    EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                               "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsInCreationOrder) {
    SceneManager::RegisterScene("Level", [&](Scene&) {
        for (const char* id : {"A", "B", "C"})
            MakeProbe(id, j);
    });
    SceneManager::LoadScene("Level");
    // A2 sits on the first object but is the newest component. It starts last, so the order
    // follows the creation of components and not their objects.
    SceneManager::Find("A")->AddComponent<Probe>("A2", j);
    j.Take();
    rt->Step();
    EXPECT_EQ(j.Take(), (Lines{"A.Start", "B.Start", "C.Start", "A2.Start"}));
}

TEST_F(LifecycleTest, ParentingUnderAnInactiveObjectDisables) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    Probe* a = MakeProbe("A", j);
    j.Take();
    // A's own active flag stays on; it is the inactive parent that disables it. Moving back to the
    // root is therefore enough to enable it again.
    a->transform().SetParent(&off->transform());
    EXPECT_EQ(j.Take(), (Lines{"A.OnDisable"}));
    EXPECT_FALSE(a->isActiveAndEnabled());
    a->transform().SetParent(nullptr);
    EXPECT_EQ(j.Take(), (Lines{"A.OnEnable"}));
    EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ParentingOutOfAnInactiveObjectWakesAComponentNeverWoken) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* go = GameObject::Create("X");
    go->transform().SetParent(&off->transform());
    Probe* p = go->AddComponent<Probe>("X", j);
    EXPECT_TRUE(j.lines.empty());
    // Leaving the inactive parent counts as the first activation, so Awake runs here without a
    // SetActive call.
    go->transform().SetParent(nullptr);
    EXPECT_EQ(j.Take(), (Lines{"X.Awake", "X.OnEnable"}));
    EXPECT_TRUE(p->isActiveAndEnabled());
}

// Writes each pause and resume it hears of into the journal ("A.Pause(1)").
class PauseListener : public engine::Component {
public:
    PauseListener(std::string id, Journal& journal) : id_(std::move(id)), journal_(journal) {}
    void OnApplicationPause(bool paused) override {
        // std::to_string turns the bool into a number, so a pause reads "Pause(1)" and a resume
        // "Pause(0)".
        journal_.Add(id_ + ".Pause(" + std::to_string(paused) + ")");
    }

private:
    std::string id_;
    Journal& journal_;
};

TEST_F(LifecycleTest, PauseAndResumeReachEveryRunningComponentOncePerChangeInCreationOrder) {
    auto* a = GameObject::Create("A")->AddComponent<PauseListener>("A", j);
    MakeProbe("P", j); // does not listen
    GameObject* hidden = GameObject::Create("H");
    hidden->AddComponent<PauseListener>("H", j);
    // H is hidden and D, below, is disabled, so neither counts as running when the pause comes.
    hidden->SetActive(false);
    GameObject::Create("B")->AddComponent<PauseListener>("B", j);
    GameObject::Create("D")->AddComponent<PauseListener>("D", j)->SetEnabled(false);
    rt->Step();
    j.Take();

    EXPECT_FALSE(rt->applicationPaused());
    rt->SetApplicationPaused(false);
    EXPECT_TRUE(j.Take().empty()) << "not paused: nothing changed";
    rt->SetApplicationPaused(true);
    // Repeating the current state is no change, so A and B get one call each.
    rt->SetApplicationPaused(true);
    EXPECT_EQ(j.Take(), (Lines{"A.Pause(1)", "B.Pause(1)"}));
    EXPECT_TRUE(rt->applicationPaused());

    a->SetEnabled(false);
    // The receivers are those running at the moment of each change. A was told of the pause but
    // misses the resume because it is disabled, while H, hidden at the pause, hears the resume,
    // ahead of B because it was created earlier.
    hidden->SetActive(true);
    j.Take();
    rt->SetApplicationPaused(false);
    EXPECT_EQ(j.Take(), (Lines{"H.Pause(0)", "B.Pause(0)"}));
}

} // namespace
