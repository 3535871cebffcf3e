// Screens switched by the UI manager: the old screen's exit plays first and the new screen's
// entrance after it, timed by the fade elements on each screen.
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"
#include "ui/BaseUIHandler.h"
#include "ui/UIManager.h"
#include "ui/fade/UIFadeCanvasGroupFade.h"
#include "ui/fade/UIFadeElementPop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeskGames::BaseUIHandler;
using VeskGames::UIFadeComponents::UIFadeCanvasGroupFade;
using VeskGames::UIFadeComponents::UIFadeElementPop;

constexpr float Frame = 1.0f / 60.0f;

/// A screen that writes its hooks into a journal.
class JournalScreen : public BaseUIHandler {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void AppearStarted() override { Write("AppearStarted"); }
    void AppearCompleted() override { Write("AppearCompleted"); }
    void DisappearStarted() override { Write("DisappearStarted"); }
    void DisappearCompleted() override { Write("DisappearCompleted"); }

private:
    void Write(const char* hook) {
        // Entries read like "Menu:AppearStarted". The check for null matters because the component
        // exists before the fixture gives it a journal.
        if (journal) journal->push_back(gameObject().name() + ":" + hook);
    }
};
// Two classes with nothing of their own, because SwitchUi picks a screen by its class.
class MenuScreen : public JournalScreen {};
class PlayScreen : public JournalScreen {};

class ScreenSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* ui = engine::GameObject::Create("UI");
        manager = ui->AddComponent<UIManager>();
        // The fade times differ, so a returned duration tells which screens it includes: 0.3 for
        // the menu, 0.5 for play.
        menu = AddScreen<MenuScreen>(*ui, "Menu", GameStates::MainMenu, 0.3f);
        play = AddScreen<PlayScreen>(*ui, "Play", GameStates::Gameplay, 0.5f);
        // The first frame is when the manager hides its screens, so they must be in its list
        // before this.
        rt->Step();
    }

    template <class T>
    T* AddScreen(engine::GameObject& ui, const char* name, GameStates state, float fadeTime) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&ui.transform(), false);
        T* screen = object->AddComponent<T>();
        screen->ScreenOfState = state;
        screen->journal = &journal;
        auto* fade = object->AddComponent<UIFadeCanvasGroupFade>();
        // The fade works on the screen's own canvas group, so the alpha read from the screen in
        // the tests is the one being faded.
        fade->cg = screen->cg();
        fade->fadeTime = fadeTime;
        manager->uis.emplace_back(screen);
        return screen;
    }

    /// Runs frames for about this many seconds.
    void Run(float seconds) { rt->Steps(static_cast<int>(seconds / Frame + 0.5f)); }

    engine::RuntimeScope rt;
    std::vector<std::string> journal;
    UIManager* manager = nullptr;
    MenuScreen* menu = nullptr;
    PlayScreen* play = nullptr;
};

TEST_F(ScreenSwitchTest, EveryScreenIsHiddenBeforeTheFirstStateChange) {
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_FALSE(play->gameObject().activeSelf());
    EXPECT_EQ(menu->cg()->alpha, 0.0f);
    EXPECT_EQ(manager->currentUi.get(), nullptr);
}

TEST_F(ScreenSwitchTest, AStateChangeShowsItsScreenAndHidesTheOneBefore) {
    // Raises the game's state event instead of calling the manager, so this also covers the
    // manager's subscription and the match with ScreenOfState.
    GameManager::OnGameStateChange().Invoke(GameStates::MainMenu);
    EXPECT_EQ(manager->currentUi.get(), menu);
    Run(0.4f);
    EXPECT_TRUE(menu->HasAppeared());

    GameManager::OnGameStateChange().Invoke(GameStates::Gameplay);
    EXPECT_EQ(manager->currentUi.get(), play);
    // 0.9 seconds covers the menu's exit of 0.3 and the entrance of 0.5 that follows it.
    Run(0.9f);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_TRUE(play->HasAppeared());

    // A state without a screen only hides the current one.
    GameManager::OnGameStateChange().Invoke(GameStates::GameOver);
    // The current screen is cleared at once, while the screen itself stays up until its 0.5 second
    // fade has ended.
    EXPECT_EQ(manager->currentUi.get(), nullptr);
    Run(0.6f);
    EXPECT_FALSE(play->gameObject().activeSelf());
}

TEST_F(ScreenSwitchTest, TheNewScreenEntersOnceTheOldOneHasLeft) {
    UIManager::SwitchUi<MenuScreen>(0);
    Run(0.4f);
    journal.clear();

    // The returned time covers both parts, 0.3 for the exit and 0.5 for the entrance.
    EXPECT_FLOAT_EQ(UIManager::SwitchUi<PlayScreen>(0), 0.8f);
    // Both start hooks run inside the call, the old screen's first. The new screen is already
    // active then, but its fade waits, so AppearStarted does not mean that anything can be seen.
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu:DisappearStarted", "Play:AppearStarted"}));
    EXPECT_TRUE(play->gameObject().activeSelf());
    // Time from the switch: 0.25 seconds is still within the exit, 0.35 is just inside the
    // entrance, and 0.85 is past the total of 0.8.
    Run(0.25f);
    EXPECT_EQ(play->cg()->alpha, 0.0f) << "waits for the old screen's exit";
    EXPECT_GT(menu->cg()->alpha, 0.0f);
    Run(0.1f);
    EXPECT_GT(play->cg()->alpha, 0.0f);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    Run(0.5f);
    EXPECT_EQ(play->cg()->alpha, 1.0f);
    // The old screen completes before the new one, because the entrance ends 0.5 seconds after the
    // exit.
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu:DisappearStarted", "Play:AppearStarted",
                                                 "Menu:DisappearCompleted", "Play:AppearCompleted"}));
}

TEST_F(ScreenSwitchTest, SwitchingToTheCurrentScreenPlaysItsEntranceAgain) {
    UIManager::SwitchUi<MenuScreen>(0);
    Run(0.4f);
    journal.clear();
    // The delay of 0.1 plus the fade of 0.3. No exit is added and none is written to the journal,
    // as the screen does not leave before it enters again.
    EXPECT_FLOAT_EQ(UIManager::SwitchUi<MenuScreen>(0.1f), 0.4f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Menu:AppearStarted"}));
}

TEST_F(ScreenSwitchTest, AnEntranceStartedDuringAnExitKeepsTheScreenUp) {
    UIManager::SwitchUi<MenuScreen>(0);
    Run(0.4f);
    menu->Disappear(0, false);
    Run(0.1f);
    // The exit is 0.1 seconds into its 0.3 here, and its end call is still due. The run below goes
    // past that moment, so a call left pending would switch the screen off in the middle of its
    // new entrance.
    menu->Appear(0, false);
    Run(0.5f);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "the exit's end call was cancelled";
    EXPECT_TRUE(menu->HasAppeared());
    EXPECT_EQ(menu->cg()->alpha, 1.0f);
}

TEST(ScreenBase, WithoutFadeElementsAnExitLastsItsDelayAndAnEntranceNothing) {
    engine::RuntimeScope rt;
    auto* screen = engine::GameObject::Create("Bare")->AddComponent<BaseUIHandler>();
    // The two directions differ: without fade elements an entrance reports 0 even with a delay,
    // while an exit reports its delay, instant or not.
    EXPECT_EQ(screen->Appear(0.4f, false), 0.0f);
    EXPECT_EQ(screen->Disappear(0.4f, false), 0.4f);
    EXPECT_EQ(screen->Disappear(0.4f, true), 0.4f);
}

TEST(ScreenBase, AnInstantExitEndsAtOnceAndSwitchesTheScreenOffThroughItsEndCall) {
    engine::RuntimeScope rt;
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<BaseUIHandler>();
    auto* fade = screen->gameObject().AddComponent<UIFadeCanvasGroupFade>();
    fade->cg = screen->cg();
    screen->Appear(0, false);
    rt->Steps(10);
    EXPECT_EQ(screen->Disappear(0, true), 0.0f);
    // The alpha is 0 as soon as the call returns, but the object stays active until the next
    // frame. Code that reads activeSelf right after an instant exit still sees the screen as on.
    EXPECT_EQ(screen->cg()->alpha, 0.0f);
    EXPECT_TRUE(screen->gameObject().activeSelf()) << "switched off by the end call, not at once";
    rt->Step();
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

/// Three elements popped by one pop component with its default timing.
class ElementPopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        // The timing is left at its defaults. The durations below fit steps of 0.05 seconds and a
        // pop of 0.15: three elements take 2 * 0.05 + 0.15 = 0.25.
        pop = screen->AddComponent<UIFadeElementPop>();
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject* element = engine::GameObject::Create(name);
            element->transform().SetParent(&screen->transform(), false);
            pop->uiElements.emplace_back(element);
            elements.push_back(element);
        }
    }
    float ScaleOf(int i) const { return elements[static_cast<std::size_t>(i)]->transform().localScale().x; }
    /// Which elements have begun to move away from the scale they started at.
    std::vector<bool> Moving(float start) const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(ScaleOf(i) != start);
        return out;
    }
    /// Frames up to just past time t (seconds from the call).
    void RunTo(float t) {
        // Times are absolute and not added up: elapsed carries over between calls, so RunTo(0.06)
        // after RunTo(0.01) adds three frames to the one already run. It stops less than a frame
        // past t.
        while (elapsed < t) {
            rt->Step();
            elapsed += Frame;
        }
    }

    engine::RuntimeScope rt;
    UIFadeElementPop* pop = nullptr;
    std::vector<engine::GameObject*> elements;
    float elapsed = 0;
};

TEST_F(ElementPopTest, ElementsPopInOneStepApartAndTheEntranceEndsAfterTheLast) {
    // Brings every scale to 0 first, the value the entrance is compared with.
    pop->Disappear(0, true);
    EXPECT_FLOAT_EQ(pop->Appear(0, false), 0.25f);
    RunTo(0.01f);
    // The elements start at 0, 0.05 and 0.1 seconds; each check falls just after one of these
    // starts.
    EXPECT_EQ(Moving(0), (std::vector<bool>{true, false, false}));
    RunTo(0.06f);
    EXPECT_EQ(Moving(0), (std::vector<bool>{true, true, false}));
    RunTo(0.11f);
    EXPECT_EQ(Moving(0), (std::vector<bool>{true, true, true}));
    RunTo(0.26f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(ScaleOf(i), 1.0f);
}

TEST_F(ElementPopTest, AnInactiveElementIsSkippedOnTheWayInButShrinksOnTheWayOut) {
    pop->Disappear(0, true);
    elements[1]->SetActive(false);
    // Two elements take 0.05 + 0.15 = 0.2 seconds.
    EXPECT_FLOAT_EQ(pop->Appear(0, false), 0.2f) << "the skipped element takes no step";
    RunTo(0.06f);
    // The third element moves up into the second's place at 0.05 seconds; the skipped one keeps
    // its scale of 0.
    EXPECT_EQ(Moving(0), (std::vector<bool>{true, false, true}));
    RunTo(0.3f);
    EXPECT_EQ(ScaleOf(1), 0.0f);

    // Puts every element at scale 1, the inactive one included, so that the exit below starts from
    // a known value.
    pop->Appear(0, true);
    // The times are counted from the call, so the clock starts again for the exit.
    elapsed = 0;
    // The full 0.25 again: on the way out the inactive element takes its step like the others.
    EXPECT_FLOAT_EQ(pop->Disappear(0, false), 0.25f);
    RunTo(0.06f);
    EXPECT_EQ(Moving(1), (std::vector<bool>{true, true, false})) << "the inactive element shrinks in turn";
    RunTo(0.11f);
    EXPECT_EQ(Moving(1), (std::vector<bool>{true, true, true}));
}

TEST_F(ElementPopTest, InstantCallsSetEveryScaleAndEndAtOnce) {
    elements[2]->SetActive(false);
    // An instant call ignores its delay and reports 0. No frame runs in this test, so the scales
    // are already set when the call returns, for the inactive element too.
    EXPECT_EQ(pop->Disappear(0.5f, true), 0.0f);
    EXPECT_EQ(Moving(0), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pop->Appear(0.5f, true), 0.0f);
    EXPECT_EQ(Moving(1), (std::vector<bool>{false, false, false}));
}

} // namespace
