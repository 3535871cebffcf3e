#include "framework/core/VKSingleton.h"

#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace {
class Manager : public VeskGames::VKSingleton<Manager> {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

struct VKSingletonTest : ::testing::Test {
    engine::RuntimeScope rt;
};
} // namespace

TEST_F(VKSingletonTest, InitRunsOncePerInstanceLifeAndSecondInstanceRemovesItself) {
    engine::LogCapture log;
    auto* first = engine::GameObject::Create("a")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->inits, 1);
    auto* go = engine::GameObject::Create("b");
    go->AddComponent<Manager>();
    EXPECT_EQ(go->GetComponent<Manager>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Another instance of Manager already exists! Destroying self..."));
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(VKSingletonTest, InstanceIsFoundInTheSceneAndReplacedAfterDestruction) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* first = engine::GameObject::Create("a")->AddComponent<Manager>();
    engine::Object::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* second = engine::GameObject::Create("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), second);
    EXPECT_EQ(second->inits, 1);
}
