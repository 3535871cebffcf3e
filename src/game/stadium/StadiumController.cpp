/*
 * Builds the match in Init() and then passes events between disc, field and characters. Set-up
 * runs from walls to teams to field to disc, since each step uses what the earlier ones made:
 * characters start at wall positions, and the field gets pointers to the finished teams.
 * Afterwards the subscriptions made during set-up drive the routing, while LateUpdate() feeds the
 * field positions. Scene references may be missing: most gaps are logged and the affected step is
 * skipped or given a default.
 */
#include "game/stadium/StadiumController.h"

#include "game/stadium/ChestVisualHandler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/visual/ParticleSystem.h"
#include "game/characters/CharacterHandler.h"
#include "game/disc/DiscHandler.h"
#include "game/field/GameField.h"
#include "game/flow/DifficultyManager.h"
#include "game/flow/GameManager.h"
#include "game/stadium/StadiumWallHandler.h"
#include "game/stadium/WallHandler.h"

#include <algorithm>
#include <utility>

using engine::Vector3;

namespace {

/// base raised by the difficulty times a factor drawn from [low, high], capped.
float ScaledByDifficulty(float base, float low, float high, float cap) {
    const float difficulty = DifficultyManager::CurrentDifficulty();
    const float factor = engine::Random::Range(low, high);
    // A base of 2 with difficulty 0.5 and a drawn factor of 0.25 gives 2 + 2 * 0.5 * 0.25 = 2.25,
    // or the cap if that is lower. Difficulty 0 leaves the base unchanged apart from the cap.
    return std::min(cap, base + base * difficulty * factor);
}

void PlayWithChildren(engine::ParticleSystem* particles) {
    if (particles) particles->Play(true);
}

} // namespace

// --- Set-up ---

void StadiumController::Init(ColorDetails humanColors, ColorDetails aiColors, int enemyCount) {
    ++initCount;
    requestedEnemyCount = enemyCount;
    if (wallHandler)
        wallHandler->Init();
    else
        engine::Log::Error("StadiumController: no wall handler; the arena has no walls");
    // Read before humanColors is moved into the team on the next line. Until the first catch the
    // walls show the human team's floor colour, not its wall colour.
    const engine::Color firstWallColor = humanColors.FloorColor;
    BuildHumanTeam(std::move(humanColors));
    BuildAITeam(std::move(aiColors), enemyCount);
    // Needs both teams complete, as each side is pointed at the other's first character.
    AssignRivals();
    UpdatePlayerUpgrades();
    UpdateAIUpgrades();
    upgradeSubscription = UpgradeManager::OnUpgrade().Subscribe([this](Upgrades type) { OnUpgrade(type); });
    InitField();
    InitDisc();
    // Gives the field its first positions right away, which works only after InitField() has set
    // up the grid.
    UpdateActorPositions();
    UpdateWallColors(firstWallColor);
    if (chest && wallHandler) chest->Init(wallHandler->ChestPosition());
    // Set last, so LateUpdate() does nothing until the whole match stands.
    isInitialized = true;
}

CharacterHandler* StadiumController::CreateCharacter(Team& team, ActorPlayer* player, int id,
                                                     Vector3 localPosition, Vector3 localEuler) {
    if (!characterTemplate) {
        engine::Log::Error("StadiumController: no character template; team " + std::to_string(team.Id) +
                           " has no character");
        return nullptr;
    }
    engine::GameObject* copy = engine::SceneManager::Instantiate(characterTemplate, characterParent.get());
    auto* character = copy ? copy->GetComponent<CharacterHandler>() : nullptr;
    if (!character) {
        engine::Log::Error("StadiumController: the character template has no CharacterHandler");
        return nullptr;
    }
    // Start positions are relative to characterParent, the parent given to the copy above.
    copy->transform().SetLocalPosition(localPosition);
    copy->transform().SetLocalEulerAngles(localEuler);
    character->Init(team, player, id);
    // Only a copy with a CharacterHandler that has been initialised gets here, so Players receives
    // no null entries from this method. The loops over the teams in this class rely on that and
    // dereference without a check.
    team.Players.push_back(character);
    return character;
}

void StadiumController::BuildHumanTeam(ColorDetails colors) {
    // The team is replaced before its character is created, because the character is initialised
    // with a reference to this member and added to its list.
    HumanTeam = Team(std::move(colors), Team::HumanId);
    const Vector3 start = wallHandler ? wallHandler->GetHumanPosition() : Vector3{};
    const Vector3 facing = wallHandler ? wallHandler->GetHumanRotation() : Vector3{};
    CreateCharacter(HumanTeam, humanPlayer.get(), 0, start, facing);
}

void StadiumController::BuildAITeam(ColorDetails colors, int enemyCount) {
    AITeam = Team(std::move(colors), Team::AIId);
    // One controller asset drives the AI character initialised last; a match has one AI character.
    ActorPlayer* controller = aiPlayers.empty() ? nullptr : aiPlayers.front().get();
    if (!controller && enemyCount > 0)
        engine::Log::Error("StadiumController: no AI controller; the AI characters stand still");
    const Vector3 facing = wallHandler ? wallHandler->GetEnemyRotation() : Vector3{0, -180, 0};
    for (int index = 0; index < enemyCount; ++index) {
        const Vector3 start = wallHandler ? wallHandler->GetEnemyPosition(index) : Vector3{};
        // The human character has id 0, so the AI characters count from 1: index 0 gets id 1.
        CreateCharacter(AITeam, controller, index + 1, start, facing);
    }
}

void StadiumController::AssignRivals() {
    // Rivals are transforms rather than positions, so a character can follow where its rival
    // currently is. An empty team leaves the other side with a null rival.
    engine::Transform* aiRival = AITeam.Players.empty() ? nullptr : &AITeam.Players.front()->transform();
    engine::Transform* humanRival =
        HumanTeam.Players.empty() ? nullptr : &HumanTeam.Players.front()->transform();
    for (CharacterHandler* character : HumanTeam.Players)
        character->Rival = aiRival;
    for (CharacterHandler* character : AITeam.Players)
        character->Rival = humanRival;
}

void StadiumController::InitField() {
    GameField* field = GameField::Instance();
    if (!field) {
        engine::Log::Error("StadiumController: no GameField in the scene; nothing is painted");
        return;
    }
    // The field receives the addresses of this controller's own team members, not copies, so it
    // sees later changes and depends on the controller staying alive.
    field->HumanTeam = &HumanTeam;
    field->AITeam = &AITeam;
    // The arena size has to be in place before InitField() runs at the end. Without a wall handler
    // the field keeps the size it already has.
    if (wallHandler) {
        field->ArenaWidth = wallHandler->ArenaWidth();
        field->ArenaHeight = wallHandler->ArenaHeight();
    }
    // Subscribed ahead of InitField(), so an area change raised during its set-up is forwarded as
    // well.
    areaSubscription = field->OnAreaChange.Subscribe([this](float rate) { AreaChanged(rate); });
    field->InitField();
}

void StadiumController::InitDisc() {
    DiscHandler* disc = discHandler.get();
    if (!disc) {
        engine::Log::Error("StadiumController: no disc in the scene");
        return;
    }
    disc->Init();
    catchSubscription = disc->OnCatch.Subscribe([this](CharacterHandler* actor) { OnDiscCaught(actor); });
    releaseSubscription =
        disc->OnRelease.Subscribe([this](CharacterHandler* actor) { OnDiscReleased(actor); });
}

DiscHandler* StadiumController::Disc() const {
    return discHandler.get();
}

// --- Upgrades ---

void StadiumController::OnUpgrade(Upgrades type) {
    UpdatePlayerUpgrades(type);
}

void StadiumController::UpdatePlayerUpgrades(std::optional<Upgrades> type) {
    const auto human = std::find_if(HumanTeam.Players.begin(), HumanTeam.Players.end(),
                                    [](CharacterHandler* c) { return c->IsHuman(); });
    // Without a human character there is nobody to carry the values; this also covers a team whose
    // character could not be created.
    if (human == HumanTeam.Players.end()) return;
    CharacterHandler& character = **human;
    // The values are written before UpdateSize(), so the resize works with the new multiplier.
    character.PlayerData().PlayerSize = UpgradeManager::CharacterSizeMultiplier();
    character.PlayerData().DiscSpeedMultiplier = UpgradeManager::DiscSpeedMultiplier();
    character.UpdateSize();
    // An empty optional equals no enumerator, so the set-up call plays neither effect.
    if (type == Upgrades::CharacterSize) PlayWithChildren(character.LevelUpParticles.get());
    if (type == Upgrades::DiscSpeed && discHandler) PlayWithChildren(discHandler->LevelUpParticles.get());
}

void StadiumController::UpdateAIUpgrades() {
    if (AITeam.Players.empty()) return;
    // The AI may throw at most at 80 % of the fastest upgraded throw and grow to the largest size.
    const float discSpeedCap = 0.8f * static_cast<float>(UpgradeManager::DiscSpeed().GetMaxPower());
    const float sizeCap = static_cast<float>(UpgradeManager::CharacterSize().GetMaxPower());
    // Random factors are drawn anew for each character and each value, so two AI characters at the
    // same difficulty can differ. Every call starts from the human's multipliers and not from the
    // AI's last result, so repeated calls do not add up.
    for (CharacterHandler* character : AITeam.Players) {
        ::PlayerData& data = character->PlayerData();
        data.DiscSpeedMultiplier =
            ScaledByDifficulty(UpgradeManager::DiscSpeedMultiplier(), 0.2f, 0.3f, discSpeedCap);
        data.PlayerSize = ScaledByDifficulty(UpgradeManager::CharacterSizeMultiplier(), 0.4f, 0.6f, sizeCap);
        character->UpdateSize();
    }
}

// --- Routing ---

template <class Fn> void StadiumController::ForEachCharacter(Fn&& fn) {
    for (CharacterHandler* character : HumanTeam.Players)
        fn(*character);
    for (CharacterHandler* character : AITeam.Players)
        fn(*character);
}

void StadiumController::OnDiscCaught(CharacterHandler* actor) {
    const Team* team = actor ? actor->PlayerData().Team : nullptr;
    // A catch without an actor or a team is dropped whole: walls, field and characters hear
    // nothing of it.
    if (!team) return;
    UpdateWallColors(team->ColorDetails.WallColor);
    // The field handles the catch before the characters are told, so their reactions come after
    // its update.
    if (GameField* field = GameField::Instance(); field && discHandler)
        field->OnDiscCaught(team->Id, *discHandler);
    ForEachCharacter([&](CharacterHandler& c) { c.OnDiscCaught(actor, discHandler.get()); });
}

void StadiumController::OnDiscReleased(CharacterHandler* actor) {
    const Team* team = actor ? actor->PlayerData().Team : nullptr;
    if (!team) return;
    if (GameField* field = GameField::Instance()) {
        // The trail is brought up to the release point before its state is reset.
        if (discHandler) field->UpdateDiscPos(*discHandler);
        field->ResetState();
        // Set after ResetState() and before OnDiscThrown(), so the new throw starts from a reset
        // state with its thrower known. The pointer leads to the character's own data, not a copy.
        field->CurrentDrawingPlayer = &actor->PlayerData();
        field->OnDiscThrown(team->Id);
    }
    ForEachCharacter([&](CharacterHandler& c) { c.OnDiscReleased(actor, discHandler.get()); });
}

void StadiumController::AreaChanged(float playerAreaRate) {
    // GameManager's listeners get the new rate first; the characters are then only told that
    // something changed.
    GameManager::OnAreaChange().Invoke(playerAreaRate);
    ForEachCharacter([](CharacterHandler& c) { c.OnAreaChange(); });
}

void StadiumController::UpdateWallColors(engine::Color color) {
    if (!wallHandler) return;
    for (WallHandler* wall : wallHandler->Walls())
        if (wall) wall->UpdateColor(color);
}

// --- Every frame ---

void StadiumController::LateUpdate() {
    if (isInitialized) UpdateActorPositions();
}

void StadiumController::UpdateActorPositions() {
    GameField* field = GameField::Instance();
    // A grid width of zero means there are no cells yet to place anything on.
    if (!field || field->GridWidth() == 0) return;
    for (CharacterHandler* character : HumanTeam.Players)
        field->UpdatePlayerPos(character->transform().position());
    for (CharacterHandler* character : AITeam.Players)
        field->UpdateEnemyPos(character->transform().position());
    // The disc comes after all characters, so the field has their current positions when it takes
    // in the disc's.
    if (discHandler) field->UpdateDiscPos(*discHandler);
}

void StadiumController::OnDestroy() {
    // These handlers capture this controller, so they are released before the base class finishes
    // the teardown; a later event would otherwise call into a destroyed object.
    upgradeSubscription.Reset();
    areaSubscription.Reset();
    catchSubscription.Reset();
    releaseSubscription.Reset();
    VKSingleton<StadiumController>::OnDestroy();
}
