// The core screen pieces bound to trees built by hand with the widget names of the layouts.
#include "app/screens/CoreScreensBinding.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/haptics/VeskHapticManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/components/CustomToggle.h"
#include "ui/components/LoadingProgressBarHandler.h"
#include "ui/components/SettingsButtonHandler.h"
#include "ui/popup/PopupSettings.h"
#include "ui/screens/LoadingUIHandler.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using VeskGames::PopupManager;
using VeskGames::Haptic::VeskHapticManager;
using VeskGames::Popup::PopupSettings;

// Without a parent the node stays a root object.
engine::GameObject* Node(const char* name, engine::GameObject* parent) {
    engine::GameObject* node = engine::GameObject::Create(name);
    if (parent) node->transform().SetParent(&parent->transform(), false);
    return node;
}

// Returns the component and not its node, so a caller can set a field in the same statement or
// keep the pointer to compare with a bound field.
template <class T> T* NodeWith(const char* name, engine::GameObject* parent) {
    return Node(name, parent)->AddComponent<T>();
}

// Goes down one level for each name. Once a name is missing, the pointer stays null through the
// rest of the path and the result is null.
engine::GameObject* Find(engine::GameObject& root, std::initializer_list<const char*> path) {
    engine::Transform* t = &root.transform();
    for (const char* name : path)
        t = t ? t->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

/// The settings dialog as its layout builds it (with images and texts, without handlers).
engine::GameObject* SettingsTree(engine::Transform* parent) {
    // Takes a parent transform because the tree is used in two ways: handed to
    // PopupSettingsTemplate as the builder of a popup, and called directly with null for a tree
    // that stands alone.
    engine::GameObject* root = engine::GameObject::Create("PopupSettings");
    if (parent) root->transform().SetParent(parent, false);
    NodeWith<engine::ui::Image>("Background", root)->color.a = 0.7f;
    engine::GameObject* content = Node("Content", root);
    NodeWith<engine::ui::Image>("Panel", content);
    NodeWith<engine::ui::Text>("Title", content)->text = "SETTINGS";
    NodeWith<engine::ui::Text>("HapticLabel", content);
    // The switch gets no Toggle and the close button no Button here, so the ones the tests click
    // can only come from the binder.
    engine::GameObject* toggle = Node("HapticToggle", content);
    NodeWith<engine::ui::Image>("Background", toggle);
    NodeWith<engine::ui::Image>("Ball", toggle);
    // Two empty nodes mark the ball's ends, 40 to each side of the middle.
    Node("OffPosition", toggle)->transform().SetLocalPosition({-40, 0, 0});
    Node("OnPosition", toggle)->transform().SetLocalPosition({40, 0, 0});
    NodeWith<engine::ui::Text>("OffText", toggle);
    NodeWith<engine::ui::Text>("OnText", toggle);
    NodeWith<engine::ui::Image>("CloseButton", content);
    return root;
}

// A new fixture, and with it a new runtime, is made for each test, so no objects carry over from
// one test to the next.
class CoreScreensBindingTest : public ::testing::Test {
protected:
    /// A popup canvas whose settings template is the layout tree bound by BindPopupSettings.
    void MakePopups() {
        // The template has to be registered before a test calls Show, which finds the popup by its
        // type.
        auto* popups = NodeWith<PopupManager>("Popups", nullptr);
        popups->AddTemplate<PopupSettings>(discturf::PopupSettingsTemplate(SettingsTree));
        rt->Step();
    }
    // Needs a popup built from the full tree and already bound, since neither the path nor the
    // component is checked for null.
    static engine::ui::Toggle& HapticControl(PopupSettings& popup) {
        return *Find(popup.gameObject(), {"Content", "HapticToggle"})->GetComponent<engine::ui::Toggle>();
    }

    engine::RuntimeScope rt;
};

TEST_F(CoreScreensBindingTest, TheLoadingOverlayBecomesTheManagersOverlayAndItsBarFills) {
    engine::GameObject* ui = Node("UI", nullptr);
    // The manager must be in place before the binding: BindLoading is given only the overlay's
    // object and has to find the manager by itself to enter the overlay there.
    auto* manager = ui->AddComponent<UIManager>();
    engine::GameObject* loading = Node("Loading", ui);
    NodeWith<engine::ui::Image>("Background", loading);
    // The fill image is a child of Bar, while its handler is expected on Bar itself.
    auto* fill = NodeWith<engine::ui::Image>("Fill", Node("Bar", loading));
    NodeWith<engine::ui::Text>("LoadingText", loading);

    auto* overlay = discturf::BindLoading(*loading);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(manager->loadingUi.get(), overlay);
    auto* bar = Find(*loading, {"Bar"})->GetComponent<LoadingProgressBarHandler>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fillImage.get(), fill);
    EXPECT_EQ(discturf::BindLoading(*loading), overlay) << "binding twice adds nothing";
}

TEST_F(CoreScreensBindingTest, TheSettingsDialogIsWiredToItsWidgets) {
    engine::GameObject* root = SettingsTree(nullptr);
    PopupSettings* popup = discturf::BindPopupSettings(*root);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->background.get(), Find(*root, {"Background"})->GetComponent<engine::ui::Image>());
    // The tree gives the background only an image, so this button was added by the binder.
    EXPECT_NE(popup->backgroundButton.get(), nullptr);
    EXPECT_EQ(popup->popupContent.get(), Find(*root, {"Content"}));
    auto* toggle = popup->hapticToggle.get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->ball.get(), &Find(*root, {"Content", "HapticToggle", "Ball"})->transform());
    EXPECT_EQ(toggle->ballOnPosition.get(),
              &Find(*root, {"Content", "HapticToggle", "OnPosition"})->transform());
    EXPECT_EQ(toggle->background.get(),
              Find(*root, {"Content", "HapticToggle", "Background"})->GetComponent<engine::ui::Image>());
    EXPECT_NE(toggle->offText.get(), nullptr);
    EXPECT_NE(toggle->onText.get(), nullptr);
}

TEST_F(CoreScreensBindingTest, TheSettingsSwitchShowsAndSetsWhetherHapticsAreOn) {
    MakePopups();
    // Runs from both states. With haptics on, the switch shows on and a click disables them; with
    // haptics off, it shows off and a click enables them again.
    for (bool disabled : {false, true}) {
        VeskHapticManager::SetIsDisabled(disabled);
        PopupSettings* popup = PopupManager::Show<PopupSettings>(0, false);
        ASSERT_NE(popup, nullptr);
        popup->Initialize();
        EXPECT_EQ(HapticControl(*popup).isOn(), !disabled);
        // Bringing the switch to the stored state must not act like a click, or opening the dialog
        // would change the very setting it shows.
        EXPECT_EQ(VeskHapticManager::IsDisabled(), disabled) << "showing the state keeps it";
        rt->Steps(20);
        HapticControl(*popup).Click();
        EXPECT_EQ(VeskHapticManager::IsDisabled(), !disabled);
        // Closed before the next pass, so that each pass shows the dialog afresh with its own
        // starting state.
        popup->Close(0);
    }
}

TEST_F(CoreScreensBindingTest, TheCloseButtonAndTheBackgroundCloseTheDialog) {
    MakePopups();
    // The first path spells out its type because nested bare braces give the loop nothing to
    // deduce from; the second then takes the same type.
    for (std::initializer_list<const char*> target :
         {std::initializer_list<const char*>{"Content", "CloseButton"}, {"Background"}}) {
        // Held in a Ref because the click destroys the dialog: a Ref then tests as false, where a
        // raw pointer would be left dangling.
        engine::Ref<PopupSettings> popup = PopupManager::Show<PopupSettings>(0, false);
        rt->Step();
        Find(popup->gameObject(), target)->GetComponent<engine::ui::Button>()->Click();
        EXPECT_FALSE(popup) << *target.begin();
        EXPECT_EQ(PopupManager::ActivePopupCount(), 0);
    }
}

TEST_F(CoreScreensBindingTest, TheSettingsButtonOpensTheDialogShowingTheCurrentSettings) {
    MakePopups();
    // The flag is kept in the static manager and not in the fixture, so the test sets the state it
    // expects to see.
    VeskHapticManager::SetIsDisabled(false);
    engine::GameObject* button = Node("SettingsButton", nullptr);
    Node("Icon", button);
    // The node was made without a Button, so the one clicked below was added here.
    ASSERT_NE(discturf::BindSettingsButton(*button), nullptr);
    rt->Step();
    button->GetComponent<engine::ui::Button>()->Click();
    ASSERT_EQ(PopupManager::ActivePopupCount(), 1);
    // The list holds popups by their base type, so the cast also checks that the open one is the
    // settings dialog.
    auto* popup = dynamic_cast<PopupSettings*>(PopupManager::Instance()->ActivePopups().front().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(HapticControl(*popup).isOn());
}

TEST_F(CoreScreensBindingTest, AMissingWidgetIsReportedAndLeftUnset) {
    engine::GameObject* root = Node("PopupSettings", nullptr);
    Node("Content", root);
    // Starts before the binding, since the warnings are written while it runs.
    engine::LogCapture log;
    PopupSettings* popup = discturf::BindPopupSettings(*root);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'PopupSettings' has no child 'Background'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'Content' has no child 'HapticToggle'"));
    EXPECT_FALSE(popup->background);
    EXPECT_FALSE(popup->hapticToggle);
    // Nothing is checked after these calls: the point is that a popup without background and
    // switch gets through them without a crash.
    popup->Initialize();
    popup->ShowInstantly();
}

} // namespace
