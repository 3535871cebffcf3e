// A field in a fresh runtime with two teams, a splat registry that records what it is asked, and
// helpers that move characters and the disc cell by cell.
#pragma once

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/characters/PlayerData.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"
#include "game/stadium/MatchEffects.h"
#include "game/stadium/Team.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fieldtest {

using Coords = engine::Vector2Int;

inline const engine::Color HumanFloor{0.1f, 0.3f, 0.9f, 1.0f};
inline const engine::Color AIFloor{0.9f, 0.2f, 0.1f, 1.0f};

class RecordingSplatHandler : public SplatHandler {
public:
    struct Call {
        std::string op;
        Coords coords;
        engine::Color color;
        int order = 0;
        bool willSplash = false;
    };
    std::vector<Call> calls;

    void AddSplat(Coords coords, engine::Color color, int order, bool willSplash) override {
        calls.push_back({"add", coords, color, order, willSplash});
        SplatHandler::AddSplat(coords, color, order, willSplash);
    }
    void RemoveSplat(Coords coords) override {
        calls.push_back({"remove", coords, {}, 0, false});
        SplatHandler::RemoveSplat(coords);
    }
    void FadeOutsplat(Coords coords) override {
        calls.push_back({"fade", coords, {}, 0, false});
        SplatHandler::FadeOutsplat(coords);
    }
    std::vector<Call> Of(const std::string& op) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }
};

struct FieldOptions {
    bool directMode = false;
    int arenaWidth = 11;
    int arenaHeight = 20;
    int textureSize = 1; // cells per world unit in both modes; 0 keeps the field's defaults
    // Unit floor: corners at (0, 0, 0) and (W - 1, 0, H - 1), so cell (x, y) lies at world (x, 0, y).
    bool unitFloor = true;
    engine::Vector3 bottomLeft{-3.5f, 0, 0};
    engine::Vector3 topRight{3.5f, 0, 12};
    std::shared_ptr<engine::Material> fieldMaterial;

    static FieldOptions Unit(int cellsX, int cellsY) {
        FieldOptions o;
        o.arenaWidth = cellsX;
        o.arenaHeight = cellsY;
        return o;
    }
    /// The game's arena: 7 × 12 world units at the field's own cell sizes.
    static FieldOptions GameArena(bool direct = false) {
        FieldOptions o;
        o.directMode = direct;
        o.arenaWidth = 7;
        o.arenaHeight = 12;
        o.textureSize = 0;
        o.unitFloor = false;
        return o;
    }
};

/// A field on its own scene object; InitField has run.
class FieldRig {
public:
    explicit FieldRig(FieldOptions o = {}) : options(o) {
        if (options.directMode)
            VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults({{"gameplayType", "1"}});
        NewMatch();
    }

    /// Replaces the field (and its splats) by a new one, as a reloaded game scene does.
    void NewMatch() {
        if (field) engine::Object::DestroyImmediate(&field->gameObject());
        auto* go = engine::GameObject::Create("GameField");
        splats = go->AddComponent<RecordingSplatHandler>();
        field = go->AddComponent<GameField>();
        go->AddComponent<MatchEffects>();
        splats->gameField = field;
        field->splatHandler = splats;
        if (options.textureSize > 0)
            field->textureSizeRegular = field->textureSizeDirect = options.textureSize;
        field->ArenaWidth = options.arenaWidth;
        field->ArenaHeight = options.arenaHeight;
        if (options.unitFloor) {
            field->bottomLeft = {0, 0, 0};
            field->topRight = {static_cast<float>(field->TextureWidth() - 1), 0,
                               static_cast<float>(field->TextureHeight() - 1)};
        } else {
            field->bottomLeft = options.bottomLeft;
            field->topRight = options.topRight;
        }
        field->fieldMaterial = options.fieldMaterial;
        field->HumanTeam = &human;
        field->AITeam = &ai;
        shares.clear();
        shareSubscription = field->OnAreaChange.Subscribe([this](float s) { shares.push_back(s); });
        field->InitField();
    }

    /// World point of a cell on a unit floor.
    static engine::Vector3 At(Coords c) { return {static_cast<float>(c.x), 0, static_cast<float>(c.y)}; }

    PlayerData& Player(int teamId) { return teamId == 0 ? humanPlayer : aiPlayer; }

    void Stand(int teamId, Coords c) {
        if (teamId == 0)
            field->UpdatePlayerPos(field->GridToWorld(c));
        else
            field->UpdateEnemyPos(field->GridToWorld(c));
    }

    /// The release order of the stadium, with the disc on cell c.
    void Release(int teamId, Coords c) {
        disc.Position = field->GridToWorld(c);
        field->UpdateDiscPos(disc);
        field->ResetState();
        field->CurrentDrawingPlayer = &Player(teamId);
        field->OnDiscThrown(Player(teamId).Team->Id);
    }

    /// Moves the disc so that exactly cell p is handled next: p must be a neighbour of the disc's
    /// last handled cell, and the cell beyond p (mirrored) inside the grid.
    void Visit(Coords p) {
        const Coords from = field->DiscPoint()->Coords;
        disc.Position = field->GridToWorld({2 * p.x - from.x, 2 * p.y - from.y});
        field->UpdateDiscPos(disc);
    }
    void VisitAll(const std::vector<Coords>& cells) {
        for (Coords c : cells)
            Visit(c);
    }

    void Catch(int teamId) { field->OnDiscCaught(Player(teamId).Team->Id, disc); }

    int Owner(Coords c) const { return field->GetCell(c)->Occupation; }
    int CountOwned(int teamId) const {
        int n = 0;
        for (int y = 0; y < field->GridHeight(); ++y)
            for (int x = 0; x < field->GridWidth(); ++x)
                n += Owner({x, y}) == teamId;
        return n;
    }
    /// The counters match the grid and cover it.
    void ExpectCountersMatchGrid() const {
        EXPECT_EQ(field->PlayerArea() + field->EnemyArea(), field->GridWidth() * field->GridHeight());
        EXPECT_EQ(field->PlayerArea(), CountOwned(0));
    }

    FieldOptions options;
    engine::RuntimeScope rt;
    Team human{ColorDetails{HumanFloor, {}, {}, {}, {}}, 0};
    Team ai{ColorDetails{AIFloor, {}, {}, {}, {}}, 1};
    PlayerData humanPlayer{0, &human, 1.0f, 1.0f};
    PlayerData aiPlayer{1, &ai, 1.0f, 1.0f};
    RecordingSplatHandler* splats = nullptr;
    GameField* field = nullptr;
    FieldDiscPoint disc;
    std::vector<float> shares;
    engine::Subscription shareSubscription;
};

/// Cells from a to b inclusive along one row or column.
inline std::vector<Coords> Straight(Coords a, Coords b) {
    std::vector<Coords> out;
    const int sx = (b.x > a.x) - (b.x < a.x), sy = (b.y > a.y) - (b.y < a.y);
    for (Coords c = a;; c = {c.x + sx, c.y + sy}) {
        out.push_back(c);
        if (c == b) break;
    }
    return out;
}

/// Several runs joined, without repeating the shared corner cells.
inline std::vector<Coords> Path(std::initializer_list<Coords> corners) {
    std::vector<Coords> out;
    const Coords* prev = nullptr;
    for (const Coords& c : corners) {
        if (prev) {
            auto run = Straight(*prev, c);
            out.insert(out.end(), run.begin() + (out.empty() ? 0 : 1), run.end());
        }
        prev = &c;
    }
    return out;
}

} // namespace fieldtest
