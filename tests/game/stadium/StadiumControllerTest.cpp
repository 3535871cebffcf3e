// The stadium of a built match: teams, characters and their start, upgrades for both sides,
// wiring of field and disc, routing of catches, releases and area changes, and the per-frame feed.
#include "../characters/CharacterTestSupport.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "game/economy/UpgradeManager.h"
#include "game/stadium/WallHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace chartest;
using UpgradeManagerInternal::Upgrades;

namespace {

// Each test calls Start() itself, because the options it passes, such as difficulty, the tutorial
// flag or the maximum upgrade levels, decide which match gets built.
class StadiumTest : public MatchTest {
protected:
    /// Colours of every visible wall part, corners included.
    std::vector<engine::Color> WallColors() {
        std::vector<engine::Color> colors;
        for (WallHandler* wall : stadium().wallHandler->Walls())
            for (const auto& part : wall->meshes)
                colors.push_back(part->GetMeshColor());
        return colors;
    }
    // Compares red, green and blue only, so a wall part that differs just in alpha still counts as
    // equal.
    static bool AllAre(const std::vector<engine::Color>& colors, engine::Color expected) {
        // The test is written as a negated "less than" so that a NaN distance, for which any
        // comparison is false, is treated as a mismatch instead of slipping through.
        for (const engine::Color& c : colors)
            if (!(Vector3::Distance({c.r, c.g, c.b}, {expected.r, expected.g, expected.b}) < 1e-4f))
                return false;
        // An empty list gives false: a stadium whose walls yield no mesh parts must not pass a
        // colour check merely because there was nothing to compare.
        return !colors.empty();
    }
    // Expected cells come from the field's own mapping, which clamps to the grid, so a world
    // position on or past the border still gives a cell that can be compared with the field's
    // points.
    engine::Vector2Int CellOf(Vector3 world) { return field().WorldToGridClamped(world); }
};

TEST_F(StadiumTest, InitBuildsTwoTeamsOfOneCharacterFacingEachOther) {
    Start();
    StadiumController& s = stadium();
    EXPECT_TRUE(s.IsInitialized());
    EXPECT_EQ(s.InitCount(), 1);
    EXPECT_EQ(s.HumanTeam.Id, 0);
    EXPECT_EQ(s.AITeam.Id, 1);
    EXPECT_EQ(s.HumanTeam.ColorDetails, ColorManager::GetHumanPlayerColor());
    EXPECT_EQ(s.AITeam.ColorDetails, ColorManager::GetAIPlayerColor());
    ASSERT_EQ(s.HumanTeam.Players.size(), 1u);
    ASSERT_EQ(s.AITeam.Players.size(), 1u);
    // Compared by address: PlayerData has to point at the team object inside the stadium, and a
    // separate team with equal contents would fail.
    EXPECT_EQ(human().PlayerData().Team, &s.HumanTeam);
    EXPECT_EQ(ai().PlayerData().Team, &s.AITeam);
    EXPECT_EQ(ai().PlayerData().Id, 1);
    EXPECT_EQ(human().transform().parent(), s.characterParent.get());
    EXPECT_EQ(ai().transform().parent(), s.characterParent.get());
    // Rival refers to the other character's transform, so both characters have to exist before
    // either link can be made. Setting it while creating the first one would leave that side
    // without a rival.
    EXPECT_EQ(human().Rival.get(), &ai().transform());
    EXPECT_EQ(ai().Rival.get(), &human().transform());
    // Comparing the whole list checks two things at once: the controller got its own character,
    // not the rival, and it was initialised exactly once.
    EXPECT_EQ(humanController->inits, std::vector<CharacterHandler*>{&human()});
    EXPECT_EQ(aiController->inits, std::vector<CharacterHandler*>{&ai()});
    // The human faces up the arena (+z), the AI down it.
    EXPECT_TRUE(Near(human().transform().forward(), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Near(ai().transform().forward(), {0, 0, -1}, 1e-4f));
}

TEST_F(StadiumTest, StartPositionsMirrorTheArenaAndTheTutorialBringsTheAINearer) {
    struct Case {
        bool tutorialFinished;
        float aiZ;
    };
    // The arena is 12 deep. The human stands 0.15 * 12 = 1.8 from its end; the AI mirrors that at
    // 12 - 1.8 = 10.2, or stands at 12 - 3.6 = 8.4 while the tutorial is unfinished.
    for (const Case& c : {Case{true, 12 - 0.15f * 12}, Case{false, 12 - 0.3f * 12}}) {
        SCOPED_TRACE(c.tutorialFinished);
        Start({.tutorialFinished = c.tutorialFinished});
        EXPECT_TRUE(Near(human().transform().position(), {0, 0, 0.15f * 12}));
        EXPECT_TRUE(Near(ai().transform().position(), {0, 0, c.aiZ}));
        // A target equal to the start position gives the character nowhere to walk until someone
        // sets a new target.
        EXPECT_TRUE(Near(human().TargetPosition(), human().transform().position()));
    }
}

TEST_F(StadiumTest, FieldAndDiscAreWiredToTheStadium) {
    Start();
    GameField& f = field();
    EXPECT_EQ(f.HumanTeam, &stadium().HumanTeam);
    EXPECT_EQ(f.AITeam, &stadium().AITeam);
    EXPECT_EQ(f.ArenaWidth, 7);
    EXPECT_EQ(f.ArenaHeight, 12);
    // The arena size alone does not prove that there is a grid; a positive width shows that the
    // field has been set up from it.
    EXPECT_GT(f.GridWidth(), 0);
    // The counts are exact because a second subscription would handle one event twice, for example
    // telling the characters about the same catch two times.
    EXPECT_EQ(f.OnAreaChange.SubscriberCount(), 1u);
    EXPECT_EQ(disc()->OnCatch.SubscriberCount(), 1u);
    EXPECT_EQ(disc()->OnRelease.SubscriberCount(), 1u);
    // Before any catch the walls show the human team's floor colour.
    rt->Steps(12);
    // The starting colour is the team's FloorColor, while a catch later switches the walls to the
    // catcher's WallColor. The two fields are easy to confuse when changing this code.
    EXPECT_TRUE(AllAre(WallColors(), ColorManager::GetHumanPlayerColor().FloorColor));
}

TEST_F(StadiumTest, HumanTakesTheUpgradeValuesAndTheAIThoseScaledByTheDifficulty) {
    Start({.difficulty = 0.6f});
    const float m = UpgradeManager::DiscSpeedMultiplier();
    const float s = UpgradeManager::CharacterSizeMultiplier();
    EXPECT_FLOAT_EQ(human().PlayerData().DiscSpeedMultiplier, m);
    EXPECT_FLOAT_EQ(human().PlayerData().PlayerSize, s);
    EXPECT_TRUE(Near(human().transform().localScale(), {s, s, s}));

    // Re-drawn from a known seed: the disc-speed factor first, then the size factor.
    engine::Random::InitState(99);
    // Taken after seeding and before the update, so it stands at the same point of the random
    // stream as the stadium does. The two Range calls below match the stadium's draws only while
    // their order and bounds agree with it.
    engine::RandomSource draws = engine::Random::Match();
    stadium().UpdateAIUpgrades();
    const float r1 = draws.Range(0.2f, 0.3f);
    const float r2 = draws.Range(0.4f, 0.6f);
    // The AI gets the human's value plus a share of it: value * difficulty * draw. With a
    // multiplier of 1, difficulty 0.6 and a draw of 0.25 that is 1 + 0.15 = 1.15.
    EXPECT_FLOAT_EQ(ai().PlayerData().DiscSpeedMultiplier, m + m * 0.6f * r1);
    EXPECT_FLOAT_EQ(ai().PlayerData().PlayerSize, s + s * 0.6f * r2);
    const float size = ai().PlayerData().PlayerSize;
    EXPECT_TRUE(Near(ai().transform().localScale(), {size, size, size}));
}

TEST_F(StadiumTest, AIValuesAreCappedByTheUpgradesMaximumPowers) {
    struct Case {
        const char* name;
        float difficulty;
        int discSpeedMaxLevel, sizeMaxLevel; // max power = 1 + 0.05 or 0.03 per level
        bool discCapped, sizeCapped;
    };
    const std::vector<Case> cases = {
        {"no difficulty: the human's values", 0.0f, 20, 20, false, false},
        {"full difficulty within the caps", 1.0f, 20, 20, false, false},
        {"disc speed capped at 80 % of its maximum", 1.0f, 6, 20, true, false},
        {"size capped at its maximum", 1.0f, 20, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({.difficulty = c.difficulty,
               .discSpeedMaxLevel = c.discSpeedMaxLevel,
               .sizeMaxLevel = c.sizeMaxLevel});
        const float m = UpgradeManager::DiscSpeedMultiplier();
        const float s = UpgradeManager::CharacterSizeMultiplier();
        // Only disc speed is held to 80 % of the maximum power. Six levels give 0.8 * 1.3 = 1.04,
        // and twenty give 0.8 * 2 = 1.6. For a multiplier of 1 at full difficulty the draw lies in
        // 1.2 to 1.3, so the first cap always bites and the second never does.
        const float discCap = 0.8f * (1.0f + 0.05f * static_cast<float>(c.discSpeedMaxLevel));
        // Four levels give a cap of 1.12, below the smallest full-difficulty size of 1.4 for a
        // multiplier of 1. Twenty give 1.6, which is just the top of that range, so the draw still
        // fits.
        const float sizeCap = 1.0f + 0.03f * static_cast<float>(c.sizeMaxLevel);
        const PlayerData& data = ai().PlayerData();
        // A capped case can expect one exact number whatever the random draw was, since its whole
        // range lies above the cap.
        if (c.discCapped) {
            EXPECT_FLOAT_EQ(data.DiscSpeedMultiplier, discCap);
        } else {
            // Uncapped values depend on the draw, so only the range is checked, with a small
            // margin for float rounding. At difficulty 0 both bounds meet at the human's own
            // value.
            EXPECT_GE(data.DiscSpeedMultiplier, m + m * c.difficulty * 0.2f - 1e-6f);
            EXPECT_LE(data.DiscSpeedMultiplier, m + m * c.difficulty * 0.3f + 1e-6f);
        }
        if (c.sizeCapped) {
            EXPECT_FLOAT_EQ(data.PlayerSize, sizeCap);
        } else {
            EXPECT_GE(data.PlayerSize, s + s * c.difficulty * 0.4f - 1e-6f);
            EXPECT_LE(data.PlayerSize, s + s * c.difficulty * 0.6f + 1e-6f);
        }
    }
}

TEST_F(StadiumTest, BuyingAnUpgradeRefreshesTheHumanOnlyAndPlaysItsParticles) {
    Start({.difficulty = 1.0f});
    // Held by value, so that a later write to the AI's data cannot shift the baseline it is
    // compared with.
    const PlayerData aiBefore = ai().PlayerData();
    engine::ParticleSystem& characterSparks = *human().LevelUpParticles;
    // The child system is watched as well, because the effect consists of nested systems and
    // starting the parent has to start the child too.
    engine::ParticleSystem& characterChild =
        *characterSparks.transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem& discSparks = *disc()->LevelUpParticles;
    struct Case {
        Upgrades type;
        int characterPlays, discPlays;
    };
    // The play counts are running totals, not counts per case. Disc speed plays the disc's sparks
    // once, character size then adds one play on the character, and currency gain adds none, so
    // its row repeats 1 and 1.
    for (const Case& c : {Case{Upgrades::DiscSpeed, 0, 1}, Case{Upgrades::CharacterSize, 1, 1},
                          Case{Upgrades::CurrencyGain, 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Both values are wiped first so that the checks below can pass only if the purchase
        // writes them again. This holds for either value, whichever upgrade was bought, currency
        // gain included.
        human().PlayerData().DiscSpeedMultiplier = 0;
        human().PlayerData().PlayerSize = 0;
        UpgradeManager::Upgrade(c.type);
        EXPECT_FLOAT_EQ(human().PlayerData().DiscSpeedMultiplier, UpgradeManager::DiscSpeedMultiplier());
        const float size = UpgradeManager::CharacterSizeMultiplier();
        EXPECT_FLOAT_EQ(human().PlayerData().PlayerSize, size);
        EXPECT_TRUE(Near(human().transform().localScale(), {size, size, size}));
        EXPECT_EQ(characterSparks.playCount(), c.characterPlays);
        EXPECT_EQ(characterChild.playCount(), c.characterPlays);
        EXPECT_EQ(discSparks.playCount(), c.discPlays);
        // Exact equality is intended: at difficulty 1 a fresh draw for the AI would almost surely
        // change these numbers, so this shows that a purchase does not re-roll them.
        EXPECT_EQ(ai().PlayerData().DiscSpeedMultiplier, aiBefore.DiscSpeedMultiplier);
        EXPECT_EQ(ai().PlayerData().PlayerSize, aiBefore.PlayerSize);
    }
}

TEST_F(StadiumTest, ACatchRecoloursTheWallsTellsTheFieldAndEveryCharacter) {
    Start();
    ParkDisc();
    struct Case {
        CharacterHandler* catcher;
        engine::Color walls;
    };
    // The AI catches first, so in the second case the human has to repaint walls that already
    // carry the rival's wall colour.
    for (const Case& c : {Case{&ai(), ColorManager::GetAIPlayerColor().WallColor},
                          Case{&human(), ColorManager::GetHumanPlayerColor().WallColor}}) {
        SCOPED_TRACE(c.catcher->PlayerData().Id);
        // The throw comes from the catcher's rival and puts the field into its flying state.
        // Without it the check after the catch would prove nothing, as the field might never have
        // been flying.
        stadium().OnDiscReleased(c.catcher == &ai() ? &human() : &ai());
        ASSERT_TRUE(field().IsDiscFlying());
        disc()->CaughtByPlayer(c.catcher);
        EXPECT_FALSE(field().IsDiscFlying()) << "the field learnt of the catch";
        EXPECT_EQ(c.catcher->CurrentState, CharacterState::HoldingDisc);
        // Rival holds a transform, so the handler is reached again through its game object.
        EXPECT_EQ(c.catcher->Rival->gameObject().GetComponent<CharacterHandler>()->CurrentState,
                  CharacterState::Idle);
        rt->Steps(12); // the walls fade in 0.15 s
        EXPECT_TRUE(AllAre(WallColors(), c.walls));
        // The catcher lets go so that the next case does not begin with the disc still in
        // someone's hands.
        c.catcher->ReleaseDisc();
    }
}

TEST_F(StadiumTest, AReleaseBringsTheTrailToTheDiscBeforeTheFieldStartsTheNewThrow) {
    Start();
    ParkDisc();
    disc()->CaughtByPlayer(&human());
    // A tween left running on the disc could overwrite the position set on the next line, so it is
    // removed first.
    engine::Tween::Kill(disc());
    disc()->transform().SetPosition({1.0f, 0.5f, 3.0f});
    // This frame lets the field see the disc at z = 3, in the human half of the 12 deep arena. The
    // jump to z = 10 that follows is thus one the field has not seen.
    rt->Step();
    // The disc has gone deep into the rival's ground since the field last looked; a field that
    // learnt of the throw before following the disc there would paint a trail.
    disc()->transform().SetPosition({1.0f, 0.5f, 10.0f});
    human().ReleaseDisc();
    GameField& f = field();
    EXPECT_EQ(f.CurrentDrawingPlayer, &human().PlayerData());
    EXPECT_TRUE(f.IsDiscFlying());
    EXPECT_FALSE(f.IsDiscDrawing());
    EXPECT_TRUE(f.CurrentDrawnPoints().empty());
    ASSERT_TRUE(f.DiscPoint());
    // No frame runs between the jump and this check, so the release itself must have brought the
    // disc's new cell to the field.
    EXPECT_EQ(f.DiscPoint()->Coords, CellOf({1.0f, 0.5f, 10.0f}));
    EXPECT_EQ(human().CurrentState, CharacterState::ReleasedDisc);
    EXPECT_EQ(ai().CurrentState, CharacterState::SearchingDisc);
}

TEST_F(StadiumTest, AreaChangesReachTheGameFirstThenEveryCharacter) {
    Start();
    const int humanBefore = humanController->areaChanges;
    const int aiBefore = aiController->areaChanges;
    std::vector<int> charactersToldBeforeTheGame;
    std::vector<float> rates;
    // When the game's event fires, the probe adds up how many area changes the two controllers
    // have received so far. A sum of 0 means that neither had been told yet, which proves the
    // order and not just the delivery.
    auto probe = GameManager::OnAreaChange().Subscribe([&](float rate) {
        rates.push_back(rate);
        charactersToldBeforeTheGame.push_back(humanController->areaChanges - humanBefore +
                                              aiController->areaChanges - aiBefore);
    });
    field().OnAreaChange.Invoke(0.5f);
    EXPECT_EQ(rates, std::vector<float>{0.5f});
    EXPECT_EQ(charactersToldBeforeTheGame, std::vector<int>{0});
    EXPECT_EQ(humanController->areaChanges, humanBefore + 1);
    EXPECT_EQ(aiController->areaChanges, aiBefore + 1);
    // A share below the threshold ends the level through the same road.
    field().OnAreaChange.Invoke(0.05f);
    EXPECT_EQ(game().CurrentState(), GameStates::GameOver);
}

TEST_F(StadiumTest, EveryFrameTheFieldLearnsWhereTheCharactersAndTheDiscAre) {
    Start();
    ParkDisc();
    human().SetTargetPosition({-2.0f, 0, 3.0f});
    ai().SetTargetPosition({2.5f, 0, 9.0f});
    disc()->transform().SetPosition({0.5f, 0.5f, 7.0f});
    rt->Steps(12);
    ASSERT_TRUE(field().PlayerPoint() && field().EnemyPoint() && field().DiscPoint());
    // Compared with where the characters really are, not with their targets, since they may still
    // be walking after these frames. The disc was placed directly, so its cell can be stated
    // outright.
    EXPECT_EQ(field().PlayerPoint()->Coords, CellOf(human().transform().position()));
    EXPECT_EQ(field().EnemyPoint()->Coords, CellOf(ai().transform().position()));
    EXPECT_EQ(field().DiscPoint()->Coords, CellOf({0.5f, 0.5f, 7.0f}));
}

TEST_F(StadiumTest, ACaptureInTheFrameACharacterMovesSeesWhereItStandsNow) {
    // A human throw crosses the AI's ground and comes back; in the very frame the trail closes
    // the AI walks on. The capture runs while the field follows the disc, so the characters'
    // standing cells must already be this frame's.
    Start();
    ParkDisc();
    // A frame runs after each move so that the field follows the disc corner by corner. Several
    // moves without a frame would show it only the last position.
    auto moveDisc = [&](Vector3 p) {
        disc()->transform().SetPosition(p);
        rt->Step();
    };
    moveDisc({-2.0f, 0.5f, 5.0f});
    stadium().OnDiscReleased(&human());
    moveDisc({-2.0f, 0.5f, 9.0f});
    moveDisc({2.0f, 0.5f, 9.0f});
    const engine::Vector2Int aiCellBefore = CellOf(ai().transform().position());
    std::vector<std::pair<engine::Vector2Int, engine::Vector2Int>> standingAtCapture; // field's, actual
    // Both cells are read inside the callback, at the moment of the capture. Read after the frame
    // they could agree even if the field had been a frame behind when it captured.
    auto probe = field().OnAreaChange.Subscribe([&](float) {
        standingAtCapture.emplace_back(field().EnemyPoint()->Coords, CellOf(ai().transform().position()));
    });
    // The target is set right before the closing move, so the AI's first step falls in the same
    // frame as the capture.
    ai().SetTargetPosition({0.0f, 0, 7.0f});
    moveDisc({2.0f, 0.5f, 5.0f});
    ASSERT_EQ(standingAtCapture.size(), 1u) << "the trail closed in this frame";
    EXPECT_NE(standingAtCapture[0].second, aiCellBefore) << "the AI moved in this frame";
    EXPECT_EQ(standingAtCapture[0].first, standingAtCapture[0].second);
    // More than half of the grid has to be the human's, which shows that the loop won ground and
    // did not merely close.
    EXPECT_GT(field().PlayerArea(), field().GridWidth() * field().GridHeight() / 2);
}

TEST(StadiumSetUpTest, MissingSceneDataIsNamedAndTheTeamsStillExist) {
    engine::RuntimeScope rt;
    engine::LogCapture log;
    auto* stadium = GameObject::Create("Stadium")->AddComponent<StadiumController>();
    // The template does return an object, but one without a CharacterHandler, so this covers a
    // wrong template rather than an absent one.
    stadium->characterTemplate = [](engine::Transform*) { return GameObject::Create("NotACharacter"); };
    stadium->Init(Colors(0.1f), Colors(0.9f), 1);
    // All five messages are expected from a single Init, so it has to carry on after each problem
    // instead of stopping at the first.
    for (const char* missing :
         {"no wall handler", "no CharacterHandler", "no AI controller", "no GameField", "no disc"})
        EXPECT_TRUE(log.Contains(engine::LogType::Error, missing)) << missing;
    EXPECT_TRUE(stadium->IsInitialized());
    EXPECT_EQ(stadium->HumanTeam.ColorDetails, Colors(0.1f));
    EXPECT_EQ(stadium->AITeam.Id, Team::AIId);
    EXPECT_TRUE(stadium->HumanTeam.Players.empty());
    // Routing and the per-frame feed cope with the empty match.
    stadium->OnDiscCaught(nullptr);
    stadium->OnDiscReleased(nullptr);
    stadium->AreaChanged(0.5f);
    rt->Step();
}

} // namespace
