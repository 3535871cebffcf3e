// Holds the mesh an object shows. sharedMesh() is the mesh as given (possibly shared with other
// filters); mesh() gives this filter its own copy on first use, so changes such as vertex
// colours touch this object only.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/visual/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter final : public Component {
public:
    bool WantsFrameCalls() const override { return false; }
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m);
    /// This filter's own mesh (copied from the shared one on first call); null without a mesh.
    Mesh* mesh();

    /// Colour of the shown mesh (its first vertex colour; white without one).
    Color GetMeshColor() const { return sharedMesh_ ? sharedMesh_->GetColor() : Color::White(); }
    /// Gives every vertex of this filter's own mesh the colour.
    void ChangeMeshColor(Color c);

private:
    std::shared_ptr<Mesh> sharedMesh_;
    bool ownsMesh_ = false;
};

} // namespace engine
