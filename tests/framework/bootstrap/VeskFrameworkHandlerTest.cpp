// Start-up of the framework handler: settings, services, readiness and the scene it loads.
#include "framework/core/VeskFrameworkHandler.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/visual/SpriteRenderer.h"
#include "framework/analytics/VeskAnalytics.h"
#include "framework/core/VeskServices.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace VeskGames::Framework;
using Analytics::AnalyticsEventKind;
using Analytics::VeskAnalytics;
using engine::GameObject;
using engine::SceneManager;

namespace {

// Gives each test a runtime with a registered "Next" scene and settings that name it as the scene
// to load once the framework is ready. A test may change the settings before it calls Boot, which
// hands them over and loads the first scene. After that the test steps the runtime and looks at
// scenes, services and recorded events.
struct HandlerTest : ::testing::Test {
    engine::RuntimeScope rt;
    engine::LogCapture log;

    // The settings are declared at the end of the struct, but this body runs after all members are
    // built, so they can be filled in here.
    HandlerTest() {
        settings.SceneToLoadOnReady = "Next";
        settings.LogLevel = VeskLogLevel::WARNING;
        settings.LogoSprite = "logo";
        settings.LoadingScreenBackground = {0.1f, 0.2f, 0.3f, 1.0f};
        SceneManager::RegisterScene("Next", [](engine::Scene&) { GameObject::Create("NextThing"); });
    }

    /// Registers and loads a first scene holding a handler set up by dress.
    VeskFrameworkHandler* Boot(const std::function<void(VeskFrameworkHandler&)>& dress = {}) {
        // The settings must be provided before the scene loads, because the handler applies them
        // while it starts up during the load.
        VeskFrameworkSettings::Provide(settings);
        // The builder stays registered after Boot returns, so it holds its own copy of dress
        // instead of a reference to the parameter.
        SceneManager::RegisterScene("Boot", [dress](engine::Scene&) {
            auto* handler = GameObject::Create("VeskFramework")->AddComponent<VeskFrameworkHandler>();
            // During a scene load, components wake after the builder has finished. Fields set by
            // dress are therefore in place when the handler starts.
            if (dress) dress(*handler);
        });
        SceneManager::LoadScene("Boot");
        return VeskFrameworkHandler::Instance();
    }

    // Leaves out events of other kinds, such as pauses. The service is used without a null check,
    // so a handler must have been booted first.
    std::vector<std::string> RegularEvents() const {
        std::vector<std::string> names;
        for (const auto& e : VeskServices::GetService<VeskAnalytics>()->Events())
            if (e.Kind == AnalyticsEventKind::Regular) names.push_back(e.Name);
        return names;
    }

    VeskFrameworkSettings settings;
};

} // namespace

TEST_F(HandlerTest, StartsServicesThenLoadsTheReadySceneAndSurvivesIt) {
    engine::SpriteRenderer* logo = nullptr;
    engine::SpriteRenderer* background = nullptr;
    // Capturing locals by reference works because the builder runs inside Boot, while they are
    // alive. The scene must not be loaded again after the test body ends.
    VeskFrameworkHandler* handler = Boot([&](VeskFrameworkHandler& h) {
        logo = h.gameObject().AddComponent<engine::SpriteRenderer>();
        background = h.gameObject().AddComponent<engine::SpriteRenderer>();
        h.logoImage = logo;
        h.loadingBackground = background;
    });
    ASSERT_NE(handler, nullptr);
    // No frame has run yet: log level, logo, background and services are all set up within the
    // load itself.
    EXPECT_EQ(VeskLog::GetLogLevel(), VeskLogLevel::WARNING);
    EXPECT_EQ(logo->sprite, "logo");
    EXPECT_EQ(background->color, settings.LoadingScreenBackground);
    EXPECT_EQ(handler->AnalyticsService(), VeskServices::GetService<VeskAnalytics>());
    EXPECT_EQ(handler->RemoteService(), VeskServices::GetService<VeskRemoteConfig>());
    // Only the start event is there. The complete event waits until the remote configuration has
    // answered, even if that answer is a failure.
    EXPECT_EQ(RegularEvents(), std::vector<std::string>{"VeskFramework_Init_Start"});
    EXPECT_EQ(SceneManager::GetSceneByName("Next"), nullptr) << "not before readiness";

    rt->Step(); // no URL: the failed fetch's answer comes in the first frame
    EXPECT_NE(SceneManager::GetSceneByName("Next"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Boot"), nullptr) << "the ready scene replaces the first one";
    EXPECT_EQ(VeskFrameworkHandler::Instance(), handler) << "the handler survives the load";
    EXPECT_EQ(RegularEvents(),
              (std::vector<std::string>{"VeskFramework_Init_Start", "VeskFramework_Init_Complete"}));
}

TEST_F(HandlerTest, UsingForTestingSendsBothEventsAndLoadsNothing) {
    // In this mode the handler becomes ready as usual but skips the scene load. Three frames are
    // more than the single one readiness needs, so a late load would show up too.
    Boot([](VeskFrameworkHandler& h) { h.usingForTesting = true; });
    rt->Steps(3);
    EXPECT_TRUE(VeskServices::GetService<VeskRemoteConfig>()->IsInitialized());
    EXPECT_EQ(RegularEvents(),
              (std::vector<std::string>{"VeskFramework_Init_Start", "VeskFramework_Init_Complete"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Next"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Boot"), nullptr);
}

TEST_F(HandlerTest, SecondHandlerRemovesItselfAndLeavesTheServicesAlone) {
    // Testing mode keeps the first scene and its handler in place while the second one is added.
    VeskFrameworkHandler* first = Boot([](VeskFrameworkHandler& h) { h.usingForTesting = true; });
    VeskRemoteConfig* remote = first->RemoteService();
    // Outside a scene load the new component wakes within AddComponent, so the warning and the
    // removal can be checked without a step.
    auto* second = GameObject::Create("Again")->AddComponent<VeskFrameworkHandler>();
    EXPECT_TRUE(
        log.Contains(engine::LogType::Warning,
                     "Another instance of VeskFrameworkHandler is already exist! Destroying self..."));
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(VeskFrameworkHandler::Instance(), first);
    EXPECT_EQ(VeskServices::GetService<VeskRemoteConfig>(), remote);
    // A single start event shows that the second handler did not run the start-up again.
    EXPECT_EQ(RegularEvents(), std::vector<std::string>{"VeskFramework_Init_Start"});
}

TEST_F(HandlerTest, HandlerFoundBeforeItsCreationStepStillSurvivesSceneLoads) {
    VeskFrameworkSettings::Provide(settings);
    VeskFrameworkHandler* seen = nullptr;
    // Asks for the handler in its own Awake. Its object is created first, so it wakes before the
    // handler does and Instance has to find a handler that has not yet started.
    struct EarlyReader : engine::Component {
        VeskFrameworkHandler** out = nullptr;
        void Awake() override { *out = VeskFrameworkHandler::Instance(); }
    };
    SceneManager::RegisterScene("Boot", [&seen](engine::Scene&) {
        // The out pointer is set after AddComponent returns, which is early enough because Awake
        // waits for the builder to finish.
        GameObject::Create("Reader")->AddComponent<EarlyReader>()->out = &seen;
        GameObject::Create("VeskFramework")->AddComponent<VeskFrameworkHandler>();
    });
    SceneManager::LoadScene("Boot");
    ASSERT_NE(seen, nullptr);
    // This frame makes the framework ready and replaces "Boot" with "Next". The handler must be
    // kept across that load even though Instance found it before its own Awake.
    rt->Step();
    ASSERT_NE(SceneManager::GetSceneByName("Next"), nullptr);
    EXPECT_EQ(VeskFrameworkHandler::Instance(), seen);
}

TEST_F(HandlerTest, InvokeAfterCallsOnceAfterTheGameTimeHasPassed) {
    // No scene has been booted yet, so the call is refused and returns false.
    EXPECT_FALSE(VeskFrameworkHandler::InvokeAfter([] {}, 1.0f)) << "no handler, nothing scheduled";
    Boot([](VeskFrameworkHandler& h) { h.usingForTesting = true; });
    std::vector<double> calls;
    EXPECT_TRUE(
        VeskFrameworkHandler::InvokeAfter([&] { calls.push_back(engine::Time::timeAsDouble()); }, 0.5f));
    // Half a second is 30 frames at 60 a second, so after 29 the call is still due. The 60 frames
    // that follow would reveal a repeated call.
    rt->Steps(29);
    EXPECT_TRUE(calls.empty());
    rt->Steps(60);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5, 1e-6);
}

TEST_F(HandlerTest, PauseAndResumeOfTheApplicationReachTheAnalytics) {
    VeskFrameworkHandler* handler = Boot([](VeskFrameworkHandler& h) { h.usingForTesting = true; });
    rt->Step();
    // Both changes are passed on at once: no frame runs between them or before the events are
    // read.
    rt->SetApplicationPaused(true);
    rt->SetApplicationPaused(false);
    std::vector<std::string> flags;
    for (const auto& e : handler->AnalyticsService()->Events())
        if (e.Kind == AnalyticsEventKind::ApplicationPause) flags.push_back(e.Parameters.at("paused"));
    EXPECT_EQ(flags, (std::vector<std::string>{"True", "False"}));
}

TEST(FrameworkSettingsTest, ShippedAssetNamesTheMainSceneAndARegularModeDefault) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    VeskFrameworkSettings s = VeskFrameworkSettings::Load("VeskFrameworkSettings");
    // The message after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(s.SceneToLoadOnReady, "MainScene");
    EXPECT_EQ(s.DefaultValues, (std::vector<ConfigDetails>{{"gameplayType", "0"}}));
    EXPECT_EQ(s.RemoteConfigUrl, "") << "no URL: start-up never waits on the network";
}

TEST(FrameworkSettingsTest, BadFieldsAreNamedAndKeepTheirDefaults) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    // Four fields are bad: a number as scene name, an unknown level, a colour component above 1,
    // and a number as the second entry's value. The first entry and the URL are good and must be
    // kept.
    VeskFrameworkSettings s = VeskFrameworkSettings::FromJsonText(
        R"({"SceneToLoadOnReady": 3, "LogLevel": "LOUD", "LoadingScreenBackground": [2, 0, 0],
            "DefaultValues": [{"Key": "a", "Value": "1"}, {"Key": "b", "Value": 2}], "RemoteConfigUrl": "http://x"})",
        "fw.json");
    EXPECT_EQ(s.SceneToLoadOnReady, "");
    EXPECT_EQ(s.LogLevel, VeskLogLevel::DEBUG);
    EXPECT_EQ(s.LoadingScreenBackground, VeskFrameworkSettings{}.LoadingScreenBackground);
    // Only the bad entry is dropped from the list, not the whole list.
    EXPECT_EQ(s.DefaultValues, (std::vector<ConfigDetails>{{"a", "1"}}));
    EXPECT_EQ(s.RemoteConfigUrl, "http://x");
    // Each error gives the field's own path; for the list that includes the index of the bad
    // entry, counted from 0.
    for (const char* field :
         {"SceneToLoadOnReady", "LogLevel", "LoadingScreenBackground", "DefaultValues[1]"})
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("fw.json: field \"") + field + "\""))
            << field;

    // The earlier errors also contain "fw.json" and would satisfy the next check if they stayed.
    log.Clear();
    // The list is never closed, so the text is not valid JSON and every setting keeps its default.
    VeskFrameworkSettings broken = VeskFrameworkSettings::FromJsonText("[1, 2", "fw.json");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "fw.json"));
    EXPECT_EQ(broken.LogLevel, VeskLogLevel::DEBUG);
    log.Clear();
    VeskFrameworkSettings::Load("NoSuchAsset");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "No settings asset named 'NoSuchAsset'"));
}
