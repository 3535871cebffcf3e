// The camera the scene is drawn from: the real camera of the scene's CameraManager (its pose,
// its CameraSizeHandler's orthographic size times the blended zoom of the virtual cameras) and,
// as background, the colour of the surroundings (the palette's floor colour on the water
// material). A scene without cameras is seen from a fixed slant above the arena.
#pragma once

#include "engine/Math.h"

namespace render {

struct CameraView {
    engine::Vector3 eye{0.0f, 14.0f, -2.5f};
    engine::Vector3 forward = engine::Vector3{0.0f, -14.0f, 8.5f}.Normalized();
    engine::Vector3 up = engine::Vector3::Up();
    /// Half the visible world height; the width follows the window's aspect.
    float halfHeight = 6.67f;
    engine::Color background{0.16f, 0.18f, 0.24f, 1.0f};

    /// Reads the current runtime's scene; changes nothing in it.
    static CameraView FromScene();
};

} // namespace render
