#include "app/UiSceneBuilder.h"

#include "app/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/BaseUIHandler.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace discturf {

using engine::GameObject;

namespace {
constexpr const char* LoadingScreen = "Loading";

void Stretch(GameObject& go) {
    engine::ui::RectTransform& rt = engine::ui::RectOf(go);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}

GameObject* BuildBound(const std::string& name, GameObject* parent, const UiSceneBuilder::Binders& binders) {
    GameObject* root = UiLayout::BuildShipped(name, parent);
    if (auto it = binders.find(name); it != binders.end() && it->second) it->second(*root);
    return root;
}
} // namespace

const std::vector<std::string>& UiSceneBuilder::ScreenNames() {
    static const std::vector<std::string> names = {"MainMenu", "InGame", "LevelCompleted", "GameOver",
                                                   LoadingScreen};
    return names;
}

const std::vector<std::string>& UiSceneBuilder::PopupNames() {
    static const std::vector<std::string> names = {"PopupSettings"};
    return names;
}

// ---- Where the screens get their handlers ----
// One entry per screen or popup name, called with the root of its freshly built tree, e.g.
//   {"MainMenu", [](GameObject& root) { BindMainMenu(root); }},
const UiSceneBuilder::Binders& UiSceneBuilder::ScreenBinders() {
    static const Binders binders = {};
    return binders;
}

UiSceneBuilder::Built UiSceneBuilder::Build() {
    return Build(ScreenBinders());
}

UiSceneBuilder::Built UiSceneBuilder::Build(const Binders& binders) {
    Built built;
    built.canvas = engine::ui::CreateNode(CanvasName, nullptr);
    built.canvas->AddComponent<engine::ui::Canvas>();
    built.manager = built.canvas->AddComponent<UIManager>();

    for (const std::string& name : ScreenNames()) {
        GameObject* root = BuildBound(name, built.canvas, binders);
        built.roots[name] = root;
        auto* screen = root->GetComponent<VeskGames::BaseUIHandler>();
        if (!screen) {
            root->SetActive(false);
            continue;
        }
        // The loading overlay is not switched by game state; UIManager's loadingUi takes it once
        // its handler exists: built.manager->loadingUi = root->GetComponent<LoadingUIHandler>();
        if (name != LoadingScreen) built.manager->uis.emplace_back(screen);
    }

    built.veskFlow = UiLayout::BuildShipped(VeskFlowName, built.canvas);
    built.manager->veskFlowParent = &engine::ui::RectOf(*built.veskFlow);

    built.popups = engine::ui::CreateNode(PopupsName, built.canvas);
    Stretch(*built.popups);
    built.popups->AddComponent<engine::ui::Canvas>()->sortingOrder = PopupsSortingOrder;
    built.popups->AddComponent<VeskGames::PopupManager>();
    for (const std::string& name : PopupNames()) {
        GameObject* root = BuildBound(name, built.popups, binders);
        built.roots[name] = root;
        root->SetActive(false); // a template: the popup manager shows copies of it
    }
    return built;
}

} // namespace discturf
