#include "game/stadium/WallHandler.h"

#include "engine/Transform.h"
#include "engine/tween/Tween.h"

#include <utility>

using engine::Color;
using engine::Ease;
using engine::Tween;
using engine::Vector3;

void WallHandler::Init(WallOrientation wallOrientation, std::vector<WallHandler*> wallNeighbours) {
    orientation = wallOrientation;
    neighbours.assign(wallNeighbours.begin(), wallNeighbours.end());
}

void WallHandler::SetMesh(const std::shared_ptr<engine::Mesh>& mesh) {
    for (auto& part : meshes) {
        if (!part) {
            meshInitialPositions.push_back({}); // keeps the entries aligned with the parts
            continue;
        }
        part->SetSharedMesh(mesh);
        meshInitialPositions.push_back(part->transform().position());
    }
}

void WallHandler::UpdateColor(Color color) {
    Tween::Kill(this);
    for (auto& part : meshes) {
        engine::MeshFilter* filter = part.get();
        if (!filter) continue;
        Tween::To<Color>([filter] { return filter->GetMeshColor(); },
                         [filter](Color c) { filter->ChangeMeshColor(c); }, color, ColorDuration)
            .SetEase(Ease::InOutSine)
            .SetTarget(this);
    }
}

namespace {

/// Out by push and back again; then onDone.
void Push(engine::Transform* t, Vector3 push, std::function<void()> onDone) {
    Tween::Move(t, push, WallHandler::ShakeDuration)
        .SetRelative()
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(Ease::InOutElastic)
        .OnComplete(std::move(onDone));
}

} // namespace

// Only the visible parts move: the colliders stay where they are, so a shake is never felt by the
// disc and the look of a shake cannot change a match.
void WallHandler::Shake() {
    ++shakeCount;
    Vector3 push = ShakeVector() * -ShakeDistance;
    PushParts(push);
    for (auto& neighbour : neighbours)
        if (neighbour) neighbour->PushParts(push);
}

// The return holds only this handler, so it fits in place without an allocation; the push cannot
// outlive the handler (see OnDestroy).
void WallHandler::PushParts(Vector3 push) {
    for (auto& part : meshes)
        if (part) Push(&part->transform(), push, [this] { MoveToInitialPosition(); });
}

void WallHandler::OnDestroy() {
    for (auto& part : meshes)
        if (part) Tween::Kill(&part->transform());
}

void WallHandler::MoveToInitialPosition() {
    for (std::size_t i = 0; i < meshes.size() && i < meshInitialPositions.size(); ++i)
        if (meshes[i])
            Tween::Move(&meshes[i]->transform(), meshInitialPositions[i], ReturnDuration)
                .SetEase(Ease::InOutSine);
}

Vector3 WallHandler::ShakeVector() const {
    switch (orientation) {
    case WallOrientation::Up:
        return {0, 0, 1};
    case WallOrientation::Down:
        return {0, 0, -1};
    case WallOrientation::Left:
        return {-1, 0, 0};
    case WallOrientation::Right:
        return {1, 0, 0};
    }
    return {};
}
