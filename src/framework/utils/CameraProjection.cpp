/*
 * Converts points between world and viewport space for an orthographic camera. Both directions use
 * the same half extents, orthographicSize vertically and that times aspect horizontally, so a
 * change to one must be mirrored in the other.
 */
#include "framework/utils/CameraProjection.h"

#include "engine/Transform.h"

namespace VeskGames {

using engine::Vector3;

CameraProjection CameraProjection::Orthographic(const engine::Transform& camera, float orthographicSize,
                                                engine::Vector2 screenPixels, engine::Rect viewport) {
    const float width = screenPixels.x * viewport.width;
    const float height = screenPixels.y * viewport.height;
    const float aspect = width > 0 && height > 0 ? width / height : 1.0f;
    return {camera.position(), camera.rotation(), orthographicSize, aspect};
}

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = rotation.Inverse() * (world - position);
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect;
    // With size 5 and aspect 2 the half width is 10, so a local x of 5 gives 5 / 20 + 0.5 = 0.75.
    // A zero extent maps to the centre instead of dividing by zero.
    const float x = halfWidth != 0 ? local.x / (2 * halfWidth) + 0.5f : 0.5f;
    const float y = halfHeight != 0 ? local.y / (2 * halfHeight) + 0.5f : 0.5f;
    return {x, y, local.z};
}

Vector3 CameraProjection::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 local{(viewport.x - 0.5f) * 2 * orthographicSize * aspect,
                        (viewport.y - 0.5f) * 2 * orthographicSize, viewport.z};
    return position + rotation * local;
}

bool CameraProjection::IsInView(Vector3 world) const {
    // Written as a negation so that NaN is rejected too.
    if (!(orthographicSize > 0 && aspect > 0)) return false; // a camera without a picture sees nothing
    const Vector3 v = WorldToViewportPoint(world);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

} // namespace VeskGames
