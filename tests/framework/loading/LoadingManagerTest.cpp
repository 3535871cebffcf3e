// Scene loading: permanent scenes, the initial scene and the reload of the level.
#include "framework/loading/LoadingManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "framework/pooling/ObjectPooler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::SceneManager;
using VeskGames::LoadingManager;
using VeskGames::ObjectPooler;
using VeskGames::ObjectPooling::ObjectPoolItem;
using VeskGames::ObjectPooling::PoolableObject;

namespace {

class Chip : public PoolableObject {};

// Counts the open scenes of that name instead of looking one up, so a scene opened twice shows as
// 2.
int OpenCount(const std::string& name) {
    int n = 0;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        n += SceneManager::GetSceneAt(i)->name() == name;
    return n;
}

struct LoadingManagerTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    std::vector<std::string> journal;
    // Both subscriptions capture the fixture and write to the journal. They are declared after the
    // runtime and the journal, so they are destroyed before them.
    engine::Subscription loaded =
        SceneManager::sceneLoaded().Subscribe([this](engine::Scene* s, engine::LoadSceneMode) {
            journal.push_back("load " + s->name());
            // The scene is already in the list when this event fires, so a first load counts 1 and
            // a second copy would count 2.
            EXPECT_EQ(OpenCount(s->name()), 1) << s->name() << " is never open twice";
        });
    engine::Subscription unloaded = SceneManager::sceneUnloaded().Subscribe(
        [this](const std::string& n) { journal.push_back("unload " + n); });
    bool async = false;
    int hookRuns = 0;

    LoadingManagerTest() {
        // The builder runs when the scene is loaded and reads the async flag then, so a test has
        // to set the flag before it loads Main.
        SceneManager::RegisterScene("Main", [this](engine::Scene&) {
            auto* loading = GameObject::Create("Loading")->AddComponent<LoadingManager>();
            loading->PermanentScenes = {"Pools", "Ui"};
            loading->LoadAsync = async;
        });
        SceneManager::RegisterScene("Pools", [](engine::Scene&) {
            auto* pooler = GameObject::Create("Pooler")->AddComponent<ObjectPooler>();
            // One copy is enough: the reload test follows this single chip from the pool into the
            // level and back.
            pooler->ItemsToPool = {ObjectPoolItem::Of<Chip>(
                [](engine::Transform*) {
                    GameObject* go = GameObject::Create("Chip");
                    go->AddComponent<Chip>();
                    return go;
                },
                1)};
        });
        SceneManager::RegisterScene("Ui", [](engine::Scene&) { GameObject::Create("Canvas"); });
        SceneManager::RegisterScene("GameScene", [](engine::Scene&) { GameObject::Create("Level"); });
        LoadingManager::SetCreationHook([this] { ++hookRuns; });
    }

    /// Loads the main scene and runs frames until the level is open.
    void StartMain() {
        SceneManager::LoadScene("Main");
        // ASSERT_TRUE compiles only in a function that returns void, so this helper cannot hand
        // back a result.
        ASSERT_TRUE(rt->StepUntil([] { return SceneManager::GetSceneByName("GameScene") != nullptr; }, 10));
    }
};

} // namespace

TEST_F(LoadingManagerTest, StartLoadsThePermanentScenesThenTheLevelNextToTheMainScene) {
    StartMain();
    EXPECT_EQ(journal, (std::vector<std::string>{"load Main", "load Pools", "load Ui", "load GameScene"}));
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "GameScene");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameScene") << "run-time objects land in the level";
    // The sum alone could hide a scene that is open twice beside one that is absent; the check in
    // the load subscription rules that out.
    EXPECT_EQ(OpenCount("Main") + OpenCount("Pools") + OpenCount("Ui"), 3);
}

TEST_F(LoadingManagerTest, AsynchronousStartOpensTheLevelAFrameLater) {
    async = true;
    SceneManager::LoadScene("Main");
    rt->Step();
    EXPECT_EQ(OpenCount("GameScene"), 1);
    EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "GameScene");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameScene");
    // The level is already open after the first frame. Two more frames give a second load the
    // chance to show up in the journal.
    rt->Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"load Main", "load Pools", "load Ui", "load GameScene"}));
}

TEST_F(LoadingManagerTest, ALevelAlreadyOpenIsNotLoadedAgain) {
    SceneManager::LoadScene("GameScene");
    // Additive mode is needed here: a plain load of Main would close the level that the manager is
    // meant to find open.
    SceneManager::LoadScene("Main", engine::LoadSceneMode::Additive);
    rt->Steps(3);
    EXPECT_EQ(OpenCount("GameScene"), 1);
    EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "GameScene");
    EXPECT_EQ(journal, (std::vector<std::string>{"load GameScene", "load Main", "load Pools", "load Ui"}));
}

TEST_F(LoadingManagerTest, ReloadReturnsPooledObjectsBeforeTheUnloadAndLoadsTheLevelAfterIt) {
    StartMain();
    rt->Step(); // the pooler makes its copies
    PoolableObject* chip = ObjectPooler::GetPooledObject<Chip>();
    ASSERT_NE(chip, nullptr);
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show. One is kept
    // for the chip, which must live on, and one for the old level, which must not.
    engine::Ref<PoolableObject> chipRef = chip;
    // Puts the chip inside the scene about to be unloaded. Left there, it would be destroyed
    // together with its parent.
    chip->transform().SetParent(&SceneManager::Find("Level")->transform(), false);
    engine::Ref<GameObject> oldLevel = SceneManager::Find("Level");
    journal.clear();

    // Asked for during a frame, as the game does when its loading overlay is shown.
    struct Reloader : engine::Component {
        PoolableObject* chip = nullptr;
        bool* returnedFirst = nullptr;
        void Update() override {
            // The flag is worked out right after the call, in the same frame, so it proves that
            // the chip is returned within LoadScene itself and not by the later unload.
            LoadingManager::LoadScene("GameScene");
            *returnedFirst =
                !chip->IsActive() && chip->transform().parent() == &ObjectPooler::Instance()->transform();
            // Removes the component after one request; otherwise every following frame would ask
            // for another reload.
            Object::Destroy(this);
        }
    };
    // Created in Main on purpose. The level is the active scene, so an object made without naming
    // a scene would land there and go down with it.
    auto* reloader =
        GameObject::Create("Reloader", SceneManager::GetSceneByName("Main"))->AddComponent<Reloader>();
    bool returnedFirst = false;
    reloader->chip = chip;
    reloader->returnedFirst = &returnedFirst;
    rt->Step();
    EXPECT_TRUE(returnedFirst) << "the pooled object is back under the pooler before the unload";
    // The reload is spread over two frames: the first ends with the level unloaded, the second
    // brings the new one.
    EXPECT_EQ(journal, std::vector<std::string>{"unload GameScene"});
    EXPECT_FALSE(oldLevel);
    rt->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"unload GameScene", "load GameScene"}));
    EXPECT_TRUE(chipRef) << "the pooled object outlived the old level";
    EXPECT_NE(SceneManager::Find("Level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameScene");
    EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "GameScene");
    // There is one entry although the level was loaded twice: the load made by the manager's own
    // start is not recorded here, only the call to LoadScene.
    EXPECT_EQ(LoadingManager::LoadedScenes(), std::vector<std::string>{"GameScene"});
    EXPECT_EQ(hookRuns, 1);
}

TEST_F(LoadingManagerTest, WithoutAManagerTheLevelReplacesTheOpenScenes) {
    // Main is never loaded in this test, so no manager exists and the static call has to work
    // without one.
    SceneManager::LoadScene("Ui");
    LoadingManager::LoadScene("GameScene");
    EXPECT_EQ(OpenCount("Ui"), 0);
    EXPECT_EQ(OpenCount("GameScene"), 1);
}

// Each level reloads the game scene; the names kept of those loads stay bounded over a long run.
TEST_F(LoadingManagerTest, ALongRunKeepsOnlyTheLatestSceneNames) {
    // Going 20 past the capacity forces the oldest names out. There is no manager here either, so
    // each load replaces the scene before it and one level is open at the end.
    const std::size_t loads = LoadingManager::LoadedScenes().Capacity() + 20;
    for (std::size_t i = 0; i < loads; ++i)
        LoadingManager::LoadScene("GameScene");
    EXPECT_EQ(LoadingManager::LoadedScenes().Total(), loads);
    EXPECT_EQ(LoadingManager::LoadedScenes().size(), LoadingManager::LoadedScenes().Capacity());
    EXPECT_EQ(OpenCount("GameScene"), 1);
}
