// One segment of the arena frame (a corner piece or a straight wall): its side, its neighbouring
// corners and its visible mesh parts. It tints its parts on a catch and shakes, together with
// its neighbours, when the disc bounces off it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/MeshFilter.h"
#include "game/stadium/WallOrientation.h"

#include <memory>
#include <vector>

class WallHandler : public engine::Component {
public:
    static constexpr float ShakeDistance = 0.06f;
    static constexpr float ShakeDuration = 0.025f;
    static constexpr float ReturnDuration = 0.02f;
    static constexpr float ColorDuration = 0.15f;

    // --- Scene data ---
    /// The visible parts.
    std::vector<engine::Ref<engine::MeshFilter>> meshes;

    void Init(WallOrientation orientation, std::vector<WallHandler*> neighbours);
    /// Gives every part the mesh and records its world position as the part's rest position.
    void SetMesh(const std::shared_ptr<engine::Mesh>& mesh);
    /// Fades every part to the colour in 0.15 s.
    void UpdateColor(engine::Color color);
    /// Pushes the parts and the neighbours' parts 0.06 towards the arena's inside and back; the
    /// colliders do not move.
    void Shake();
    /// Glides every part back to its recorded rest position.
    void MoveToInitialPosition();
    /// Ends the pushes of the parts, whose returns point at this handler.
    void OnDestroy() override;

    /// Outwards from the arena on this segment's side.
    engine::Vector3 ShakeVector() const;
    WallOrientation Orientation() const { return orientation; }
    const std::vector<engine::Ref<WallHandler>>& Neighbours() const { return neighbours; }
    const std::vector<engine::Vector3>& MeshInitialPositions() const { return meshInitialPositions; }
    /// Calls of Shake() so far.
    int ShakeCount() const { return shakeCount; }

private:
    void PushParts(engine::Vector3 push);

    std::vector<engine::Ref<WallHandler>> neighbours;
    WallOrientation orientation = WallOrientation::Up;
    std::vector<engine::Vector3> meshInitialPositions;
    int shakeCount = 0;
};
