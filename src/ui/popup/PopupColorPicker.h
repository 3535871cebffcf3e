// A dialog that edits one colour: a caption saying what the colour is for, a hue, saturation and
// value picker, and an Apply button that hands the colour to whoever opened it and closes.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/popup/PopupBase.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}
namespace VeskGames::StandardUiComponents {
class HsvColorPicker;
}

namespace VeskGames::Popup {

class PopupColorPicker : public PopupBase {
public:
    /// Called with the picked colour when Apply is tapped.
    std::function<void(engine::Color)> OnColorApply;
    engine::Ref<StandardUiComponents::HsvColorPicker> picker;
    engine::Ref<engine::ui::Text> colorNameText;

    /// Shows description as the caption and color in the picker.
    void Init(engine::Color color, const std::string& description);
    /// Hands the picker's colour to OnColorApply, if set, and closes.
    void OnApplyTap();
};

} // namespace VeskGames::Popup
