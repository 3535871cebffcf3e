// Registry of the paint splats on the floor, at most one per cell.
// Stand-in: it only keeps the registry (colour and drawing order per cell); showing, fading and
// bursting splats come with the splat effects. The operations are virtual so that tests can
// watch what the field asks for.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <map>

class GameField;

class SplatHandler : public engine::Component {
public:
    struct SplatInfo {
        engine::Color color;
        int order = 0;
    };

    /// Shows a splat at a cell, or recolours the one already there.
    virtual void AddSplat(engine::Vector2Int coords, engine::Color color, int order, bool willSplash);
    /// Takes the cell's splat away at once.
    virtual void RemoveSplat(engine::Vector2Int coords);
    /// Starts the fade-out of the cell's splat and unregisters it at once.
    virtual void FadeOutsplat(engine::Vector2Int coords);
    virtual void UpdateSplatColor(engine::Vector2Int coords, engine::Color color);

    bool HasSplat(engine::Vector2Int coords) const { return splats.count(coords) != 0; }
    const std::map<engine::Vector2Int, SplatInfo>& Splats() const { return splats; }

    GameField* gameField = nullptr;

private:
    std::map<engine::Vector2Int, SplatInfo> splats;
};
