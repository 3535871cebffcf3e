// The game scene's UI, built from the layouts: the "UI" canvas (Canvas + UIManager) holding one
// object per screen (MainMenu, InGame, LevelCompleted, GameOver, Loading), then "VeskFlow" (the
// container of flying currency icons, centred, unit scale), "Debug" (the debug panel) and last the "Popups"
// canvas (PopupManager; drawn over the screens), whose popup templates build their layouts when shown.
//
// Each screen's and popup's tree is handed to its binder (see ScreenBinders in the .cpp) right
// after it is built; the binder adds the screen's handler components. A screen whose root then
// carries a screen handler joins UIManager's uis (Loading excepted: it is the overlay) and stays
// active, so that UIManager's start hides it with HideAllUis; a screen without one is switched
// off, since nothing would ever show or hide it.
#pragma once

#include "engine/SceneManager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class UIManager;

namespace discturf {

class UiSceneBuilder {
public:
    static constexpr const char* CanvasName = "UI";
    static constexpr const char* PopupsName = "Popups";
    static constexpr const char* VeskFlowName = "VeskFlow";
    static constexpr const char* DebugName = "Debug";
    static constexpr int PopupsSortingOrder = 10;

    /// Adds a screen's or popup's handler components to its freshly built tree.
    using Binder = std::function<void(engine::GameObject& root)>;
    using Binders = std::map<std::string, Binder>;

    struct Built {
        engine::GameObject* canvas = nullptr;
        UIManager* manager = nullptr;
        engine::GameObject* popups = nullptr;
        engine::GameObject* veskFlow = nullptr;
        engine::GameObject* debug = nullptr;              // the debug panel, closed
        std::map<std::string, engine::GameObject*> roots; // screens and popup templates by name
    };

    /// Screens in the order they are built (drawn).
    static const std::vector<std::string>& ScreenNames();
    /// A template that builds the shipped layout of that name under its parent.
    static engine::Prefab LayoutPrefab(const std::string& name);
    /// The binders of the game's screens and popups.
    static const Binders& ScreenBinders();

    /// Builds the UI into the current scene with the game's binders.
    static Built Build();
    /// The same with other binders (tests).
    static Built Build(const Binders& binders);
};

} // namespace discturf
