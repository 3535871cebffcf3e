/*
 * Reads the running match through MatchProbe and words the first broken rule as a message, or
 * returns none. Game-state changes arrive through a subscription and are held until the next
 * check. CheckAreas runs before CheckCharacters because it brings previousOwners up to date, which
 * the footing rule reads. Each CheckAreas call stands for one frame, so all owner changes since
 * the last call are taken as one frame's.
 */
#include "app/MatchInvariants.h"

#include "app/MatchProbe.h"
#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/flow/RemoteConfigManager.h"
#include "game/stadium/StadiumController.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/stadium/Team.h"

#include <fmt/format.h>

#include <cmath>
#include <span>

namespace discturf {

namespace {

bool IsFinite(engine::Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string Text(engine::Vector3 p) {
    return fmt::format("({}, {}, {})", p.x, p.y, p.z);
}

} // namespace

MatchInvariants::MatchInvariants() {
    // The callback holds this object's address, so the object must stay in place while the
    // subscription lives.
    stateSubscription =
        GameManager::OnGameStateChange().Subscribe([this](GameStates state) { OnStateChange(state); });
}

bool MatchInvariants::IsTransition(GameStates from, GameStates to) {
    using S = GameStates;
    switch (from) {
    case S::LoadingLevel:
        return to == S::MainMenu || to == S::Gameplay;
    case S::MainMenu:
        return to == S::Gameplay;
    case S::Gameplay:
        return to == S::GameOver || to == S::LevelCompleted;
    // Both endings lead nowhere, so following a second match with the same object reports a bad
    // transition.
    case S::GameOver:
    case S::LevelCompleted:
        return false;
    }
    return false;
}

void MatchInvariants::OnStateChange(GameStates state) {
    // The first bad change is kept and every later check returns it again; lastState moves on
    // regardless.
    if (!badTransition && !IsTransition(lastState, state))
        badTransition = fmt::format("the game state moved from {} to {}, which the game-state machine "
                                    "does not allow",
                                    GameStateName(lastState), GameStateName(state));
    lastState = state;
}

std::optional<std::string> MatchInvariants::Check() {
    if (badTransition) return badTransition;
    if (auto e = CheckAreas(false)) return e;
    if (auto e = CheckDisc()) return e;
    return CheckCharacters();
}

std::optional<std::string> MatchInvariants::CheckAll() {
    if (badTransition) return badTransition;
    if (auto e = CheckAreas(true)) return e;
    if (auto e = CheckDisc()) return e;
    return CheckCharacters();
}

std::optional<std::string> MatchInvariants::CheckAreas(bool wholeGrid) {
    GameField* field = MatchProbe::Field();
    if (!field) return std::nullopt;
    const int w = field->GridWidth();
    const int h = field->GridHeight();
    if (field->PlayerArea() + field->EnemyArea() != w * h)
        return fmt::format("the area counters {} + {} do not sum to the grid's {} x {} cells",
                           field->PlayerArea(), field->EnemyArea(), w, h);
    // Last frame's changes make last frame's owners (only the footing rule looks at them).
    if (previousOwners.size() == owners.size())
        for (const int i : changedLastFrame)
            previousOwners[static_cast<std::size_t>(i)] = owners[static_cast<std::size_t>(i)];
    else
        previousOwners = owners;
    // A grid rebuilt inside the same GameField shows only in GridBuild, so both are compared.
    const bool newGrid = field != followedField || field->GridBuild() != followedBuild;
    if (newGrid) {
        // The field lists its changes from now on; the first count of a new grid has no last frame.
        field->ListOwnerChanges(true);
        followedField = field;
        followedBuild = field->GridBuild();
        // -1 is no team, so the count below finds every team-owned cell changed and fills owners
        // in. With previousOwners empty, UsableBefore answers false until the next call copies
        // owners into it.
        owners.assign(field->Cells().size(), -1);
        previousOwners.clear();
    }
    // The counter moves only when neither flag forces a count, and CountAllOwners sets it to 0:
    // the next 59 calls follow the changes and the 60th counts again.
    const bool countAll = wholeGrid || newGrid || ++framesSinceFullCount >= FullAreaCheckFrames;
    const bool counted = countAll ? CountAllOwners(*field) : FollowOwnerChanges(*field);
    // Emptied after a full count too, or the next call would go through changes already taken in.
    field->ClearOwnerChanges();
    // After a broken rule the owners followed may be off: the next check counts them anew.
    if (!counted) {
        framesSinceFullCount = FullAreaCheckFrames;
        return UnknownOwner(*field);
    }
    // The human's cells are the rest of the grid: 200 cells with 80 owned by the AI leave 120.
    const int owned[2] = {w * h - aiCells, aiCells};
    if (owned[Team::HumanId] != field->PlayerArea() || owned[Team::AIId] != field->EnemyArea()) {
        framesSinceFullCount = FullAreaCheckFrames;
        return fmt::format("the area counters {} and {} differ from the owned cells {} and {}",
                           field->PlayerArea(), field->EnemyArea(), owned[Team::HumanId], owned[Team::AIId]);
    }
    return std::nullopt;
}

bool MatchInvariants::FollowOwnerChanges(const GameField& field) {
    const std::span<const GameField::GridData> cells = field.Cells();
    changedLastFrame.clear();
    for (const int i : field.OwnerChanges()) {
        const auto index = static_cast<std::size_t>(i);
        const int id = cells[index].Occupation;
        if (id != Team::HumanId && id != Team::AIId) return false;
        // A cell listed twice, or changed and changed back, already matches and is not counted
        // again.
        if (id == owners[index]) continue;
        // Each comparison is 0 or 1: a cell passing from human to AI adds 1 - 0, one passing back
        // adds 0 - 1.
        aiCells += (id == Team::AIId) - (owners[index] == Team::AIId);
        owners[index] = id;
        changedLastFrame.push_back(i);
    }
    return true;
}

// One tight pass over the cells. With owners 0 and 1 only, the sum of the owners counts the AI's
// cells and their bitwise or is at most 1; any other owner sets a higher bit of the or, and the
// rare bad cell is looked up afterwards.
bool MatchInvariants::CountAllOwners(const GameField& field) {
    static_assert(Team::HumanId == 0 && Team::AIId == 1);
    const std::span<const GameField::GridData> cells = field.Cells();
    framesSinceFullCount = 0;
    changedLastFrame.clear();
    // Unsigned, so that odd owner values wrap in the sum instead of overflowing a signed number.
    unsigned anyBits = 0, ai = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int id = cells[i].Occupation;
        anyBits |= static_cast<unsigned>(id);
        ai += static_cast<unsigned>(id);
        if (id != owners[i]) {
            owners[i] = id;
            changedLastFrame.push_back(static_cast<int>(i));
        }
    }
    aiCells = static_cast<int>(ai);
    // Owner 2 sets bit 1 and -1 sets every bit, so both survive the mask. aiCells is then no real
    // count, and CheckAreas returns before using it.
    return (anyBits & ~1u) == 0;
}

std::string MatchInvariants::UnknownOwner(const GameField& field) {
    const std::span<const GameField::GridData> cells = field.Cells();
    const int width = field.GridWidth();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (const int id = cells[i].Occupation; id != Team::HumanId && id != Team::AIId)
            return fmt::format("cell ({}, {}) is owned by unknown team {}", static_cast<int>(i) % width,
                               static_cast<int>(i) / width, id);
    return {};
}

std::optional<std::string> MatchInvariants::CheckDisc() const {
    const DiscHandler* disc = MatchProbe::Disc();
    const StadiumController* stadium = MatchProbe::Stadium();
    if (!disc || !stadium || !stadium->wallHandler) return std::nullopt;
    const engine::Vector3 p = disc->transform().position();
    // NaN compares false with every border and would pass the range test below. Infinite values
    // are reported here as well.
    if (!IsFinite(p)) return "the disc's position " + Text(p) + " is not a number";
    const StadiumWallHandler& walls = *stadium->wallHandler;
    if (p.x < walls.LeftBorder() || p.x > walls.RightBorder() || p.z < walls.BottomBorder() ||
        p.z > walls.TopBorder())
        return fmt::format("the disc at {} left the arena (x {}..{}, z {}..{})", Text(p), walls.LeftBorder(),
                           walls.RightBorder(), walls.BottomBorder(), walls.TopBorder());
    return std::nullopt;
}

std::optional<std::string> MatchInvariants::CheckCharacters() {
    const std::pair<CharacterHandler*, Footing*> characters[] = {{MatchProbe::Human(), &humanFooting},
                                                                 {MatchProbe::AI(), &aiFooting}};
    for (auto [c, footing] : characters) {
        if (!c) continue;
        const engine::Vector3 p = c->transform().position();
        if (!IsFinite(p) || !IsFinite(c->TargetPosition()))
            return fmt::format("the {} character's position {} or target {} is not a number",
                               c->IsHuman() ? "human" : "AI", Text(p), Text(c->TargetPosition()));
        if (auto e = CheckFooting(*c, *footing)) return e;
    }
    return std::nullopt;
}

// The field is not tested for null here or in UsableBefore; CheckFooting has already returned when
// there is none.
bool MatchInvariants::BesideOwnGround(engine::Vector2Int cell, int team) {
    const GameField* field = MatchProbe::Field();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (field->IsAcceptable({cell.x + dx, cell.y + dy}, team)) return true;
    return false;
}

bool MatchInvariants::UsableBefore(engine::Vector2Int cell, int team) const {
    const GameField* field = MatchProbe::Field();
    // The cell is tested before it becomes an index: (3, 2) on a grid 10 wide is 23. The size test
    // covers the first call on a new grid.
    return field->IsValid(cell) && field->IsBorderValid(cell) && previousOwners.size() == owners.size() &&
           previousOwners[static_cast<std::size_t>(cell.x + cell.y * field->GridWidth())] == team;
}

std::optional<std::string> MatchInvariants::CheckFooting(CharacterHandler& c, Footing& footing) const {
    const GameField* field = MatchProbe::Field();
    if (!field || RemoteConfigManager::IsDirectMode()) return std::nullopt;
    const int team = c.PlayerData().Team ? c.PlayerData().Team->Id : -1;
    const engine::Vector3 p = c.transform().position();
    const engine::Vector2Int cell = field->WorldToGrid(p);
    const bool usable = field->IsAcceptable(cell, team);
    // When a capture takes the cell under a character, the cell is unusable now but was its own
    // before, so the flag turns on. At the next call previousOwners names the rival and only the
    // old flag keeps it on, until the character stands on a usable cell.
    footing.stranded = !usable && (footing.stranded || UsableBefore(cell, team));
    const engine::Vector3 target = c.TargetPosition();
    const engine::Vector2Int targetCell = field->WorldToGrid(target);
    const bool targetUsable = field->IsAcceptable(targetCell, team);
    // This flag lasts only while the target stays the same, so lastTarget must be compared before
    // it is overwritten below. A new target on foreign ground needs a capture of its own.
    footing.targetStranded = !targetUsable && ((footing.targetStranded && target == footing.lastTarget) ||
                                               UsableBefore(targetCell, team));
    footing.lastTarget = target;
    if (usable || footing.stranded || footing.targetStranded) return std::nullopt;
    // For a foreign cell (5, 5), one usable cell between (4, 4) and (6, 6) is enough.
    if (targetUsable && BesideOwnGround(cell, team)) return std::nullopt;
    return fmt::format("the {} character at {} walked onto cell ({}, {}), which its team may not use, "
                       "towards its target {}",
                       c.IsHuman() ? "human" : "AI", Text(p), cell.x, cell.y, Text(target));
}

} // namespace discturf
