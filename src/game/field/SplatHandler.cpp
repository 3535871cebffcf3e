#include "game/field/SplatHandler.h"

void SplatHandler::AddSplat(engine::Vector2Int coords, engine::Color color, int order, bool /*willSplash*/) {
    auto it = splats.find(coords);
    if (it != splats.end()) {
        it->second.color = color;
        return;
    }
    splats.emplace(coords, SplatInfo{color, order});
}

void SplatHandler::RemoveSplat(engine::Vector2Int coords) {
    splats.erase(coords);
}

void SplatHandler::FadeOutsplat(engine::Vector2Int coords) {
    splats.erase(coords);
}

void SplatHandler::UpdateSplatColor(engine::Vector2Int coords, engine::Color color) {
    auto it = splats.find(coords);
    if (it != splats.end()) it->second.color = color;
}
