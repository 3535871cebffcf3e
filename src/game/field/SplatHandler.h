// Registry of the paint splats on the floor, at most one per cell. Each registered cell keeps its
// colour and drawing order; the splat shown there comes from the object pool and is missing when
// the pool has none (headless set-ups without a pooler keep only the registry).
// The operations are virtual so that tests can watch what the field asks for.
#pragma once

#include "engine/BlockPool.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <map>
#include <vector>

class GameField;
class Splat;

class SplatHandler : public engine::Component {
public:
    struct SplatInfo {
        engine::Color color;
        int order = 0;
        engine::Ref<Splat> splat; // null when the pool handed out none
    };
    /// Splats come and go with every throw: the registry's nodes are pooled.
    using Registry = std::map<engine::Vector2Int, SplatInfo, std::less<engine::Vector2Int>,
                              engine::PoolAllocator<std::pair<const engine::Vector2Int, SplatInfo>>>;

    /// Shows a splat at a cell, or recolours the one already there (keeping its order, no burst);
    /// in direct mode the splat replays its scale-in either way.
    virtual void AddSplat(engine::Vector2Int coords, engine::Color color, int order, bool willSplash);
    /// Returns the cell's splat to the pool at once and unregisters it.
    virtual void RemoveSplat(engine::Vector2Int coords);
    /// Starts the fade-out of the cell's splat and unregisters it at once, so a new splat can be
    /// placed there while it fades.
    virtual void FadeOutsplat(engine::Vector2Int coords);
    /// Recolours the cell's splat (alpha kept); nothing without one.
    virtual void UpdateSplatColor(engine::Vector2Int coords, engine::Color color);

    /// Readies the pool and the registry's node storage for about as many splats as a match on
    /// a grid of that many cells shows, while the scene is set up.
    void ReserveForGrid(int cells);

    bool HasSplat(engine::Vector2Int coords) const;
    /// False when no splat is registered at the cell; a cheap test that callers going over many
    /// cells make before asking for one.
    bool MayHaveSplat(engine::Vector2Int c) const {
        if (c.x < 0 || c.y < 0 || c.x >= flagsWidth || c.y >= flagsHeight) return true;
        return flags[static_cast<std::size_t>(c.x + c.y * flagsWidth)] != 0;
    }
    /// The splat shown at the cell, or null.
    Splat* SplatAtCell(engine::Vector2Int coords) const;
    const Registry& Splats() const { return splats; }

    GameField* gameField = nullptr;

    /// The registered splats go back to the pool with the registry.
    void OnDestroy() override;

private:
    static void Recolor(SplatInfo& info, engine::Color color);
    /// The registered splat at the cell, or null; a cell of the field without one is answered
    /// from a flag per cell, without a search of the map.
    const SplatInfo* Find(engine::Vector2Int coords) const;
    /// The flag of a cell of the field's grid, or null for a cell beside it or without a field.
    std::uint8_t* Flag(engine::Vector2Int coords) const;
    void SetFlag(engine::Vector2Int coords, bool registered);

    Registry splats;
    // Per cell of the field's grid (x + y * width): a splat is registered there. Rebuilt from the
    // map when the grid's size changes.
    mutable std::vector<std::uint8_t> flags;
    mutable int flagsWidth = 0, flagsHeight = 0;
};
