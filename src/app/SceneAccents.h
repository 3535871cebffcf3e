// The touches of presentation the renderer adds to a scene's view that the scene itself holds no
// object for: the soft contact shadows of the disc and of the gift chest, and the bright rim with
// its glow round the disc so it stands out on either team's floor, in flight and in a hand. Only
// reads the scene.
#pragma once

#include "render/core/SceneView.h"

namespace discturf {

class SceneAccents {
public:
    /// Refills the view's shadows and highlights from the current runtime's scene.
    static void Fill(render::SceneView& view);
};

} // namespace discturf
