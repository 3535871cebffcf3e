// Binds the debug panel and the colour picker dialog to trees built from their layouts.
//
//   Debug: Panel (opened and closed) with Sheet holding the rows Difficulty (Value), Currency,
//     Level, Sensitivity, WinThreshold (each Minus, Value, Plus), the buttons GameState (Value),
//     ChangeMyColor, ClearPlayerPrefs and CloseButton.
//   PopupColorPicker: Background (image and button), Content with ColorName, Picker (Swatch, and
//     Hue, Saturation, Value, each Minus, Bar with Fill, Plus) and ApplyButton.
#pragma once

#include "engine/SceneManager.h"

namespace engine {
class GameObject;
}
namespace VeskGames::Popup {
class PopupColorPicker;
}
class DebugPanel;

namespace discturf {

DebugPanel* BindDebugPanel(engine::GameObject& root);
VeskGames::Popup::PopupColorPicker* BindPopupColorPicker(engine::GameObject& popupRoot);
/// The popup manager's template: builds the tree with buildTree, then binds it.
engine::Prefab PopupColorPickerTemplate(engine::Prefab buildTree);

} // namespace discturf
