// A game scene whose UI canvas holds the main menu and the two level-end screens, built with the
// widget names and bound by the screen binders.
#pragma once

#include "ScreenTrees.h"

#include "app/screens/MenuScreensBinding.h"
#include "engine/Transform.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"
#include "ui/screens/GameOverUIHandler.h"
#include "ui/screens/LevelCompletedUIHandler.h"
#include "ui/screens/MainMenuUIHandler.h"

namespace screentest {

// Sets up a game scene with the three bound screens and a popup manager, and gives tests short
// ways to reach a finished level-end screen. SetUp registers a callback that fills the scene's UI
// object. WinLevel and LoseLevel store the level, run a match to its end and wait through
// WaitForScreen, so the reference they return belongs to a screen that has fully appeared.
class ScreensSceneTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::Input::SetScreenSize({1080, 1920});
        flowtest::RegisterGameScene([] {
            auto* manager = engine::SceneManager::FindObjectOfType<UIManager>(true);
            // On failure this leaves just the lambda, not the test, so the lines below never run
            // on a null manager.
            ASSERT_NE(manager, nullptr);
            engine::GameObject& ui = manager->gameObject();
            ui.AddComponent<engine::ui::Canvas>();
            engine::ui::RectOf(ui);
            // Each binder returns the screen's handler, and the UI manager has to hold it in its
            // list to be able to show that screen.
            manager->uis.emplace_back(discturf::BindMainMenu(*MainMenuTree(&ui)));
            manager->uis.emplace_back(discturf::BindLevelCompleted(*LevelCompletedTree(&ui)));
            manager->uis.emplace_back(discturf::BindGameOver(*GameOverTree(&ui)));
            auto* popups = engine::GameObject::Create("Popups")->AddComponent<VeskGames::PopupManager>();
            popups->AddTemplate<PopupGiftRoom>([](engine::Transform* parent) {
                engine::GameObject* room = engine::GameObject::Create("PopupGiftRoom");
                room->transform().SetParent(parent, false);
                room->AddComponent<PopupGiftRoom>();
                return room;
            });
        });
    }

    engine::GameObject& Screen(const std::string& name) {
        engine::GameObject* screen = engine::SceneManager::Find(name);
        EXPECT_NE(screen, nullptr) << name << " is not shown";
        // Falls back to the UI object, so that a screen that isn't shown fails the check above
        // without a null being dereferenced.
        return screen ? *screen : *engine::SceneManager::Find("UI");
    }

    /// Runs frames until the screen of the current state has fully appeared.
    engine::GameObject& WaitForScreen(const std::string& name) {
        // Waits for at most 120 frames. The name is checked along with HasAppeared, because the
        // previous screen may still be the current one and count as appeared.
        EXPECT_TRUE(rt->StepUntil(
            [&] {
                UIManager* manager = UIManager::Instance();
                return manager && manager->currentUi && manager->currentUi->HasAppeared() &&
                       manager->currentUi->gameObject().name() == name;
            },
            120))
            << name << " did not appear";
        return Screen(name);
    }

    /// A match won from the main menu with levelsWon levels already won.
    engine::GameObject& WinLevel(int levelsWon) {
        VeskGames::UserDataManager::SetCurrentLevel(levelsWon);
        StartMatch().LevelCompleted();
        return WaitForScreen("LevelCompleted");
    }

    // The counterpart of WinLevel: the level is stored before the match starts, so that the match
    // is played on it.
    engine::GameObject& LoseLevel(int levelsWon) {
        VeskGames::UserDataManager::SetCurrentLevel(levelsWon);
        StartMatch().GameOver();
        return WaitForScreen("GameOver");
    }
};

} // namespace screentest
