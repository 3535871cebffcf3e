// Draws the mesh of the object's MeshFilter with a material. Scene data for the renderer.
#pragma once

#include "engine/Component.h"
#include "engine/Material.h"

#include <memory>
#include <utility>

namespace engine {

class MeshRenderer final : public Component {
public:
    bool WantsFrameCalls() const override { return false; }
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    bool castShadows = true;

private:
    std::shared_ptr<Material> material_;
};

} // namespace engine
