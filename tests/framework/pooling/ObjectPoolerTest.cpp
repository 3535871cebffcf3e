/*
 * Exercises the object pool from the creation of its copies to their destruction. A pooler is
 * given templates and makes idle copies under itself on its first frame; a request takes the first
 * idle copy that matches class and key, and a return brings it back under the pooler. Most tests
 * share a fixture that builds the pooler, and the hooks of the pooled class write to a journal
 * that belongs to the running fixture. The pooler's flat list of copies and its lists by class
 * name are checked side by side, since they can differ after a class is cleared.
 */
#include "framework/pooling/ObjectPooler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VeskGames::FullTypeName;
using VeskGames::ObjectPooler;
using VeskGames::ObjectPooling::ObjectPoolItem;
using VeskGames::ObjectPooling::PoolableObject;

namespace PoolTest {

// Every Init and CleanUp is written to one shared journal, so tests can read the order of hooks.
inline std::vector<std::string>* journal = nullptr;

// Init is logged when a copy is handed out and CleanUp when it is returned. Both check the journal
// first, because it is null whenever no fixture is alive.
class Chip : public PoolableObject {
protected:
    void Init() override {
        if (journal) journal->push_back("init");
    }
    void CleanUp() override {
        if (journal) journal->push_back("cleanup");
    }
};
// A second pooled class without logging hooks, used to show that requests and clearing keep to one
// class.
class Token : public PoolableObject {};

// The name is captured by value because the returned prefab is called long after this function has
// ended. The parent may be null, and then the new object stays where Create put it.
template <class T> engine::Prefab PrefabOf(const std::string& name) {
    return [name](engine::Transform* parent) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<T>();
        if (parent) go->transform().SetParent(parent, false);
        return go;
    };
}

struct ObjectPoolerTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    std::vector<std::string> hooks;
    ObjectPooler* pooler = nullptr;

    ObjectPoolerTest() { journal = &hooks; }
    // This has to happen in the destructor body. The hooks vector is destroyed before the runtime,
    // so a hook that ran while the runtime is torn down would otherwise write to a dead vector.
    ~ObjectPoolerTest() override { journal = nullptr; }

    /// A pooler with these items, started.
    void MakePooler(std::vector<ObjectPoolItem> items) {
        // The component starts on the first frame, not when it is added. That leaves room to set
        // the items before the step that makes the copies.
        pooler = engine::GameObject::Create("Pooler")->AddComponent<ObjectPooler>();
        pooler->ItemsToPool = std::move(items);
        rt->Step();
    }
    static PoolableObject* Get(const std::string& key = "") {
        return ObjectPooler::GetPooledObject(FullTypeName<Chip>(), key);
    }
    // All three conditions are needed. A copy switched off directly, for instance, is inactive as
    // a game object but still reports IsActive, and it may hang under another parent.
    bool IsIdle(const PoolableObject* copy) const {
        return !copy->IsActive() && !copy->gameObject().activeSelf() &&
               copy->transform().parent() == &pooler->transform();
    }
};

TEST_F(ObjectPoolerTest, StartMakesIdleCopiesUnderThePooler) {
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 3),
                ObjectPoolItem::Of<Token>(PrefabOf<Token>("T"), 2)});
    // The flat list holds the copies of all classes, 3 + 2 = 5, while the dictionary splits them
    // by full class name.
    ASSERT_EQ(pooler->PooledObjects.size(), 5u);
    EXPECT_EQ(pooler->PoolDictionary.at(FullTypeName<Chip>()).size(), 3u);
    EXPECT_EQ(pooler->PoolDictionary.at(FullTypeName<Token>()).size(), 2u);
    for (const auto& copy : pooler->PooledObjects)
        EXPECT_TRUE(IsIdle(copy.get()));
    // Making copies and switching them off for the pool runs neither hook.
    EXPECT_TRUE(hooks.empty());
}

TEST_F(ObjectPoolerTest, FixedPoolRunsOutAndHandsOutAReturnedCopyAgain) {
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 3)});
    std::vector<PoolableObject*> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(Get());
    for (PoolableObject* copy : taken) {
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->IsActive());
        EXPECT_TRUE(copy->gameObject().activeSelf());
    }
    EXPECT_NE(taken[0], taken[1]);
    EXPECT_NE(taken[1], taken[2]);
    // All three copies are out and the item was not allowed to grow, so the request gives null.
    // The generic form gives null too, and its error is checked next.
    EXPECT_EQ(Get(), nullptr);
    EXPECT_EQ(ObjectPooler::GetPooledObject<Chip>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Component: Chip does not exist in PooledObject."));

    // Returns the middle copy, so it is the only idle one and the next request has to find it
    // between two that are in use.
    taken[1]->Deactivate();
    EXPECT_TRUE(IsIdle(taken[1]));
    EXPECT_EQ(ObjectPooler::GetPooledObject<Chip>(), taken[1]);
    EXPECT_EQ(pooler->PooledObjects.size(), 3u);
}

TEST_F(ObjectPoolerTest, ExpandingPoolKeepsTheExtraCopy) {
    // The last argument lets the pool grow: the fourth request finds no idle copy and makes one,
    // which joins both lists.
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 3, "", true)});
    std::vector<PoolableObject*> taken;
    for (int i = 0; i < 4; ++i)
        taken.push_back(Get());
    ASSERT_NE(taken[3], nullptr);
    EXPECT_TRUE(taken[3]->IsActive());
    EXPECT_EQ(taken[3]->transform().parent(), &pooler->transform());
    EXPECT_EQ(pooler->PooledObjects.size(), 4u);
    EXPECT_EQ(pooler->PoolDictionary.at(FullTypeName<Chip>()).size(), 4u);

    for (PoolableObject* copy : taken)
        copy->Deactivate();
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(Get(), nullptr);
    EXPECT_EQ(pooler->PooledObjects.size(), 4u) << "the idle extra copy is reused, not remade";
}

// A pool that grows by half makes half as many copies again as it holds when it runs out, and
// hands them out in pool order, as single growth would; a reserve made ahead of play fills it up
// to a size.
TEST_F(ObjectPoolerTest, APoolGrowingByHalfGrowsRarelyAndAReserveFillsItAhead) {
    ObjectPoolItem item = ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 2, "", true);
    item.GrowsByHalf = true;
    MakePooler({item});
    // A reference and not a copy, so the sizes read below follow the growth of the pool.
    const auto& list = pooler->PoolDictionary.at(FullTypeName<Chip>());
    std::vector<PoolableObject*> taken;
    // An empty-handed request makes one copy for itself plus half the current size, rounded down.
    // The third request takes the pool from 2 to 2 + 1 + 1 = 4 and the fifth from 4 to 4 + 1 + 2 =
    // 7, so the seventh uses up the last copy.
    for (int i = 0; i < 7; ++i)
        taken.push_back(Get());
    EXPECT_EQ(list.size(), 7u)
        << "the third hand-out made one for itself and one more, the fifth one and two";
    // Now 7 copies are in use, so this makes 1 + 7 / 2 = 4 more and the size is 11. The three
    // spares at indices 8 to 10 stay idle.
    taken.push_back(Get());
    EXPECT_EQ(list.size(), 11u) << "the eighth made one and three more";
    for (std::size_t i = 0; i < taken.size(); ++i) {
        ASSERT_NE(taken[i], nullptr);
        EXPECT_EQ(taken[i], list[i].get()) << "handed out in pool order";
        EXPECT_TRUE(taken[i]->IsActive());
    }
    for (std::size_t i = taken.size(); i < list.size(); ++i)
        EXPECT_TRUE(IsIdle(list[i].get()));

    // The number is the size to reach, not the number to add: 11 copies become 16, so five are
    // made.
    ObjectPooler::Reserve(FullTypeName<Chip>(), 16);
    EXPECT_EQ(list.size(), 16u);
    ObjectPooler::Reserve(FullTypeName<Chip>(), 4);
    EXPECT_EQ(list.size(), 16u) << "a reserve never shrinks the pool";
    ObjectPooler::Reserve("NoSuchClass", 4); // nothing to make: nothing happens
    EXPECT_EQ(pooler->PooledObjects.size(), 16u);
}

// Copies come back in any order and by any way off (returned, or their holder switched off):
// the next hand-out is always the first idle copy in pool order, then a new one.
TEST_F(ObjectPoolerTest, TheFirstIdleCopyInPoolOrderIsHandedOutHoweverCopiesWentIdle) {
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 5, "", true)});
    std::vector<PoolableObject*> taken;
    for (int i = 0; i < 5; ++i)
        taken.push_back(Get());
    auto* holder = engine::GameObject::Create("Holder");
    // Moving copy 1 under the holder lets the test make it idle through its parent, without
    // touching the copy itself.
    taken[1]->transform().SetParent(&holder->transform(), false);
    taken[3]->Deactivate();
    EXPECT_EQ(Get(), taken[3]);
    // Copy 4 goes idle before copy 1 does, yet copy 1 is handed out first: the place in the pool
    // decides, not the time of return.
    taken[4]->Deactivate();
    holder->SetActive(false); // takes copy 1 out of the hierarchy's activity: it counts as idle
    EXPECT_EQ(Get(), taken[1]);
    holder->SetActive(true); // in use again where it is
    EXPECT_EQ(Get(), taken[4]);
    taken[0]->Deactivate();
    taken[2]->Deactivate();
    EXPECT_EQ(Get(), taken[0]);
    EXPECT_EQ(Get(), taken[2]);
    // All five copies are in use again, so this one is new and brings the list to six.
    PoolableObject* extra = Get();
    EXPECT_EQ(pooler->PoolDictionary.at(FullTypeName<Chip>()).size(), 6u);
    EXPECT_EQ(std::find(taken.begin(), taken.end(), extra), taken.end());
}

TEST_F(ObjectPoolerTest, KeysIgnoreSurroundingBlanksAndTheEmptyKeyTakesAnyCopy) {
    // The second key is given with a blank and a tab around it, so trimming is tested on the
    // template as well as on the requests.
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Red"), 1, "red"),
                ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Blue"), 1, " blue\t", true)});
    PoolableObject* red = Get("  red ");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Key(), "red");
    EXPECT_EQ(red->gameObject().name(), "Red");
    // The only red copy is out and the red item may not grow. The idle blue copy is not given
    // instead.
    EXPECT_EQ(Get("red"), nullptr);

    PoolableObject* blue = Get("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->Key(), "blue");
    PoolableObject* extraBlue = Get(" blue ");
    ASSERT_NE(extraBlue, nullptr) << "the blue item may grow";
    EXPECT_EQ(extraBlue->Key(), "blue");
    EXPECT_EQ(extraBlue->gameObject().name(), "Blue");
    EXPECT_EQ(Get("green"), nullptr);

    red->Deactivate();
    // The empty key matches a copy of any key, so the returned red one qualifies.
    EXPECT_EQ(Get(), red);
    // Blue could grow, but red is the first item of the class and may not, so the result is null.
    EXPECT_EQ(Get(), nullptr) << "the empty key asks only the first item of the class to grow";
}

TEST_F(ObjectPoolerTest, ReturnRunsTheCallbackBeforeCleanUpAndOnlyForOneUse) {
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 1)});
    auto* holder = engine::GameObject::Create("Holder");
    // The holder stands at (4, 0, 2) and the copy sits at (1, 0, 0) within it, which puts the copy
    // at (5, 0, 2) in the world. The return must keep that place although the parent changes.
    holder->transform().SetPosition({4, 0, 2});
    PoolableObject* copy = Get();
    copy->transform().SetParent(&holder->transform(), false);
    copy->transform().SetLocalPosition({1, 0, 0});
    // Starts as true, so finding false later proves that the callback ran and that the copy was no
    // longer active by then.
    bool activeDuringCallback = true;
    copy->OnDeactivate = [&](PoolableObject* returned) {
        EXPECT_EQ(returned, copy);
        activeDuringCallback = returned->IsActive();
        hooks.push_back("callback");
    };
    copy->Deactivate();
    EXPECT_EQ(hooks, (std::vector<std::string>{"init", "callback", "cleanup"}));
    EXPECT_FALSE(activeDuringCallback);
    EXPECT_TRUE(IsIdle(copy));
    EXPECT_EQ(copy->transform().position(), engine::Vector3(5, 0, 2)) << "returned where it was";
    // The return empties the callback. The second use below confirms it: only init and cleanup are
    // logged.
    EXPECT_FALSE(copy->OnDeactivate);

    hooks.clear();
    Get()->Deactivate();
    EXPECT_EQ(hooks, (std::vector<std::string>{"init", "cleanup"}));
}

TEST_F(ObjectPoolerTest, GenericRequestReturnsACopyWithoutTheComponent) {
    // A template declared as pooling Chip that builds a Token.
    MakePooler({ObjectPoolItem{PrefabOf<Token>("Wrong"), FullTypeName<Chip>(), "Wrong", 1, "", false}});
    // The copy is filed under Chip but carries no Chip component. The request finds it, cannot
    // deliver the type asked for and puts it back.
    EXPECT_EQ(ObjectPooler::GetPooledObject<Chip>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Component: Chip does not exist in PooledObject."));
    PoolableObject* copy = pooler->PooledObjects.at(0).get();
    EXPECT_TRUE(IsIdle(copy));
    EXPECT_EQ(Get(), copy) << "the copy went back to the pool";

    // Clears the earlier messages so that the next check can only match the error for Token.
    log.Clear();
    // Copies are looked up by the class name on the template, so the Token component on the pooled
    // copy does not help here.
    EXPECT_EQ(ObjectPooler::GetPooledObject<Token>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Component: Token does not exist in PooledObject."));
}

TEST_F(ObjectPoolerTest, TemplateWithoutPoolableObjectIsReportedAndPoolsNothing) {
    engine::Prefab plain = [](engine::Transform*) { return engine::GameObject::Create("Plain"); };
    MakePooler({ObjectPoolItem{plain, FullTypeName<Chip>(), "Plain", 2, "", true}});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no PoolableObject"));
    EXPECT_TRUE(pooler->PooledObjects.empty());
    // The item may grow, but a new copy would have no PoolableObject either, so the request still
    // gives null.
    EXPECT_EQ(Get(), nullptr);
    // The object built from the template must not be left behind in the scene.
    EXPECT_EQ(engine::SceneManager::Find("Plain"), nullptr);
}

TEST_F(ObjectPoolerTest, ClearObjectWithTypeDestroysThatClassOnly) {
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 2),
                ObjectPoolItem::Of<Token>(PrefabOf<Token>("T"), 1)});
    engine::Ref<PoolableObject> inUse = Get();
    // The request above took the first copy, so index 1 is the idle one. Clearing has to destroy
    // both kinds.
    engine::Ref<PoolableObject> idle = pooler->PoolDictionary.at(FullTypeName<Chip>()).at(1).get();
    ObjectPooler::ClearObjectWithType<Chip>();
    // Checked without a frame in between: the copies are gone as soon as the call returns.
    EXPECT_FALSE(inUse);
    EXPECT_FALSE(idle);
    ASSERT_EQ(pooler->PooledObjects.size(), 1u);
    EXPECT_EQ(pooler->PooledObjects[0]->gameObject().name(), "T");
    EXPECT_EQ(pooler->PoolDictionary.at(FullTypeName<Chip>()).size(), 2u)
        << "the list keeps its dead entries";
    // The two dead entries are skipped, and this item may not grow to replace them.
    EXPECT_EQ(Get(), nullptr);
    EXPECT_NE(ObjectPooler::GetPooledObject<Token>(), nullptr);
    EXPECT_FALSE(log.Contains("DONT CALL SETACTIVE")) << "destroying a copy in use is not a misuse";
}

TEST_F(ObjectPoolerTest, CallAllPooledObjectsReturnsEveryCopyInUse) {
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 3)});
    pooler->transform().SetPosition({1, 2, 3});
    auto* popup = engine::GameObject::Create("Popup");
    // The second pass repeats the steps with the other flag, which only makes a difference for the
    // copy that was switched off directly.
    for (bool worldPosStays : {true, false}) {
        SCOPED_TRACE(worldPosStays);
        PoolableObject* inUse = Get();
        inUse->transform().SetParent(&popup->transform(), false);
        // The popup stands at the origin, so this local position is also the world position that
        // the return must keep.
        inUse->transform().SetLocalPosition({10, 0, 0});
        int returned = 0;
        inUse->OnDeactivate = [&](PoolableObject*) { ++returned; };
        // Switched off directly: not returned, only moved back under the pooler.
        PoolableObject* switchedOff = Get();
        switchedOff->transform().SetParent(&popup->transform(), false);
        switchedOff->transform().SetLocalPosition({0, 0, 7});
        // Leaves IsActive true, so the copy still counts as handed out while its object is off.
        switchedOff->gameObject().SetActive(false);

        ObjectPooler::CallAllPooledObjects(worldPosStays);
        EXPECT_EQ(returned, 1);
        EXPECT_TRUE(IsIdle(inUse));
        EXPECT_EQ(inUse->transform().position(), engine::Vector3(10, 0, 0)) << "a return keeps the place";
        EXPECT_EQ(switchedOff->transform().parent(), &pooler->transform());
        EXPECT_TRUE(switchedOff->IsActive());
        // When the world place stays, the result is (0, 0, 7). Otherwise the local (0, 0, 7) is
        // kept and now counts from the pooler: (1, 2, 3) + (0, 0, 7) = (1, 2, 10).
        EXPECT_EQ(switchedOff->transform().position(),
                  worldPosStays ? engine::Vector3(0, 0, 7) : engine::Vector3(1, 2, 10));
        EXPECT_EQ(popup->transform().childCount(), 0);
        // Returns the copy properly, so the next pass starts with all three idle.
        switchedOff->Deactivate();
    }
}

TEST_F(ObjectPoolerTest, CopiesReturnedBeforeASceneReloadSurviveIt) {
    engine::SceneManager::RegisterScene("Permanent", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) { engine::GameObject::Create("Board"); });
    engine::SceneManager::LoadScene("Permanent");
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
    // From here new objects land in Game by default, which is why the pooler is created in
    // Permanent by name. In Game it would be unloaded with its copies.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Game"));
    pooler = engine::GameObject::Create("Pooler", engine::SceneManager::GetSceneByName("Permanent"))
                 ->AddComponent<ObjectPooler>();
    pooler->ItemsToPool = {ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 2)};
    rt->Step();

    engine::Ref<PoolableObject> copy = Get();
    // Hangs the copy in the scene that is about to go. The call on the next line has to bring it
    // back before the unload, or it would be destroyed with the board.
    copy->transform().SetParent(&engine::SceneManager::Find("Board")->transform());
    ObjectPooler::CallAllPooledObjects(true);
    engine::SceneManager::UnloadSceneAsync("Game");
    rt->Step();
    engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
    rt->Step();
    EXPECT_TRUE(copy);
    for (const auto& c : pooler->PooledObjects)
        EXPECT_TRUE(c);
    EXPECT_EQ(Get(), copy.get());
}

TEST_F(ObjectPoolerTest, SwitchingACopyOffDirectlyIsReported) {
    MakePooler({ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 1)});
    PoolableObject* copy = Get();
    EXPECT_FALSE(log.Contains("DONT CALL SETACTIVE")) << "handing out and building copies is not a misuse";
    // Bypasses Deactivate. The pooler's side of the return is skipped: the copy stays marked as
    // active, no CleanUp runs, and only an error is logged.
    copy->gameObject().SetActive(false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!"));
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(hooks, std::vector<std::string>{"init"}) << "nothing else happens";
    EXPECT_EQ(Get(), copy) << "the switched-off copy counts as idle";

    log.Clear();
    // Deactivate switches the object off as well, but that way is the proper one and must not be
    // reported.
    copy->Deactivate();
    EXPECT_FALSE(log.Contains("DONT CALL SETACTIVE"));
}

// A template added by a scene built after the pooler started gets its copies at once; one added
// before the start gets them from the start, not twice.
TEST_F(ObjectPoolerTest, AnAddedTemplateGetsItsCopiesOnceWhetherThePoolerHasStartedOrNot) {
    // No frame is run yet, so the pooler exists but has not started when the first template is
    // added.
    pooler = engine::GameObject::Create("Pooler")->AddComponent<ObjectPooler>();
    ObjectPooler::AddItem(ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 2));
    EXPECT_TRUE(ObjectPooler::HasItem(FullTypeName<Chip>()));
    EXPECT_FALSE(ObjectPooler::HasItem(FullTypeName<Token>()));
    // The template was added without a key, so asking for a specific one does not find it.
    EXPECT_FALSE(ObjectPooler::HasItem(FullTypeName<Chip>(), "red"));
    // The start makes the two copies now. Had adding the template made them already, there would
    // be four.
    rt->Step();
    EXPECT_EQ(pooler->PoolDictionary.at(FullTypeName<Chip>()).size(), 2u);

    ObjectPooler::AddItem(ObjectPoolItem::Of<Token>(PrefabOf<Token>("T"), 3));
    // No frame has passed since the template was added: a started pooler makes the copies within
    // the call.
    ASSERT_EQ(pooler->PoolDictionary.at(FullTypeName<Token>()).size(), 3u);
    EXPECT_EQ(pooler->PooledObjects.size(), 5u);
    for (const auto& copy : pooler->PooledObjects)
        EXPECT_TRUE(IsIdle(copy.get()));
    EXPECT_NE(ObjectPooler::GetPooledObject<Token>(), nullptr);
}

TEST_F(ObjectPoolerTest, TextForms) {
    ObjectPoolItem item = ObjectPoolItem::Of<Chip>(PrefabOf<Chip>("Chip"), 1, "red");
    // The key follows the closing bracket directly, with no blank. The copy's own text further
    // down leaves the key out, though it comes from the same keyed template.
    EXPECT_EQ(item.ToString(), "Chip (PoolTest::Chip)Key: red");
    // An item without a template has no name or class to show and falls back to the name of its
    // type.
    EXPECT_EQ(ObjectPoolItem{}.ToString(), "VeskGames::ObjectPooling::ObjectPoolItem");
    MakePooler({item});
    EXPECT_EQ(pooler->PooledObjects.at(0)->ToString(), "Chip (PoolTest::Chip)");
}

} // namespace PoolTest
