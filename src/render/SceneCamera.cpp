#include "render/SceneCamera.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "game/stadium/CameraManager.h"
#include "game/stadium/ColorManager.h"

namespace render {

// Fills a view in steps, each leaving the default where the scene has nothing to offer. The water
// material's colour is read after the camera's background and wins over it; both come before the
// early return, so a scene without a main camera still gets its background.
CameraView CameraView::FromScene() {
    CameraView view;
    CameraManager* cameras = CameraManager::CurrentInstance();
    if (cameras) view.background = cameras->backgroundColor;
    if (ColorManager* colors = ColorManager::CurrentInstance())
        if (colors->WaterMaterial && colors->WaterMaterial->HasColor("_Color"))
            view.background = colors->WaterMaterial->GetColor("_Color");
    const engine::Transform* camera = cameras ? cameras->mainCamera.get() : nullptr;
    if (!camera) return view;
    view.eye = camera->position();
    view.forward = camera->forward();
    view.up = camera->up();
    view.halfHeight = CameraManager::MainCameraOrthographicSize(view.halfHeight);
    return view;
}

} // namespace render
