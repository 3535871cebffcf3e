// The debug options, the debug panel and the colour picker in the game's own scene: every option
// reaches the value it stands for, clearing the preferences brings the defaults back, and the
// colour picker edits the stored colour.
#include "debug/DebugOptions.h"
#include "app/UiDriver.h"
#include "app/support/GameSceneStart.h"
#include "debug/DebugPanel.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SettingsManager.h"
#include "game/flow/UserDataManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/components/HsvColorPicker.h"
#include "ui/popup/PopupColorPicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeskGames::PopupManager;
using VeskGames::UserDataManager;
using VeskGames::Popup::PopupColorPicker;
using VeskGames::StandardUiComponents::HsvColorPicker;

// The fixture for the option tests. Each test starts the game scene in the main menu, drives the
// options directly or through taps on the panel, then compares the game's values, the texts on
// screen and the names gathered in changes.
class DebugOptionsTest : public ::testing::Test {
protected:
    // The subscription is made after the scene has started, so changes begins empty and holds just
    // the names announced by the test's own steps.
    void SetUp() override {
        ASSERT_TRUE(StartGameSceneInMainMenu());
        changed = options().PropertyChanged.Subscribe(
            [this](DebugOptions*, const std::string& name) { changes.push_back(name); });
    }
    static DebugOptions& options() { return DebugOptions::Current(); }
    // Needs the started scene. The panel is found again on each call, from the UI manager's child
    // named Debug, so no pointer to it is kept between steps.
    static DebugPanel& panel() {
        return *UIManager::Instance()->transform().Find("Debug")->gameObject().GetComponent<DebugPanel>();
    }
    // A text that can't be read becomes "missing: " and the reason, so the comparison in the test
    // fails and prints why. The fallback is built after Text has run, so it already holds the
    // error Text wrote.
    static std::string Shown(const std::string& path) {
        std::string error;
        return discturf::UiDriver::Text(path, error).value_or("missing: " + error);
    }
    // An empty result means the tap succeeded; otherwise it holds the error. This is why the tests
    // compare it with nullopt.
    std::optional<std::string> Tap(const std::string& path) { return driver.Tap(path); }

    // Declared before the other members, so the runtime is built first and destroyed last; the
    // driver's callback steps it.
    engine::RuntimeScope rt;
    discturf::UiDriver driver{[] { engine::Runtime::Current().Step(); }};
    engine::Subscription changed;
    std::vector<std::string> changes;
};

// The values differ from the starting ones, for instance a threshold of 0.3 against 0.15, so a
// setter that did nothing would be noticed.
TEST_F(DebugOptionsTest, EachOptionWritesTheGameValueAndAnnouncesItsName) {
    options().SetCurrency(1250);
    options().SetLevel(7);
    options().SetWinThreshold(0.3f);
    options().SetSensitivity(2.5f);
    options().SetGameState(GameStates::Gameplay);
    EXPECT_DOUBLE_EQ(UserDataManager::Currency(), 1250);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 7);
    EXPECT_FLOAT_EQ(SettingsManager::Settings().MinimumAreaThreshold, 0.3f);
    EXPECT_FLOAT_EQ(SettingsManager::Settings().InputSensitivity, 2.5f);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameStates::Gameplay);
    // The whole list is compared: one name for each setter, in the order of the calls. A second
    // announcement, or one under another name, fails as well.
    EXPECT_EQ(changes,
              (std::vector<std::string>{"Currency", "Level", "WinThreshold", "Sensitivity", "GameState"}));
    // The settings live for the run only: nothing was stored.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MinimumAreaThreshold"));
}

// SetFromText answers nullopt when it took the value and an error text when it refused it.
// ValueText uses nullopt the other way round, for a name it doesn't know.
TEST_F(DebugOptionsTest, OptionsByNameReadAndWriteTextAndRefuseBadValues) {
    EXPECT_EQ(options().SetFromText("Currency", "300"), std::nullopt);
    EXPECT_EQ(options().ValueText("Currency"), "300");
    EXPECT_EQ(options().SetFromText("GameState", "Gameplay"), std::nullopt);
    EXPECT_EQ(options().ValueText("GameState"), "Gameplay");
    struct Bad {
        const char* name;
        const char* text;
        const char* reason;
    };
    // The refusals differ in kind: an option that can't be written, a number outside its range, a
    // text that is no number, a nan that many parsers would accept, and a state name that doesn't
    // exist.
    for (const Bad& bad : {Bad{"Difficulty", "1", "Difficulty is read only"},
                           Bad{"Level", "-2", "'-2' is not a whole number from 0 for Level"},
                           Bad{"Currency", "lots", "'lots' is not a number for Currency"},
                           Bad{"WinThreshold", "nan", "'nan' is not a number for WinThreshold"},
                           Bad{"GameState", "Paused", "'Paused' is not a game state"}}) {
        const std::optional<std::string> error = options().SetFromText(bad.name, bad.text);
        ASSERT_TRUE(error) << bad.name;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The message may say more after the reason.
        EXPECT_EQ(error->rfind(bad.reason, 0), 0u) << *error;
    }
    // The refused "lots" must leave the earlier 300 in place.
    EXPECT_EQ(options().ValueText("Currency"), "300");
    EXPECT_EQ(options().ValueText("Nope"), std::nullopt);
}

// The stored values are first moved off their defaults; otherwise a clear that did nothing would
// pass.
TEST_F(DebugOptionsTest, ClearingThePreferencesBringsBackTheDefaultsAndThePanelShowsThem) {
    UserDataManager::SetTutorialState(static_cast<int>(TutorialState::Finished));
    UpgradeManager::UpgradeDiscSpeed();
    UpgradeManager::UpgradeCharacterSize();
    UpgradeManager::UpgradeCurrencyGain();
    options().SetCurrency(900);
    options().SetLevel(4);
    panel().Open();
    // Shows that the panel displayed 900 before the clear, so the "0" read at the end proves that
    // the open panel was refreshed.
    ASSERT_EQ(Shown("Debug/Currency/Value"), "900");

    ASSERT_EQ(Tap("Debug/ClearPlayerPrefs"), std::nullopt);
    EXPECT_EQ(UserDataManager::TutorialState(), static_cast<int>(TutorialState::None));
    EXPECT_DOUBLE_EQ(UserDataManager::Currency(), 0);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 0);
    for (UpgradeManager::Item* item :
         {&UpgradeManager::DiscSpeed(), &UpgradeManager::CharacterSize(), &UpgradeManager::CurrencyGain()}) {
        EXPECT_EQ(item->CurrentLevel(), item->Setup.DefaultLevel);
        // The fallback of -99 shows up if the key is absent, so the default level must really be
        // written back to the preferences and not just be held in memory.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(item->Setup.SaveKey, -99), item->Setup.DefaultLevel);
    }
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // announced.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "ClearPlayerPrefs");
    EXPECT_EQ(Shown("Debug/Currency/Value"), "0");
    EXPECT_EQ(Shown("Debug/Level/Value"), "0");
}

// Key and finger events are fed first and take effect in the Step that follows, so each change of
// input needs its own step before the panel is checked.
TEST_F(DebugOptionsTest, ThePanelOpensWithF1OrAFourFingerTapAndItsControlsStepTheOptions) {
    EXPECT_FALSE(panel().IsOpen());
    engine::Input::Feed().KeyDown(engine::KeyCode::F1);
    rt->Step();
    ASSERT_TRUE(panel().IsOpen());
    ASSERT_EQ(Tap("Debug/Currency/Plus"), std::nullopt);
    ASSERT_EQ(Tap("Debug/Level/Plus"), std::nullopt);
    ASSERT_EQ(Tap("Debug/WinThreshold/Minus"), std::nullopt);
    ASSERT_EQ(Tap("Debug/GameState"), std::nullopt);
    // The currency starts at 0, so one tap on Plus leaves exactly one step. The level goes from 0
    // to 1 in the same way.
    EXPECT_DOUBLE_EQ(UserDataManager::Currency(), DebugPanel::CurrencyStep);
    EXPECT_EQ(UserDataManager::CurrentLevel(), 1);
    // 0.15 is the threshold in force before the tap; a change to that default has to be repeated
    // here.
    EXPECT_FLOAT_EQ(SettingsManager::Settings().MinimumAreaThreshold, 0.15f - DebugPanel::WinThresholdStep);
    EXPECT_EQ(GameManager::Instance()->CurrentState(), GameStates::Gameplay);
    EXPECT_EQ(Shown("Debug/Level/Value"), "1");
    EXPECT_EQ(Shown("Debug/GameState/Value"), "Gameplay");

    // The same key closes the open panel again.
    engine::Input::Feed().KeyDown(engine::KeyCode::F1);
    rt->Step();
    EXPECT_FALSE(panel().IsOpen());

    // Three fingers do nothing; the fourth opens it once, however long they stay down.
    for (int finger = 0; finger < 3; ++finger)
        engine::Input::Feed().FingerDown(finger, {100.0f + 100 * finger, 300});
    rt->Step();
    EXPECT_FALSE(panel().IsOpen());
    engine::Input::Feed().FingerDown(3, {400, 300});
    // Two steps with four fingers down: if the panel toggled on each frame of the touch, the
    // second step would close it again.
    rt->Step();
    rt->Step();
    EXPECT_TRUE(panel().IsOpen());
    for (int finger = 0; finger < 4; ++finger)
        engine::Input::Feed().FingerUp(finger, {100.0f + 100 * finger, 300});
    // Lifting the fingers must not count as another tap and close the panel.
    rt->Step();
    EXPECT_TRUE(panel().IsOpen());
}

TEST_F(DebugOptionsTest, ChangeMyColorOpensOnePickerOnTheStoredColourAndApplyStoresThePick) {
    // A half-transparent red: an alpha other than 1 shows whether the picker carries it through to
    // the stored colour.
    DebugOptions::SetMyColor({1, 0, 0, 0.5f});
    // Called twice on purpose; the second call must not put another picker on top of the first.
    options().ChangeMyColor();
    options().ChangeMyColor();
    // The condition is never true, so this always steps up to the limit of 30, and its result is
    // of no interest.
    rt->StepUntil([] { return false; }, 30); // the opening
    ASSERT_EQ(PopupManager::ActivePopupCount(), 1);
    auto* picker = dynamic_cast<PopupColorPicker*>(PopupManager::Instance()->ActivePopups()[0].get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colorNameText->text, "Change My Color");
    EXPECT_EQ(picker->picker->Color(), (engine::Color{1, 0, 0, 0.5f}));

    // A third of the way round the hue wheel is green; the alpha is kept.
    for (int i = 0; i < 7; ++i)
        picker->picker->Nudge(HsvColorPicker::Channel::Hue, 1.0f / 21);
    ASSERT_EQ(Tap("PopupColorPicker/ApplyButton"), std::nullopt);
    rt->Step();
    EXPECT_EQ(PopupManager::ActivePopupCount(), 0);
    const engine::Color stored = DebugOptions::MyColor();
    // Seven nudges of 1/21 add up to a hue of about 1/3, with a rounding at each one, so the
    // channels are compared with a tolerance.
    EXPECT_NEAR(stored.r, 0, 1e-4);
    EXPECT_NEAR(stored.g, 1, 1e-4);
    EXPECT_NEAR(stored.b, 0, 1e-4);
    EXPECT_FLOAT_EQ(stored.a, 0.5f);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "ChangeMyColor");
}

TEST_F(DebugOptionsTest, AStoredColourThatIsNotFourNumbersReadsAsWhiteWithAWarning) {
    EXPECT_EQ(DebugOptions::MyColor(), DebugOptions::DefaultMyColor);
    for (const char* bad : {"red", "1,0,0", "1,0,0,1,1", "1,x,0,1", ""}) {
        engine::PlayerPrefs::SetString(DebugOptions::MyColorKey, bad);
        // The log capture is created after the text is stored and anew for each case, so the
        // single entry expected below comes from the one read of the colour.
        engine::LogCapture log;
        EXPECT_EQ(DebugOptions::MyColor(), DebugOptions::DefaultMyColor) << bad;
        ASSERT_EQ(log.Entries().size(), 1u) << bad;
        EXPECT_NE(log.Entries()[0].message.find(std::string("'") + bad + "'"), std::string::npos);
    }
    // The last bad text is still stored at this point, so the picker has to open on the default
    // colour too.
    options().ChangeMyColor();
    rt->Step();
    auto* picker = dynamic_cast<PopupColorPicker*>(PopupManager::Instance()->ActivePopups().at(0).get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->picker->Color(), DebugOptions::DefaultMyColor);
}

// Uses its own runtime instead of the fixture, since the picker component works without the game
// scene.
TEST(HsvColorPicker, TheHueWrapsRoundAndSaturationAndValueStopAtTheirEnds) {
    engine::RuntimeScope rt;
    auto* picker = engine::GameObject::Create("Picker")->AddComponent<HsvColorPicker>();
    picker->SetColor({1, 0, 0, 1});
    // Red has hue 0, saturation 1 and value 1. The hue goes to -0.25 and wraps to 0.75, the
    // saturation would be 1.5 and stops at 1, and the value would be -1 and stops at 0.
    picker->Nudge(HsvColorPicker::Channel::Hue, -0.25f);
    picker->Nudge(HsvColorPicker::Channel::Saturation, 0.5f);
    picker->Nudge(HsvColorPicker::Channel::Value, -2);
    // At value 0 the colour is black, from which neither hue nor saturation could be worked out.
    // Both must survive, so the picker has to keep them as they are.
    EXPECT_NEAR(picker->Hsv().h, 0.75f, 1e-6);
    EXPECT_FLOAT_EQ(picker->Hsv().s, 1);
    EXPECT_FLOAT_EQ(picker->Hsv().v, 0);
}

} // namespace
