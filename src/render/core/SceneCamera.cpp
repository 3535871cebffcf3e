#include "render/core/SceneCamera.h"

namespace discturf::render {

Mat4 CameraView::View() const {
    return Mat4::LookAt(eye, eye + forward, up);
}

Mat4 CameraView::ViewProjection(int width, int height) const {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float halfWidth = halfHeight * aspect;
    // Orthographic: the planes may lie behind the eye, so nothing near the camera is cut off.
    const Mat4 projection = Mat4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -40.0f, 80.0f);
    return projection * View();
}

} // namespace discturf::render
