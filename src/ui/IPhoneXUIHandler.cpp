/*
 * Insets the rectangle once at Start, negating the top offset to move that edge down; a zero width
 * counts as an ordinary screen.
 */
#include "ui/IPhoneXUIHandler.h"

#include "engine/Input.h"

bool IPhoneXUIHandler::IsIPhoneX() {
    const engine::Vector2 screen = engine::Input::screenSize();
    return screen.x > 0 && screen.y / screen.x > 2.0f;
}

void IPhoneXUIHandler::Start() {
    if (!_rectTransform) _rectTransform = &engine::ui::RectOf(gameObject());
    if (!IsIPhoneX()) return;
    _rectTransform->SetOffsetMin({0, bottomOffset});
    _rectTransform->SetOffsetMax({0, -topOffset});
}
