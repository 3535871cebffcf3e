// The HUD binders on trees built by hand with the screens' widget names: every handler lands on
// its object with its fields taken from the named children, a missing child is named in the log,
// and the HUD's pool templates join the pooler once.
#include "app/screens/HudBinding.h"

#include "app/AppStart.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/TypeName.h"
#include "framework/pooling/ObjectPooler.h"
#include "framework/veskflow/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/SessionDataManager.h"
#include "game/flow/UserDataManager.h"
#include "game/tutorial/TutorialState.h"
#include "ui/PercentTextHandler.h"
#include "ui/currency/CollectedCurrencyGroupHandler.h"
#include "ui/currency/CurrencyPanelHandler.h"
#include "ui/hud/AreaRatioBarHandler.h"
#include "ui/hud/InGameUIHandler.h"
#include "ui/hud/PlayText.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace discturf;

namespace {

using engine::GameObject;

// Made with CreateNode and not GameObject::Create, since the tests set and read the nodes' rects
// through RectOf.
GameObject* Node(const char* name, GameObject* parent) {
    return engine::ui::CreateNode(name, parent);
}
template <class T> T* With(GameObject* node) {
    return node->AddComponent<T>();
}

// The log is captured from the fixture's construction on, so it holds the warnings of every
// binding a test makes. It is declared after the runtime and therefore destroyed before it.
class HudBindingTest : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    engine::LogCapture log;
    GameObject* canvas = nullptr;

    void SetUp() override {
        engine::Input::SetScreenSize({1080, 1920});
        canvas = GameObject::Create("UI");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    /// A currency panel as the layouts build it: a background image, an icon and a text.
    static GameObject* CurrencyPanel(GameObject* parent) {
        GameObject* panel = Node("CurrencyPanel", parent);
        // The width of 300 is the one the padding test expects to get back after a frame.
        engine::ui::RectOf(*panel).SetSizeDelta({300, 90});
        With<engine::ui::Image>(panel);
        With<engine::ui::Image>(Node("CurrencyIcon", panel));
        // The text is there before the binding, because the padding is worked out from the panel's
        // width and the text's width at that moment.
        With<engine::ui::Text>(Node("CurrencyText", panel))->text = "0";
        return panel;
    }

    /// The in-game screen with every named widget.
    GameObject* InGame() {
        GameObject* root = Node("InGame", canvas);
        GameObject* bar = Node("AreaBar", root);
        With<engine::ui::Image>(Node("EnemyBar", bar));
        With<engine::ui::Image>(Node("PlayerBar", bar));
        // Bare nodes are enough for these four, as the bar takes only their transforms.
        for (const char* mark : {"LeftEdge", "RightEdge", "PlayerSkull", "EnemySkull"})
            Node(mark, bar);
        // The percent text hangs under the marker and not under the bar itself, so it moves along
        // with the marker.
        With<engine::ui::Text>(Node("AreaPercentText", Node("Marker", bar)));
        CurrencyPanel(root);
        With<engine::ui::Text>(Node("LevelText", root));
        return root;
    }
    // Looks among the parent's children and expects a hit: a wrong name is dereferenced as null
    // instead of failing an expectation.
    static GameObject* Child(GameObject* parent, const char* name) {
        return &parent->transform().Find(name)->gameObject();
    }
};

TEST_F(HudBindingTest, TheInGameScreenGetsItsScreenBarAndCounter) {
    GameObject* root = InGame();
    auto* screen = BindInGame(*root);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(root->GetComponent<VeskGames::StandardScreens::InGameUIHandler>(), screen);
    EXPECT_EQ(screen->ScreenOfState, GameStates::Gameplay);

    GameObject* barObject = Child(root, "AreaBar");
    auto* bar = barObject->GetComponent<AreaRatioBarHandler>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->enemyBar.get(), Child(barObject, "EnemyBar")->GetComponent<engine::ui::Image>());
    EXPECT_EQ(bar->playerBar.get(), Child(barObject, "PlayerBar")->GetComponent<engine::ui::Image>());
    // The tree sets neither the fill type nor the origin, so both come from the binder.
    EXPECT_EQ(bar->playerBar->type, engine::ui::ImageType::Filled);
    EXPECT_EQ(bar->playerBar->fillOrigin, engine::ui::FillOrigin::Left);
    EXPECT_EQ(bar->leftEdge.get(), &Child(barObject, "LeftEdge")->transform());
    EXPECT_EQ(bar->rightEdge.get(), &Child(barObject, "RightEdge")->transform());
    EXPECT_EQ(bar->playerSkull.get(), &Child(barObject, "PlayerSkull")->transform());
    EXPECT_EQ(bar->enemySkull.get(), &Child(barObject, "EnemySkull")->transform());
    GameObject* marker = Child(barObject, "Marker");
    EXPECT_EQ(bar->percentageIndicator.get(), &marker->transform());
    EXPECT_EQ(bar->percentageText.get(), Child(marker, "AreaPercentText")->GetComponent<engine::ui::Text>());
    // The tree leaves this text empty, so the 50% was written by the handler. Had it woken before
    // its fields were set, it would have had no text to write to.
    EXPECT_EQ(bar->percentageText->text, "50%") << "woken after its fields were set";

    auto* panel = Child(root, "CurrencyPanel")->GetComponent<CurrencyPanelHandler>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->willTrackVeskFlow);
    // A complete tree must bind without a single log entry, which gives the warnings in the test
    // of missing widgets their meaning.
    EXPECT_TRUE(log.Entries().empty());

    GameManager::OnAreaChange().Invoke(0.25f);
    // The shown number moves towards the new share over several frames, so it is read only after
    // 40 of them.
    rt->Steps(40);
    EXPECT_EQ(bar->percentageText->text, "25%");
}

TEST_F(HudBindingTest, ACounterTakesItsChildrenAndKeepsItsPaddingBesideTheText) {
    GameObject* panelObject = CurrencyPanel(canvas);
    CurrencyPanelHandler* panel = BindCurrencyPanel(*panelObject, true, "currency");
    EXPECT_EQ(panel->currencyText.get(),
              Child(panelObject, "CurrencyText")->GetComponent<engine::ui::Text>());
    EXPECT_EQ(panel->currencyIcon.get(), &Child(panelObject, "CurrencyIcon")->transform());
    EXPECT_EQ(panel->backgroundRect.get(), &engine::ui::RectOf(*panelObject));
    EXPECT_TRUE(panel->willTrackVeskFlow);
    EXPECT_EQ(panel->flowSprite, "currency");
    EXPECT_TRUE(panel->willFormat);
    // The padding is what the panel's width leaves beside the text. With a panel of 300 it must be
    // above 0, and below 300 because the "0" takes up some width itself.
    const float padding = panel->widthModifier;
    EXPECT_GT(padding, 0);
    EXPECT_LT(padding, 300);
    // In this frame the panel may set its own width again. With the text unchanged, text and
    // padding must add up to the 300 of the layout.
    rt->Step();
    EXPECT_NEAR(engine::ui::RectOf(*panelObject).size().x, 300, 1e-3)
        << "the same text keeps the layout's width";

    // Binding again with other settings must update the handler in place; a second handler on the
    // same panel would compete for its width and text.
    EXPECT_EQ(BindCurrencyPanel(*panelObject, false), panel) << "a second binding sets the same handler";
    EXPECT_FALSE(panel->willTrackVeskFlow);
    EXPECT_EQ(panelObject->GetComponents<CurrencyPanelHandler>().size(), 1u);
}

TEST_F(HudBindingTest, MissingWidgetsAreNamedAndLeftOut) {
    // The gaps lie at different depths: a panel missing from the screen, a marker missing from the
    // bar, and a child that exists but has no image.
    GameObject* root = Node("InGame", canvas);
    GameObject* bar = Node("AreaBar", root);
    Node("EnemyBar", bar); // without its image
    auto* screen = BindInGame(*root);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "InGame has no child CurrencyPanel"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "AreaBar has no child Marker"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "AreaBar/EnemyBar has no Image"));
    // Both events reach a bar whose fields are mostly unset, so its handlers have to check each
    // part before using it.
    GameManager::OnGameManagerReady().Invoke();
    GameManager::OnAreaChange().Invoke(0.4f);
    rt->Steps(40); // a bar without its parts does nothing, and fails nothing
    // The bar still follows the share without anything to draw it on, and after 40 frames stands
    // exactly at 0.4.
    EXPECT_EQ(bar->GetComponent<AreaRatioBarHandler>()->BarFillPercentage(), 0.4f);
}

TEST_F(HudBindingTest, TheCollectedLabelAndThePlayPromptTakeTheirTexts) {
    // The order matters: the session comes first, then the amount, then the binding, because the
    // label is read right after BindCollectedGroup with no frame in between.
    GameObject::Create("Session")->AddComponent<SessionDataManager>();
    SessionDataManager::SetCollectedCurrency(40);
    GameObject* group = Node("CollectedGroup", canvas);
    auto* collected = With<engine::ui::Text>(Node("CollectedText", group));
    CollectedCurrencyGroupHandler* label = BindCollectedGroup(*group);
    EXPECT_EQ(label->collectedCurrencyText.get(), collected);
    EXPECT_EQ(collected->text, "<sprite=0> +40");

    GameObject* play = Node("PlayText", canvas);
    auto* text = With<engine::ui::Text>(play);
    PlayText* prompt = BindPlayText(*play);
    EXPECT_EQ(prompt->playText.get(), text);
    // The check belongs to this frame count: the prompt's alpha changes with time and stands at
    // PulseAlpha after 30 frames.
    rt->Steps(30);
    EXPECT_NEAR(text->color.a, PlayText::PulseAlpha, 1e-3);
}

TEST_F(HudBindingTest, TheHudsPoolTemplatesJoinThePoolerOnce) {
    // Without a pooler the call reports false and does nothing else, so it can be made again once
    // there is one.
    EXPECT_FALSE(RegisterHudPools()) << "no pooler";
    auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<VeskGames::ObjectPooler>();
    rt->Step();
    ASSERT_TRUE(RegisterHudPools());
    // A repeated call still reports success but adds no template, so the count below stays at 2.
    ASSERT_TRUE(RegisterHudPools()); // the next level's scene build
    EXPECT_EQ(pooler->ItemsToPool.size(), 2u);
    // The pools are keyed by full type name. These are references into the pooler and not copies,
    // so they also show what happens to the objects later.
    const auto& texts = pooler->PoolDictionary.at(VeskGames::FullTypeName<PercentTextHandler>());
    const auto& icons = pooler->PoolDictionary.at(VeskGames::FullTypeName<VeskGames::VeskFlow::Vesk>());
    EXPECT_EQ(texts.size(), 4u);
    EXPECT_EQ(icons.size(), 50u) << "one full burst";

    // Showing a text must take it from the pool, so the object at the front of the queue is now
    // active.
    PercentTextHandler::PercentTextAt({0, 0, 3}, 0.2f, {});
    EXPECT_TRUE(texts.front()->IsActive());
}

// The real start path: the game scene adds the HUD's templates to the permanent pooler, and a
// reload of the game scene (the next level) finds them there.
TEST(HudPoolsInTheGame, TheGameScenePoolsTheHudsTextsAndIconsOnce) {
    engine::RuntimeScope rt;
    // Set before Start, so that the app already finds the tutorial finished when it comes up.
    VeskGames::UserDataManager::SetTutorialState(static_cast<int>(TutorialState::Finished));
    AppStart::Start({});
    ASSERT_TRUE(AppStart::StepUntilStarted(*rt, 20));
    VeskGames::ObjectPooler* pooler = VeskGames::ObjectPooler::Instance();
    ASSERT_NE(pooler, nullptr);
    // The test has not called RegisterHudPools yet, so both templates can only have come from the
    // start itself.
    EXPECT_TRUE(VeskGames::ObjectPooler::HasItem(VeskGames::FullTypeName<PercentTextHandler>()));
    EXPECT_TRUE(VeskGames::ObjectPooler::HasItem(VeskGames::FullTypeName<VeskGames::VeskFlow::Vesk>()));
    // Compared with its own later value and not with 2, as the game's pooler may hold other
    // templates too.
    const std::size_t items = pooler->ItemsToPool.size();
    PercentTextHandler::PercentTextAt({0, 0, 4}, 0.3f, {});
    const auto& texts = pooler->PoolDictionary.at(VeskGames::FullTypeName<PercentTextHandler>());
    EXPECT_TRUE(texts.front()->IsActive());
    // Stands for the scene build of the next level, which makes the same call while the pooler
    // lives on.
    EXPECT_TRUE(RegisterHudPools());
    EXPECT_EQ(pooler->ItemsToPool.size(), items);
}

} // namespace
