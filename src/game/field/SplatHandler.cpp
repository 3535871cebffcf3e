/*
 * Keeps the registry of splats by cell and drives their look. Beside the map lies a grid of byte
 * flags, one per field cell, which lets Find turn down an empty cell without a map lookup. Code
 * that adds or erases a map entry must also call SetFlag, or the two disagree.
 */
#include "game/field/SplatHandler.h"

#include "game/field/GameField.h"
#include "game/field/Splat.h"
#include "game/flow/RemoteConfigManager.h"

// Null without a field or outside its grid. Cells are stored row by row: with width 10, cell (3,
// 2) is at 3 + 2 * 10 = 23.
std::uint8_t* SplatHandler::Flag(engine::Vector2Int c) const {
    if (!gameField) return nullptr;
    const int w = gameField->GridWidth(), h = gameField->GridHeight();
    if (c.x < 0 || c.y < 0 || c.x >= w || c.y >= h) return nullptr;
    // A changed grid size makes the old indices meaningless, so the flags are rebuilt from the
    // map, which stays the authority.
    if (w != flagsWidth || h != flagsHeight) {
        flagsWidth = w;
        flagsHeight = h;
        flags.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        for (const auto& entry : splats) {
            const engine::Vector2Int p = entry.first;
            if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h)
                flags[static_cast<std::size_t>(p.x + p.y * w)] = 1;
        }
    }
    return &flags[static_cast<std::size_t>(c.x + c.y * w)];
}

void SplatHandler::SetFlag(engine::Vector2Int coords, bool registered) {
    if (std::uint8_t* flag = Flag(coords)) *flag = registered ? 1 : 0;
}

const SplatHandler::SplatInfo* SplatHandler::Find(engine::Vector2Int coords) const {
    // A null flag says nothing about the cell, so the map decides; only a zero flag proves it
    // empty.
    if (const std::uint8_t* flag = Flag(coords); flag && !*flag) return nullptr;
    auto it = splats.find(coords);
    return it == splats.end() ? nullptr : &it->second;
}

void SplatHandler::ReserveForGrid(int cells) {
    const std::size_t splatCount = Splat::ReserveForGrid(cells);
    // Nodes made and dropped at once stay in the pool's free list for the registry's own entries.
    Registry warm;
    // Entries already registered count towards the total: with 56 of 256 present, i runs from 56
    // to 255 and makes 200 nodes.
    for (std::size_t i = warm.size() + splats.size(); i < splatCount; ++i)
        warm.emplace(engine::Vector2Int{static_cast<int>(i), 0}, SplatInfo{});
}

bool SplatHandler::HasSplat(engine::Vector2Int coords) const {
    return Find(coords) != nullptr;
}

void SplatHandler::AddSplat(engine::Vector2Int coords, engine::Color color, int order, bool willSplash) {
    auto it = splats.find(coords);
    if (it != splats.end()) {
        // An occupied cell keeps its splat and order; willSplash has no effect here.
        Recolor(it->second, color);
    } else {
        const engine::Vector3 pos =
            gameField ? gameField->GridToWorld(coords)
                      : engine::Vector3{static_cast<float>(coords.x), 0, static_cast<float>(coords.y)};
        Splat* splat = Splat::SplatAt(pos, color, order, willSplash);
        if (splat) splat->Coords = coords;
        // The cell is registered even when the pool gave no splat, so later users of splat must
        // check for null.
        it = splats.emplace(coords, SplatInfo{color, order, splat}).first;
        SetFlag(coords, true);
    }
    if (RemoteConfigManager::IsDirectMode())
        if (Splat* splat = it->second.splat.get()) splat->ScaleIn();
}

void SplatHandler::RemoveSplat(engine::Vector2Int coords) {
    if (!Find(coords)) return;
    auto it = splats.find(coords);
    if (Splat* splat = it->second.splat.get()) splat->Disappear();
    splats.erase(it);
    SetFlag(coords, false);
}

void SplatHandler::FadeOutsplat(engine::Vector2Int coords) {
    if (!Find(coords)) return;
    auto it = splats.find(coords);
    if (Splat* splat = it->second.splat.get()) splat->FadeOut();
    // The cell is free at once, while the old splat goes on fading by itself.
    splats.erase(it);
    SetFlag(coords, false);
}

void SplatHandler::UpdateSplatColor(engine::Vector2Int coords, engine::Color color) {
    if (Find(coords)) Recolor(splats.find(coords)->second, color);
}

void SplatHandler::Recolor(SplatInfo& info, engine::Color color) {
    info.color = color;
    if (Splat* splat = info.splat.get()) splat->UpdateColor(color);
}

Splat* SplatHandler::SplatAtCell(engine::Vector2Int coords) const {
    const SplatInfo* info = Find(coords);
    return info ? info->splat.get() : nullptr;
}

void SplatHandler::OnDestroy() {
    for (auto& [coords, info] : splats)
        if (Splat* splat = info.splat.get()) splat->Disappear();
    splats.clear();
    flags.clear();
    // Zero sizes force a rebuild on the next use; otherwise Flag would index the emptied vector.
    flagsWidth = flagsHeight = 0;
}
