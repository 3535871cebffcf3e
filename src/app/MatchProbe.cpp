/*
 * Finds the parts of the running match through their singletons and folds what a frame ended in
 * into one 64-bit hash. The disc and both characters are reached through Stadium, so they stay
 * null until the stadium is initialized, while the field depends only on its own grid. The hash
 * depends on the order in which values are fed in, so a reordered or added value makes it differ
 * from hashes saved earlier.
 */
#include "app/MatchProbe.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/stadium/StadiumController.h"

#include <bit>
#include <cstring>

namespace discturf {

namespace {

// FNV-1a over 64 bits: simple, and the same on every platform.
class Hasher {
public:
    void Byte(std::uint8_t b) {
        value ^= b;
        value *= 0x100000001b3ull;
    }
    // Shifting feeds the lowest byte first on any machine: 0x0102 gives 02, 01 and six zero bytes.
    void Int(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The exact bits count, so the smallest drift shows, and 0.0 and -0.0 hash differently.
    void Float(float f) { Int(std::bit_cast<std::uint32_t>(f)); }
    void Point(engine::Vector3 p) {
        Float(p.x);
        Float(p.y);
        Float(p.z);
    }
    std::uint64_t value = 0xcbf29ce484222325ull;
};

void HashGrid(Hasher& h, const GameField* field) {
    if (!field) return;
    // With the size in front, a 2 x 6 and a 3 x 4 grid differ even if their cells list the same
    // owners.
    h.Int(static_cast<std::uint64_t>(field->GridWidth()));
    h.Int(static_cast<std::uint64_t>(field->GridHeight()));
    for (int y = 0; y < field->GridHeight(); ++y)
        for (int x = 0; x < field->GridWidth(); ++x)
            h.Byte(static_cast<std::uint8_t>(field->GetCell({x, y})->Occupation));
}

void HashCharacter(Hasher& h, CharacterHandler* c) {
    // A missing character adds nothing to the hash.
    if (!c) return;
    h.Point(c->transform().position());
    h.Point(c->TargetPosition());
    h.Int(static_cast<std::uint64_t>(c->CurrentState));
}

// Only the first player of a team is looked at; an empty team gives null.
CharacterHandler* FirstOf(const std::vector<CharacterHandler*>& players) {
    return players.empty() ? nullptr : players.front();
}

} // namespace

bool MatchProbe::HasGameManager() {
    return GameManager::Instance() != nullptr;
}

GameStates MatchProbe::State() {
    GameManager* game = GameManager::Instance();
    return game ? game->CurrentState() : GameStates::LoadingLevel;
}

StadiumController* MatchProbe::Stadium() {
    StadiumController* stadium = StadiumController::Instance();
    return stadium && stadium->IsInitialized() ? stadium : nullptr;
}

GameField* MatchProbe::Field() {
    GameField* field = GameField::Instance();
    return field && field->GridWidth() > 0 ? field : nullptr;
}

DiscHandler* MatchProbe::Disc() {
    StadiumController* stadium = Stadium();
    return stadium ? stadium->Disc() : nullptr;
}

CharacterHandler* MatchProbe::Human() {
    StadiumController* stadium = Stadium();
    return stadium ? FirstOf(stadium->HumanTeam.Players) : nullptr;
}

CharacterHandler* MatchProbe::AI() {
    StadiumController* stadium = Stadium();
    return stadium ? FirstOf(stadium->AITeam.Players) : nullptr;
}

std::uint64_t MatchProbe::GridHash() {
    Hasher h;
    HashGrid(h, Field());
    return h.value;
}

std::uint64_t MatchProbe::FrameHash() {
    Hasher h;
    h.Int(static_cast<std::uint64_t>(engine::Time::frameCount()));
    h.Int(static_cast<std::uint64_t>(State()));
    if (DiscHandler* disc = Disc()) {
        h.Point(disc->transform().position());
        h.Point(disc->MovingWay());
        h.Float(disc->CurrentSpeed());
        // Packs both flags into one value: 3 is caught and stopped, 2 only caught, 1 only stopped,
        // 0 neither.
        h.Byte(static_cast<std::uint8_t>(disc->IsCaught() * 2 + disc->IsStopped()));
    }
    HashCharacter(h, Human());
    HashCharacter(h, AI());
    if (GameField* field = Field()) {
        h.Int(static_cast<std::uint64_t>(field->PlayerArea()));
        h.Int(static_cast<std::uint64_t>(field->EnemyArea()));
        HashGrid(h, field);
    }
    return h.value;
}

} // namespace discturf
