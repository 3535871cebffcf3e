#include "app/SceneAccents.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/visual/MeshFilter.h"
#include "engine/visual/MeshRenderer.h"
#include "game/disc/DiscHandler.h"
#include "game/stadium/ChestVisualHandler.h"

#include <algorithm>

namespace discturf {

namespace {

using engine::Vector3;

/// The disc's mesh is a cylinder of radius 0.5 and height 0.2 in its own units.
constexpr float DiscMeshRadius = 0.5f, DiscMeshHalfHeight = 0.1f;
constexpr float DiscShadowOpacity = 0.42f;
constexpr float HighlightLift = 0.008f; // over the paint, under the splats' top
/// The chest's footprint, about its 1.2 x 0.8 box.
constexpr float ChestShadowRadius = 0.85f, ChestShadowOpacity = 0.4f;

void AddDisc(render::SceneView& view, const DiscHandler& disc) {
    const engine::MeshFilter* filter = disc.mesh.get();
    if (!filter) return;
    const auto* renderer = filter->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->enabled() || !filter->gameObject().activeInHierarchy()) return;
    const engine::Transform& t = filter->transform();
    const Vector3 scale = t.lossyScale();
    const float radius = DiscMeshRadius * scale.x;
    const Vector3 centre = t.position();
    view.shadows.push_back({centre, radius * 1.15f, DiscShadowOpacity});
    // The disc slides half sunk into the floor: its rim then lies on the floor, over the paint.
    Vector3 bottom = centre - Vector3{0, DiscMeshHalfHeight * scale.y + 0.005f, 0};
    bottom.y = std::max(bottom.y, HighlightLift);
    view.highlights.push_back({bottom, radius, engine::Color::White()});
}

} // namespace

void SceneAccents::Fill(render::SceneView& view) {
    view.shadows.clear();
    view.highlights.clear();
    for (const DiscHandler* disc : engine::SceneManager::FindObjectsOfType<DiscHandler>())
        AddDisc(view, *disc);
    for (const ChestVisualHandler* chest : engine::SceneManager::FindObjectsOfType<ChestVisualHandler>())
        if (chest->gameObject().activeInHierarchy())
            view.shadows.push_back({chest->transform().position(), ChestShadowRadius, ChestShadowOpacity});
}

} // namespace discturf
