/*
 * Assembles the UI tree under one canvas and attaches behaviour to it. Each screen and the debug
 * panel is built from its layout and passed at once to the binder registered under its name; the
 * handler that the binder adds then decides whether the screen is listed with the UIManager or
 * switched off. Popups take another path: only templates are registered here, wrapping prefabs
 * that build the layout on demand. Creation order matters throughout, since siblings are drawn in
 * the order they are built.
 */
#include "app/UiSceneBuilder.h"

#include "app/UiLayout.h"
#include "app/screens/CoreScreensBinding.h"
#include "app/screens/DebugPanelBinding.h"
#include "app/screens/GiftRoomBinding.h"
#include "app/screens/HudBinding.h"
#include "app/screens/MenuScreensBinding.h"
#include "app/screens/UpgradePanelBinding.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/BaseUIHandler.h"
#include "ui/InlineIcons.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/popup/PopupColorPicker.h"
#include "ui/popup/PopupSettings.h"

namespace discturf {

using engine::GameObject;

namespace {
constexpr const char* LoadingScreen = "Loading";

// Anchors on the parent's corners with no extra size make the rectangle equal to the parent's and
// keep it so when the parent is resized.
void Stretch(GameObject& go) {
    engine::ui::RectTransform& rt = engine::ui::RectOf(go);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}

GameObject* BuildBound(const std::string& name, GameObject* parent, const UiSceneBuilder::Binders& binders) {
    GameObject* root = UiLayout::BuildShipped(name, parent);
    // A name without a binder, or with an empty one, just gives an unbound tree; calling an empty
    // std::function would throw.
    if (auto it = binders.find(name); it != binders.end() && it->second) it->second(*root);
    return root;
}
/// The object at a path of child names below root ("PlayButton/PlayText"), or null.
GameObject* Child(GameObject& root, const std::string& path) {
    engine::Transform* at = &root.transform();
    std::size_t begin = 0;
    while (at && begin <= path.size()) {
        // The minimum turns npos into the end of the path, so the last name needs no special case.
        // For "PlayButton/PlayText" (19 characters) the pieces are 0 to 10 and 11 to 19; begin
        // then becomes 20 and the loop ends. A name that is not found makes at null and ends it
        // early.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        at = at->Find(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return at ? &at->gameObject() : nullptr;
}
} // namespace

const std::vector<std::string>& UiSceneBuilder::ScreenNames() {
    static const std::vector<std::string> names = {"MainMenu", "InGame", "LevelCompleted", "GameOver",
                                                   LoadingScreen};
    return names;
}

engine::Prefab UiSceneBuilder::LayoutPrefab(const std::string& name) {
    // The name is captured by value because the prefab is called long after the reference passed
    // in may have gone.
    return [name](engine::Transform* parent) {
        return UiLayout::BuildShipped(name, parent ? &parent->gameObject() : nullptr);
    };
}

// ---- Where the screens get their handlers ----
// One entry per screen or popup name, called with the root of its freshly built tree, e.g.
//   {"MainMenu", [](GameObject& root) { BindMainMenu(root); }},
const UiSceneBuilder::Binders& UiSceneBuilder::ScreenBinders() {
    static const Binders binders = {
        {"MainMenu",
         [](GameObject& root) {
             BindMainMenu(root);
             // The child paths here must agree with the element names in the layout. A child that
             // is missing only loses its own binding; the rest of the screen is still bound.
             if (GameObject* settings = Child(root, "SettingsButton")) BindSettingsButton(*settings);
             if (GameObject* panel = Child(root, "CurrencyPanel")) BindCurrencyPanel(*panel, true);
             if (GameObject* play = Child(root, "PlayButton/PlayText")) BindPlayText(*play);
             BindUpgradePanels(root);
         }},
        {"InGame",
         [](GameObject& root) {
             BindInGame(root);
             if (GameObject* caption = Child(root, "LevelText")) BindLevelText(*caption);
         }},
        {"LevelCompleted",
         [](GameObject& root) {
             BindLevelCompleted(root);
             if (GameObject* panel = Child(root, "CurrencyPanel")) BindCurrencyPanel(*panel, true);
             if (GameObject* collected = Child(root, "CollectedGroup")) BindCollectedGroup(*collected);
         }},
        {"GameOver", [](GameObject& root) { BindGameOver(root); }},
        {LoadingScreen, [](GameObject& root) { BindLoading(root); }},
        {DebugName, [](GameObject& root) { BindDebugPanel(root); }},
    };
    return binders;
}

UiSceneBuilder::Built UiSceneBuilder::Build() {
    return Build(ScreenBinders());
}

// The binders given here affect the screens and the debug panel only; the popup templates below do
// not consult them.
UiSceneBuilder::Built UiSceneBuilder::Build(const Binders& binders) {
    InlineIcons::Install();
    Built built;
    built.canvas = engine::ui::CreateNode(CanvasName, nullptr);
    built.canvas->AddComponent<engine::ui::Canvas>();
    built.manager = built.canvas->AddComponent<UIManager>();

    for (const std::string& name : ScreenNames()) {
        GameObject* root = BuildBound(name, built.canvas, binders);
        // Recorded before the handler check, so screens that end up switched off can still be
        // looked up by name.
        built.roots[name] = root;
        // This lookup has to follow BuildBound, because the handler does not exist until the
        // binder has added it.
        auto* screen = root->GetComponent<VeskGames::BaseUIHandler>();
        if (!screen) {
            root->SetActive(false);
            continue;
        }
        // The loading overlay is not switched by game state: its binder makes it the loadingUi.
        if (name != LoadingScreen) built.manager->uis.emplace_back(screen);
    }

    built.veskFlow = UiLayout::BuildShipped(VeskFlowName, built.canvas);
    built.manager->veskFlowParent = &engine::ui::RectOf(*built.veskFlow);

    // The debug panel draws over the screens and under the popups it opens.
    built.debug = BuildBound(DebugName, built.canvas, binders);

    built.popups = engine::ui::CreateNode(PopupsName, built.canvas);
    // Popup layouts are anchored to this node, so it has to cover the whole canvas for them to be
    // placed against the full screen.
    Stretch(*built.popups);
    built.popups->AddComponent<engine::ui::Canvas>()->sortingOrder = PopupsSortingOrder;
    auto* popups = built.popups->AddComponent<VeskGames::PopupManager>();
    // Each popup is a template: the manager builds a fresh, bound copy whenever one is shown.
    popups->AddTemplate<VeskGames::Popup::PopupSettings>(
        PopupSettingsTemplate(LayoutPrefab("PopupSettings")));
    popups->AddTemplate<PopupGiftRoom>(PopupGiftRoomTemplate(LayoutPrefab("PopupGiftRoom")));
    popups->AddTemplate<VeskGames::Popup::PopupColorPicker>(
        PopupColorPickerTemplate(LayoutPrefab("PopupColorPicker")));
    return built;
}

} // namespace discturf
