/*
 * Chooses the orthographic size once, at start, from the screen's proportions.
 */
#include "game/stadium/CameraSizeHandler.h"

#include "engine/Input.h"

float CameraSizeHandler::SizeFor(engine::Vector2 screen, float sceneSize) {
    // Also guards the divisions below against zero.
    if (screen.x <= 0 || screen.y <= 0) return sceneSize;
    if (screen.x / screen.y >= NarrowestKeptAspect) return sceneSize;
    // A 1080 by 2400 screen gives 2.222 × 3.751875, about 8.34.
    return screen.y / screen.x * HalfVisibleWidth;
}

void CameraSizeHandler::Start() {
    orthographicSize = SizeFor(engine::Input::screenSize(), orthographicSize);
}
