// An orthographic camera as plain data: its pose, its orthographic size (half the visible world
// height) and the width / height ratio of the pixels it draws into. Converts between world points
// and viewport points: x and y on 0..1 across the camera's picture (0, 0 bottom left), z the
// distance in front of the camera along its forward axis.
#pragma once

#include "engine/Math.h"

namespace engine {
class Transform;
}

namespace VeskGames {

struct CameraProjection {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float orthographicSize = 5;
    float aspect = 1;

    /// The camera on `camera`'s pose drawing into `viewport` (normalized) of a screen of
    /// screenPixels; an empty screen or viewport counts as square.
    static CameraProjection Orthographic(const engine::Transform& camera, float orthographicSize,
                                         engine::Vector2 screenPixels, engine::Rect viewport = {0, 0, 1, 1});

    engine::Vector3 WorldToViewportPoint(engine::Vector3 world) const;
    engine::Vector3 ViewportToWorldPoint(engine::Vector3 viewport) const;
    /// In front of the camera (z > 0) and inside 0..1 on both viewport axes; never for a camera
    /// without a positive size and aspect.
    bool IsInView(engine::Vector3 world) const;
};

} // namespace VeskGames
