#include "game/field/SplatHandler.h"

#include "game/field/GameField.h"
#include "game/field/Splat.h"
#include "game/flow/RemoteConfigManager.h"

void SplatHandler::AddSplat(engine::Vector2Int coords, engine::Color color, int order, bool willSplash) {
    auto it = splats.find(coords);
    if (it != splats.end()) {
        Recolor(it->second, color);
    } else {
        const engine::Vector3 pos =
            gameField ? gameField->GridToWorld(coords)
                      : engine::Vector3{static_cast<float>(coords.x), 0, static_cast<float>(coords.y)};
        Splat* splat = Splat::SplatAt(pos, color, order, willSplash);
        if (splat) splat->Coords = coords;
        it = splats.emplace(coords, SplatInfo{color, order, splat}).first;
    }
    if (RemoteConfigManager::IsDirectMode())
        if (Splat* splat = it->second.splat.get()) splat->ScaleIn();
}

void SplatHandler::RemoveSplat(engine::Vector2Int coords) {
    auto it = splats.find(coords);
    if (it == splats.end()) return;
    if (Splat* splat = it->second.splat.get()) splat->Disappear();
    splats.erase(it);
}

void SplatHandler::FadeOutsplat(engine::Vector2Int coords) {
    auto it = splats.find(coords);
    if (it == splats.end()) return;
    if (Splat* splat = it->second.splat.get()) splat->FadeOut();
    splats.erase(it);
}

void SplatHandler::UpdateSplatColor(engine::Vector2Int coords, engine::Color color) {
    auto it = splats.find(coords);
    if (it != splats.end()) Recolor(it->second, color);
}

void SplatHandler::Recolor(SplatInfo& info, engine::Color color) {
    info.color = color;
    if (Splat* splat = info.splat.get()) splat->UpdateColor(color);
}

Splat* SplatHandler::SplatAtCell(engine::Vector2Int coords) const {
    auto it = splats.find(coords);
    return it == splats.end() ? nullptr : it->second.splat.get();
}

void SplatHandler::OnDestroy() {
    for (auto& [coords, info] : splats)
        if (Splat* splat = info.splat.get()) splat->Disappear();
    splats.clear();
}
