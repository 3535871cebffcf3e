/*
 * Passes a colour into the picker and, on Apply, reads it back from there; the dialog keeps no
 * copy itself.
 */
#include "ui/popup/PopupColorPicker.h"

#include "engine/ui/Text.h"
#include "ui/components/HsvColorPicker.h"

namespace VeskGames::Popup {

void PopupColorPicker::Init(engine::Color color, const std::string& description) {
    if (engine::ui::Text* label = colorNameText.get()) label->text = description;
    if (StandardUiComponents::HsvColorPicker* control = picker.get()) control->SetColor(color);
}

void PopupColorPicker::OnApplyTap() {
    StandardUiComponents::HsvColorPicker* control = picker.get();
    if (OnColorApply && control) OnColorApply(control->Color());
    // Closes even without a callback or picker.
    Close(0);
}

} // namespace VeskGames::Popup
