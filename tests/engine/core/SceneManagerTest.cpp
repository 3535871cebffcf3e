/*
 * Loads, unloads and searches small scenes, and checks what becomes of their objects. Probes write
 * their lifecycle calls into one shared journal, and the fixture's subscriptions write scene
 * events into the same one, so a single list comparison checks hooks and events in their common
 * order. Most tests empty the journal with j.Take() after the set-up, which leaves only the lines
 * of the step under test. Scene calls made outside a frame take effect at once, while those made
 * from a hook inside rt->Step() wait for the end of that frame.
 */
#include "Probe.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace coretest;

namespace {

// Scenes A, B and C each hold one object named after the scene with a probe of the same name.
class SceneManagerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime already exists when the scenes
    // are registered. The builders capture the fixture and write to its journal, so they may only
    // run while the fixture lives.
    SceneManagerTest() {
        for (const char* name : {"A", "B", "C"})
            SceneManager::RegisterScene(name, [this, name](Scene&) { MakeProbe(name, j); });
        loaded = SceneManager::sceneLoaded().Subscribe([this](Scene* s, LoadSceneMode m) {
            j.Add("loaded " + s->name() + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
        unloaded =
            SceneManager::sceneUnloaded().Subscribe([this](const std::string& n) { j.Add("unloaded " + n); });
    }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> out;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            out.push_back(SceneManager::GetSceneAt(i)->name());
        return out;
    }
    // Gives null both when no active object has that name and when the object has no probe. Find
    // skips inactive objects, so fetch a probe before deactivating its object.
    static Probe* ProbeOf(const std::string& object) {
        GameObject* go = SceneManager::Find(object);
        return go ? go->GetComponent<Probe>() : nullptr;
    }

    // The order matters: members are destroyed in reverse, so the subscriptions go first, then the
    // runtime, and the journal last. Whatever still writes a line while the runtime is torn down
    // finds the journal alive.
    Journal j;
    RuntimeScope rt;
    Subscription loaded, unloaded;
};

TEST_F(SceneManagerTest, SingleLoadReplacesEveryLoadedScene) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    // A Ref turns false once its probe is destroyed, which a plain pointer could not show.
    Ref<Probe> a = ProbeOf("A"), b = ProbeOf("B");
    j.Take();
    SceneManager::LoadScene("C");
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(LoadedNames(), (Lines{"C"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
    // Old scenes go one at a time in load order, each with its hooks and its unloaded event,
    // before anything of C is built. No Start appears because no frame has run.
    EXPECT_EQ(j.Take(), (Lines{"A.OnDisable", "A.OnDestroy", "unloaded A", "B.OnDisable", "B.OnDestroy",
                               "unloaded B", "C.Awake", "C.OnEnable", "loaded C single"}));
}

TEST_F(SceneManagerTest, SurvivorsOutliveSingleLoads) {
    SceneManager::LoadScene("A");
    Probe* keeper = MakeProbe("Keeper", j);
    // The child is never marked itself; it has to survive through its parent.
    MakeProbe("KeeperChild", j, &keeper->gameObject());
    SceneManager::DontDestroyOnLoad(&keeper->gameObject());
    Ref<Probe> keep = keeper;
    // Two replacements in a row show that the survivors are not merely spared by the first one.
    SceneManager::LoadScene("B");
    SceneManager::LoadScene("C");
    EXPECT_TRUE(keep);
    EXPECT_EQ(keeper->gameObject().scene(), &SceneManager::DontDestroyOnLoadScene());
    ASSERT_NE(ProbeOf("KeeperChild"), nullptr);
    EXPECT_EQ(ProbeOf("KeeperChild")->gameObject().scene(), &SceneManager::DontDestroyOnLoadScene());
    // Moving to the surviving scene must not pass through a disable and enable.
    EXPECT_EQ(keeper->Calls(Hook::OnDisable), 0);
}

TEST_F(SceneManagerTest, SurviveLoadOfAChildKeepsItsWholeTree) {
    // Capturing from before the first load means the single expected entry is the only one logged
    // in the whole test.
    LogCapture log;
    SceneManager::LoadScene("A");
    GameObject* root = GameObject::Create("Root");
    Probe* child = MakeProbe("Child", j, root);
    SceneManager::DontDestroyOnLoad(&child->gameObject());
    Ref<Probe> ref = child;
    SceneManager::LoadScene("B");
    EXPECT_TRUE(ref);
    EXPECT_EQ(log.Entries().size(), 1u) << "a warning says the root was kept instead";
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheOthersAndTheActiveScene) {
    SceneManager::LoadScene("A");
    Ref<Probe> a = ProbeOf("A");
    j.Take();
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    EXPECT_TRUE(a);
    EXPECT_EQ(LoadedNames(), (Lines{"A", "B"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_EQ(ProbeOf("B")->gameObject().scene()->name(), "B") << "built into its own scene";
    // An object created without naming a scene goes to the active one, which is still A although B
    // was loaded later.
    EXPECT_EQ(GameObject::Create("Later")->scene()->name(), "A");
    EXPECT_EQ(j.Take(), (Lines{"B.Awake", "B.OnEnable", "loaded B additive"}));
}

TEST_F(SceneManagerTest, UnloadDestroysOnlyThatScene) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Ref<Probe> a = ProbeOf("A"), b = ProbeOf("B");
    j.Take();
    auto op = SceneManager::UnloadSceneAsync("A"); // outside a frame: at once
    EXPECT_TRUE(op->isDone());
    // B has not seen a frame yet, so this step gives it its Start. A has none in the journal
    // because it was gone before its first frame.
    rt->Step();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(LoadedNames(), (Lines{"B"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B") << "another loaded scene becomes active";
    EXPECT_EQ(j.Take(), (Lines{"A.OnDisable", "A.OnDestroy", "unloaded A", "B.Start"}));
}

TEST_F(SceneManagerTest, LoadAskedDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("A");
    Probe* a = ProbeOf("A");
    // Both flags start at the opposite of the expected value, so the test also fails if LateUpdate
    // never runs.
    bool bLoadedDuringLateUpdate = true, aAliveDuringLateUpdate = false;
    a->On(Hook::Update, [](Probe&) { SceneManager::LoadScene("B"); });
    a->On(Hook::LateUpdate, [&](Probe&) {
        bLoadedDuringLateUpdate = SceneManager::GetSceneByName("B") != nullptr;
        aAliveDuringLateUpdate = SceneManager::GetSceneByName("A") != nullptr;
    });
    rt->Step();
    EXPECT_FALSE(bLoadedDuringLateUpdate);
    EXPECT_TRUE(aAliveDuringLateUpdate);
    EXPECT_EQ(LoadedNames(), (Lines{"B"}));
    // B can only be looked up after the step, since it is built at the end of that frame. Its
    // Awake runs while it is built, but its Start waits for a frame of its own.
    Probe* b = ProbeOf("B");
    EXPECT_EQ(b->Calls(Hook::Awake), 1);
    EXPECT_EQ(b->Calls(Hook::Start), 0) << "the new scene starts with the next frame";
    rt->Step();
    EXPECT_EQ(b->Calls(Hook::Start), 1);
}

TEST_F(SceneManagerTest, AsyncOperationCompletesAtTheEndOfTheFrame) {
    SceneManager::LoadScene("A");
    std::shared_ptr<AsyncOperation> op;
    int completions = 0;
    Subscription onDone;
    ProbeOf("A")->On(Hook::Update, [&](Probe&) {
        // A stays loaded beside B, so this hook runs again in the second step. Without the guard
        // it would ask for B a second time and replace op.
        if (op) return;
        op = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
        // Subscribing after the request is early enough, because the load waits for the end of the
        // frame. The subscription is stored outside the hook so that it lasts until then.
        onDone = op->completed.Subscribe([&](AsyncOperation* done) {
            EXPECT_EQ(done, op.get());
            EXPECT_NE(SceneManager::GetSceneByName("B"), nullptr) << "the scene is there when it completes";
            ++completions;
        });
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(op->progress(), 0.0f);
    });
    rt->Step();
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    // A further frame shows that completion is reported once and not repeated.
    rt->Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndChangeNothing) {
    SceneManager::LoadScene("A");
    LogCapture log;
    j.Take();
    SceneManager::LoadScene("Nowhere");
    // Unknown names still give back an operation, already done, so callers need no null check
    // before waiting on it.
    auto op = SceneManager::LoadSceneAsync("Nowhere2", LoadSceneMode::Additive);
    auto unload = SceneManager::UnloadSceneAsync("Nowhere3");
    EXPECT_EQ(LoadedNames(), (Lines{"A"}));
    EXPECT_TRUE(j.lines.empty()) << "a failed single load unloads nothing";
    // The quotes are part of the search text: a bare Nowhere would also match the messages about
    // Nowhere2 and Nowhere3.
    for (const char* name : {"'Nowhere'", "'Nowhere2'", "'Nowhere3'"})
        EXPECT_TRUE(log.Contains(LogType::Error, name));
    EXPECT_TRUE(op->isDone()) << "a caller waiting on it is not stuck";
    EXPECT_TRUE(unload->isDone());
}

TEST_F(SceneManagerTest, LoadAskedWhileASceneLoadsFollowsIt) {
    // Boot's Awake runs while Boot is still being built, so this request arrives in the middle of
    // another load.
    SceneManager::RegisterScene("Boot", [this](Scene&) {
        MakeProbe("Boot", j)->On(Hook::Awake,
                                 [](Probe&) { SceneManager::LoadScene("B", LoadSceneMode::Additive); });
    });
    SceneManager::LoadScene("Boot");
    EXPECT_EQ(LoadedNames(), (Lines{"Boot", "B"}));
    // B.Awake comes after Boot's loaded event, so the inner request was queued and not nested. It
    // is also carried out before the outer LoadScene returns, as no step is run here.
    EXPECT_EQ(j.Take(), (Lines{"Boot.Awake", "Boot.OnEnable", "loaded Boot single", "B.Awake", "B.OnEnable",
                               "loaded B additive"}));
}

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    SceneManager::LoadScene("A");
    Ref<Probe> late;
    // The probe is made while A is already being torn down, after its own objects have begun to
    // go. It must neither leak into B nor stay findable.
    ProbeOf("A")->On(Hook::OnDestroy, [&](Probe&) { late = MakeProbe("Late", j); });
    SceneManager::LoadScene("B");
    rt->Step();
    EXPECT_FALSE(late);
    EXPECT_EQ(SceneManager::Find("Late"), nullptr);
}

TEST_F(SceneManagerTest, ActiveSceneCanBeChosen) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("B")));
    EXPECT_EQ(GameObject::Create("X")->scene()->name(), "B");
    // A null scene is refused and the earlier choice stands.
    EXPECT_FALSE(SceneManager::SetActiveScene(nullptr));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(SceneManagerTest, FindersSkipInactiveObjectsUnlessAsked) {
    SceneManager::LoadScene("A");
    ProbeOf("A")->gameObject().SetActive(false);
    Probe* b = MakeProbe("Other", j);
    // A's probe is inactive and Other's is active, so the default search counts 1 and the one that
    // includes inactive objects counts 2.
    struct Case {
        bool includeInactive;
        std::size_t count;
    } cases[] = {{false, 1}, {true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.includeInactive);
        EXPECT_EQ(SceneManager::FindObjectsOfType<Probe>(c.includeInactive).size(), c.count);
        EXPECT_NE(SceneManager::FindObjectOfType<Probe>(c.includeInactive), nullptr);
    }
    EXPECT_EQ(SceneManager::FindObjectOfType<Probe>(), b);
    EXPECT_EQ(SceneManager::Find("A"), nullptr) << "Find only sees active objects";
}

TEST_F(SceneManagerTest, InstantiatingNothingIsAnError) {
    LogCapture log;
    // An empty prefab gives null and exactly one log entry.
    EXPECT_EQ(SceneManager::Instantiate(Prefab{}), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}

} // namespace
