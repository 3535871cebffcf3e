/*
 * Checks the life of a singleton component: it is found on demand, initialised once, guarded
 * against duplicates and replaced after destruction or a scene reload. Manager counts its Init
 * calls, and the tests compare that count before and after reading Instance. Components added
 * directly wake at once, while those added in a scene builder wake when it has finished, which
 * lets a reader come before the manager.
 */
#include "framework/core/VKSingleton.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

namespace {
class Manager : public VeskGames::VKSingleton<Manager> {
public:
    // Counted per object, so a new instance starts at 0 and must reach exactly 1.
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

// Reads Manager::Instance() in its own Awake, which may run before the manager's.
class EarlyReader : public engine::Component {
public:
    Manager* seen = nullptr;
    // Stays -1 if no manager was found; 0 would mean it was found but not yet initialised.
    int initsSeen = -1;
    void Awake() override {
        seen = Manager::Instance();
        initsSeen = seen ? seen->inits : -1;
    }
};

struct VKSingletonTest : ::testing::Test {
    engine::RuntimeScope rt;
};
} // namespace

TEST_F(VKSingletonTest, InitRunsOncePerInstanceLifeAndSecondInstanceRemovesItself) {
    engine::LogCapture log;
    auto* first = engine::GameObject::Create("a")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    auto* go = engine::GameObject::Create("b");
    go->AddComponent<Manager>();
    // Only the duplicate component is removed; its game object stays and can still be asked.
    EXPECT_EQ(go->GetComponent<Manager>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Another instance of Manager already exists! Destroying self..."));
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->inits, 1);
}

TEST_F(VKSingletonTest, InstanceIsFoundInTheSceneAndReplacedAfterDestruction) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* first = engine::GameObject::Create("a")->AddComponent<Manager>();
    // Destroys at once, so Instance must return null without a frame in between.
    engine::Object::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* second = engine::GameObject::Create("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), second);
    EXPECT_EQ(second->inits, 1);
}

TEST_F(VKSingletonTest, InstanceReadBeforeTheManagerWakesFindsItAndInitRunsOnce) {
    EarlyReader* reader = nullptr;
    engine::SceneManager::RegisterScene("Game", [&](engine::Scene&) {
        reader = engine::GameObject::Create("reader")->AddComponent<EarlyReader>();
        engine::GameObject::Create("manager")->AddComponent<Manager>();
    });
    engine::SceneManager::LoadScene("Game");
    ASSERT_NE(reader->seen, nullptr);
    // The lookup itself ran Init, so the reader already saw 1. The manager's own Awake comes later
    // and must not raise the count.
    EXPECT_EQ(reader->initsSeen, 1);
    EXPECT_EQ(Manager::Instance(), reader->seen);
    EXPECT_EQ(reader->seen->inits, 1);
}

TEST_F(VKSingletonTest, ReloadedSceneGivesAFreshInstanceThatRunsInitAgain) {
    engine::SceneManager::RegisterScene(
        "Game", [](engine::Scene&) { engine::GameObject::Create("manager")->AddComponent<Manager>(); });
    engine::SceneManager::LoadScene("Game");
    // A Ref can still be tested after its object is gone, when it turns false; a raw pointer would
    // dangle.
    engine::Ref<Manager> first = Manager::Instance();
    ASSERT_TRUE(first);
    rt->Step();
    engine::SceneManager::LoadScene("Game");
    rt->Step();
    EXPECT_FALSE(first);
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->inits, 1);
}
