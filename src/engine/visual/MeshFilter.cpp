/*
 * Swaps a shared mesh for a private copy the first time a changeable one is asked for.
 */
#include "engine/visual/MeshFilter.h"

#include <utility>

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> m) {
    sharedMesh_ = std::move(m);
    // The new mesh may be shared, so the next mesh() call must copy again.
    ownsMesh_ = false;
}

Mesh* MeshFilter::mesh() {
    if (!sharedMesh_) return nullptr;
    if (!ownsMesh_) {
        sharedMesh_ = std::make_shared<Mesh>(*sharedMesh_);
        ownsMesh_ = true;
    }
    return sharedMesh_.get();
}

void MeshFilter::ChangeMeshColor(Color c) {
    if (Mesh* m = mesh()) m->SetColor(c);
}

} // namespace engine
