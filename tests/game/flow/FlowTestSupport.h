// A game scene with every manager of the match flow, and recorders for its effects.
#pragma once

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "framework/analytics/VeskAnalytics.h"
#include "framework/core/VeskServices.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSegmentManager.h"
#include "game/flow/SessionDataManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "game/stadium/ColorManager.h"
#include "game/stadium/MatchEffects.h"
#include "game/stadium/StadiumController.h"
#include "game/tutorial/TutorialManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace flowtest {

using VeskGames::Framework::Analytics::AnalyticsEvent;
using VeskGames::Framework::Analytics::AnalyticsEventKind;
using VeskGames::Framework::Analytics::VeskAnalytics;

inline constexpr int TutorialFinished = 8;

/// Builds "GameScene" the way the game's scene data does: one object per manager.
inline void RegisterGameScene(std::function<void()> extra = {}) {
    engine::SceneManager::RegisterScene("GameScene", [extra](engine::Scene&) {
        engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
        engine::GameObject::Create("UserData")->AddComponent<VeskGames::UserDataManager>();
        engine::GameObject::Create("Levels")->AddComponent<LevelSegmentManager>();
        engine::GameObject::Create("Session")->AddComponent<SessionDataManager>();
        engine::GameObject::Create("Colors")->AddComponent<ColorManager>();
        engine::GameObject::Create("Stadium")->AddComponent<StadiumController>();
        engine::GameObject::Create("MatchEffects")->AddComponent<MatchEffects>();
        engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
        engine::GameObject::Create("UI")->AddComponent<UIManager>();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        if (extra) extra();
    });
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        VeskGames::Framework::VeskServices::AddService<VeskAnalytics>(analytics);
        RegisterGameScene();
    }

    /// Loads the game scene and runs frames until its start-up sequence has chosen a state.
    GameManager& StartGameScene() {
        engine::SceneManager::LoadScene("GameScene");
        EXPECT_TRUE(rt->StepUntil(
            [] { return GameManager::Instance()->CurrentState() != GameStates::LoadingLevel; }, 10));
        return *GameManager::Instance();
    }

    /// A scene in the main menu, with the tutorial already done.
    GameManager& StartInMainMenu() {
        VeskGames::UserDataManager::SetTutorialState(TutorialFinished);
        return StartGameScene();
    }

    /// A match running from the main menu.
    GameManager& StartMatch() {
        GameManager& gm = StartInMainMenu();
        gm.GameStarted();
        return gm;
    }

    std::vector<AnalyticsEvent> AnalyticsOf(AnalyticsEventKind kind) const {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : analytics->Events())
            if (e.Kind == kind) out.push_back(e);
        return out;
    }

    engine::RuntimeScope rt;
    std::shared_ptr<VeskAnalytics> analytics = std::make_shared<VeskAnalytics>();
};

} // namespace flowtest
