// Binds the core screen pieces to a tree built from the screen layouts: each function adds the
// handler components to the objects of the tree, found by their names, and sets their fields
// from the named children. Missing children are logged and leave the field unset.
//
//   Loading: Background, Bar (child Fill), LoadingText.
//   PopupSettings: Background (image and button), Content (Panel, Title, HapticLabel,
//     HapticToggle (Background, Ball, OffPosition, OnPosition, OffText, OnText), CloseButton).
//   SettingsButton: the button itself (child Icon).
#pragma once

#include "engine/SceneManager.h"

namespace engine {
class GameObject;
}
namespace VeskGames::Popup {
class PopupSettings;
}
namespace VeskGames::StandardScreens {
class LoadingUIHandler;
}
namespace VeskGames::StandardUiComponents {
class SettingsButtonHandler;
}

namespace discturf {

/// The loading overlay and its bar. When the overlay's parent carries the UIManager, the overlay
/// becomes that manager's loadingUi.
VeskGames::StandardScreens::LoadingUIHandler* BindLoading(engine::GameObject& loadingRoot);
/// The settings dialog: background tap and close button close it, the switch turns haptics on and off.
VeskGames::Popup::PopupSettings* BindPopupSettings(engine::GameObject& popupRoot);
/// A tap on the button opens the settings dialog.
VeskGames::StandardUiComponents::SettingsButtonHandler* BindSettingsButton(engine::GameObject& button);

/// The popup manager's template of the settings dialog: it builds the tree with buildTree, then binds it.
engine::Prefab PopupSettingsTemplate(engine::Prefab buildTree);

} // namespace discturf
