// The loop a player walks, driven by widget names through `discturf-sim ui`: the main menu, a
// match played by the bot, the level-completed and game-over screens and their buttons, the bonus
// level and its prize.
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "tools/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tools_test::ProgramRun;

// Seeds whose bot-played first match is won (7) and lost (21) when the bot starts once the HUD has appeared.
constexpr const char* WinningSeed = "7";
// Kept as text because it is joined straight into the argument string. A change to how matches
// play out can turn a seed's result round; the script's wait for GameOver or LevelCompleted then
// fails, and another seed has to be found.
constexpr const char* LosingSeed = "21";

// The raw run is kept beside its split output so that a failed check can print everything the
// program wrote.
struct Session {
    ProgramRun run;
    std::vector<std::string> lines;
};

/// `discturf-sim ui <args>` reading script; each answer line in order.
Session Play(const std::string& args, const std::string& script) {
    // Separates the scripts of one process; the process id in TempPath separates the processes.
    static int runs = 0;
    const std::string in = tools_test::TempPath("loop_" + std::to_string(++runs) + ".in");
    std::ofstream(in) << script;
    // The lines start out empty and are filled below from the output that this same object holds.
    Session s{tools_test::RunProgram(std::string(DISCTURF_BINARY_DIR) + "/tools/sim/discturf-sim ui " + args +
                                     " < " + in),
              {}};
    std::remove(in.c_str());
    std::istringstream out(s.run.out);
    for (std::string line; std::getline(out, line);)
        s.lines.push_back(line);
    return s;
}

// Each expected entry is a regular expression for one whole line, so characters with a special
// meaning need a backslash, as in \+25 for the reward. The status of 0 also demands that no
// command in the script failed.
void ExpectAnswers(const Session& s, const std::vector<std::string>& expected) {
    EXPECT_EQ(s.run.exitCode, 0) << s.run.out << s.run.err;
    // A failed assertion leaves only this function, not the test that called it. A caller that
    // goes on to index the lines has to check their number itself.
    ASSERT_EQ(s.lines.size(), expected.size()) << s.run.out;
    // regex_match needs the pattern to cover the entire line: "state MainMenu" does not accept the
    // longer answer "state MainMenu level 1 currency 0 screen MainMenu popups -".
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(std::regex_match(s.lines[i], std::regex(expected[i])))
            << "line " << i + 1 << ": " << s.lines[i] << "\nexpected: " << expected[i];
}

// Gives four answers, one per line. The bot is switched on only after Gameplay is reached, which
// the chosen seeds rely on. The bonus level test cuts off the first line by its length, so that
// line must stay exactly as it is.
const char* const StartMatch = "until MainMenu\n"
                               "tap MainMenu/PlayButton\n"
                               "until Gameplay 5\n"
                               "bot on\n";

// A second tap on Play lands while the menu fades out and starts no second game; a second tap on
// Continue cannot land at all: the loading overlay covers the screen at once.
TEST(UiLoop, AWonLevelPaysItsRewardAndContinueLeadsOnceToTheNextLevel) {
    // The reward is checked in three places: the panel offers +25, the counter shows 25 after a
    // wait of 1.5 s, and the closing state answer holds 0 + 25 = 25. The completed screen still
    // names level 1, and the menu then shows level 2, so the win has moved the player on by
    // exactly one level.
    const Session s = Play(std::string("--seed ") + WinningSeed,
                           "until MainMenu\n"
                           "text MainMenu/LevelText\n"
                           "text MainMenu/CurrencyText\n"
                           "tap MainMenu/PlayButton\n"
                           "tap MainMenu/PlayButton\n" // a double tap starts one game
                           "until Gameplay 5\n"
                           "text InGame/AreaPercentText\n"
                           "bot on\n"
                           "until LevelCompleted 200\n"
                           "text LevelCompleted/ContinueText\n"
                           "text LevelCompleted/RewardText\n"
                           "text LevelCompleted/LevelText\n"
                           "wait 1.5\n"
                           "text LevelCompleted/CurrencyText\n"
                           "tap LevelCompleted/ContinueButton\n"
                           "until MainMenu 10\n"
                           "text MainMenu/LevelText\n"
                           "state\n");
    ExpectAnswers(s, {
                         "state MainMenu",
                         R"(text MainMenu/LevelText "LEVEL 1")",
                         R"(text MainMenu/CurrencyText "0")",
                         "tapped MainMenu/PlayButton",
                         "tapped MainMenu/PlayButton",
                         "state Gameplay",
                         R"(text InGame/AreaPercentText "50%")",
                         "bot on",
                         "state LevelCompleted",
                         R"(text LevelCompleted/ContinueText "CONTINUE")",
                         R"(text LevelCompleted/RewardText "<sprite=0> \+25")",
                         R"(text LevelCompleted/LevelText "LEVEL 1")",
                         "ok",
                         R"(text LevelCompleted/CurrencyText "25")",
                         "tapped LevelCompleted/ContinueButton",
                         "state MainMenu",
                         R"(text MainMenu/LevelText "LEVEL 2")",
                         "state MainMenu level 2 currency 25 screen MainMenu popups -",
                     });
}

// Both runs share this beginning and the seed, so they reach the same lost match and differ only
// in the button tapped on the game-over screen.
TEST(UiLoop, ALostLevelShowsTheShareRetryPlaysItAgainAndSkipMovesOn) {
    const std::string lose = std::string(StartMatch) + "until GameOver 200\n"
                                                       "text GameOver/LevelText\n"
                                                       "text GameOver/PercentText\n";
    const Session retry = Play(std::string("--seed ") + LosingSeed, lose + "tap GameOver/RetryButton\n"
                                                                           "until MainMenu 10\n"
                                                                           "text MainMenu/LevelText\n");
    // The share is written with the percent sign first, and the pattern takes one digit or 10 to
    // 14: %9 and %14 pass, %15 does not. It is an ordinary string because the bracket followed by
    // a quote near its end would close a raw one too early.
    ExpectAnswers(retry, {"state MainMenu", "tapped MainMenu/PlayButton", "state Gameplay", "bot on",
                          "state GameOver", R"(text GameOver/LevelText "LEVEL 1")",
                          "text GameOver/PercentText \"%(\\d|1[0-4])\"", "tapped GameOver/RetryButton",
                          "state MainMenu", R"(text MainMenu/LevelText "LEVEL 1")"});
    // A new process without a profile flag, so it begins at level 1 again and takes nothing over
    // from the retry run.
    const Session skip = Play(std::string("--seed ") + LosingSeed, lose + "tap GameOver/SkipButton\n"
                                                                          "until MainMenu 10\n"
                                                                          "text MainMenu/LevelText\n"
                                                                          "state\n");
    // Skipping raises the level to 2 but pays nothing, hence currency 0. The share may be any text
    // here, since the retry run has already checked it.
    ExpectAnswers(skip, {"state MainMenu", "tapped MainMenu/PlayButton", "state Gameplay", "bot on",
                         "state GameOver", R"(text GameOver/LevelText "LEVEL 1")",
                         R"(text GameOver/PercentText ".*")", "tapped GameOver/SkipButton", "state MainMenu",
                         R"(text MainMenu/LevelText "LEVEL 2")",
                         "state MainMenu level 2 currency 0 screen MainMenu popups -"});
}

/// The whole number at the end of an answer (its last run of digits), or -1.
long LastNumber(const std::string& line) {
    // The digits must be followed by non-digits up to the end of the line. In an answer such as
    // text PopupGiftRoom/Chest0/AmountText "40", the 0 of Chest0 is passed over because 40 still
    // follows, and the result is 40.
    std::smatch m;
    return std::regex_search(line, m, std::regex(R"((\d+)\D*$)")) ? std::stol(m[1]) : -1;
}

/// The number after "currency " in a state answer, or -1.
long CurrencyOf(const std::string& state) {
    // The word before the number is part of the pattern, so "state MainMenu level 2 currency 25
    // screen MainMenu" gives 25 and not the level.
    std::smatch m;
    return std::regex_search(state, m, std::regex(R"(currency (\d+))")) ? std::stol(m[1]) : -1;
}

// The profile is written beforehand so that the first match is already the bonus level. The
// currency is read once before the chests are tapped and once after, and the difference has to
// equal what the three chests show.
TEST(UiLoop, ABonusLevelOpensTheGiftRoomWhoseThreeChestsPayAndContinueLeadsToTheNextLevel) {
    const std::string profile = tools_test::TempPath("bonus_profile.db");
    std::remove(profile.c_str());
    {
        // The block ends the life of this store before the game starts, so the values are written
        // and the file is released when the other process opens it.
        auto store = discturf::platform::SqlitePreferenceStore::Open(profile);
        store->SetInt("TutorialState", 8);
        // The stored value counts from 0 while the screens count from 1: 3 is level 4, and the win
        // makes it level 5 in the answers below.
        store->SetInt("CurrentLevel", 3); // the fourth level closes the run of levels
    }
    // Adding the length of "until MainMenu\n", 15 characters, to the pointer skips the first line
    // of StartMatch, because the menu's level text has to be read between that line and the tap on
    // Play. The brackets keep this a step along the characters before the strings are joined.
    const Session s = Play(std::string("--seed ") + WinningSeed + " --profile " + profile,
                           std::string("until MainMenu\n"
                                       "text MainMenu/LevelText\n") +
                               (StartMatch + std::string("until MainMenu\n").size()) +
                               "until LevelCompleted 200\n"
                               "text LevelCompleted/ContinueText\n"
                               "tap LevelCompleted/ContinueButton\n"
                               "wait 0.5\n"
                               "state\n"
                               "wait 1.5\n" // the hammers arrive
                               "tap PopupGiftRoom/Chest0\n"
                               "tap PopupGiftRoom/Chest1\n"
                               "tap PopupGiftRoom/Chest2\n"
                               "wait 2.5\n" // the currency has flown to the counter, the buttons are in
                               "text PopupGiftRoom/Chest0/AmountText\n"
                               "text PopupGiftRoom/Chest1/AmountText\n"
                               "text PopupGiftRoom/Chest2/AmountText\n"
                               "state\n"
                               "text LevelCompleted/CurrencyText\n"
                               "tap PopupGiftRoom/ContinueButton\n"
                               "until MainMenu 10\n"
                               "text MainMenu/LevelText\n");
    // Used before and after the chests are opened. The level is already 5 while the gift room is
    // open, so it rises with the win and not with the last Continue. The amounts are left open
    // here and compared by sum below.
    const std::string opened =
        "state LevelCompleted level 5 currency \\d+ screen LevelCompleted popups PopupGiftRoom";
    ExpectAnswers(s, {"state MainMenu",
                      R"(text MainMenu/LevelText "BONUS LEVEL")",
                      "tapped MainMenu/PlayButton",
                      "state Gameplay",
                      "bot on",
                      "state LevelCompleted",
                      R"(text LevelCompleted/ContinueText "GET PRIZE")",
                      "tapped LevelCompleted/ContinueButton",
                      "ok",
                      opened,
                      "ok",
                      "tapped PopupGiftRoom/Chest0",
                      "tapped PopupGiftRoom/Chest1",
                      "tapped PopupGiftRoom/Chest2",
                      "ok",
                      R"(text PopupGiftRoom/Chest0/AmountText "\d+")",
                      R"(text PopupGiftRoom/Chest1/AmountText "\d+")",
                      R"(text PopupGiftRoom/Chest2/AmountText "\d+")",
                      opened,
                      R"(text LevelCompleted/CurrencyText "\d+")",
                      "tapped PopupGiftRoom/ContinueButton",
                      "state MainMenu",
                      R"(text MainMenu/LevelText "LEVEL 5")"});
    // ExpectAnswers returns here even when the number of lines was wrong. The highest index used
    // below is 19, so at least 20 lines are needed.
    if (s.lines.size() < 20) return;
    // Answers 15 to 17 are the chest amounts, 9 and 18 the states around them, and 19 the counter;
    // a command added to the script shifts these indexes. With 25 before and chests of 10, 20 and
    // 30, the state afterwards must say 85.
    const long paid = LastNumber(s.lines[15]) + LastNumber(s.lines[16]) + LastNumber(s.lines[17]);
    EXPECT_EQ(CurrencyOf(s.lines[18]), CurrencyOf(s.lines[9]) + paid) << "the three chests are stored";
    // The counter on the completed screen is compared with the state answer, so a display that
    // lags behind the stored sum fails even when the sum is right.
    EXPECT_EQ(LastNumber(s.lines[19]), CurrencyOf(s.lines[18])) << "and counted on the panel";
    std::remove(profile.c_str());
}

// A bought level is paid at once, shown on its panel and still there when the game starts again
// with the same profile.
TEST(UiLoop, AnUpgradeBoughtOnTheMenuIsPaidShownAndKeptAcrossARestart) {
    const std::string profile = tools_test::TempPath("upgrade_profile.db");
    std::remove(profile.c_str());
    {
        auto store = discturf::platform::SqlitePreferenceStore::Open(profile);
        // The currency is stored as a string, unlike the level in the bonus test, which is an
        // integer.
        store->SetString("CurrencyKey", "1000");
    }
    // Both runs get the same arguments, so the second one differs only in what the first has left
    // in the profile.
    const std::string args = std::string("--seed ") + WinningSeed + " --profile " + profile;
    // The texts are read again straight after the tap, with no wait, so the panel has to be up to
    // date at once. The purchase takes 1000 - 100 = 900, the next level costs 111, and the size
    // panel stays at level 1 because each upgrade has a level of its own.
    const Session first = Play(args, "until MainMenu\n"
                                     "text MainMenu/UpgradePanelDiscSpeed/CostText\n"
                                     "text MainMenu/UpgradePanelDiscSpeed/LevelText\n"
                                     "tap MainMenu/UpgradePanelDiscSpeed/UpgradeButton\n"
                                     "text MainMenu/UpgradePanelDiscSpeed/CostText\n"
                                     "text MainMenu/UpgradePanelDiscSpeed/LevelText\n"
                                     "text MainMenu/UpgradePanelSize/LevelText\n"
                                     "state\n");
    ExpectAnswers(first,
                  {"state MainMenu", R"(text MainMenu/UpgradePanelDiscSpeed/CostText "<sprite=0> 100")",
                   R"(text MainMenu/UpgradePanelDiscSpeed/LevelText "Level 1")",
                   "tapped MainMenu/UpgradePanelDiscSpeed/UpgradeButton",
                   R"(text MainMenu/UpgradePanelDiscSpeed/CostText "<sprite=0> 111")",
                   R"(text MainMenu/UpgradePanelDiscSpeed/LevelText "Level 2")",
                   R"(text MainMenu/UpgradePanelSize/LevelText "Level 1")",
                   "state MainMenu level 1 currency 900 screen MainMenu popups -"});
    // Reading both level and currency shows that the purchase was saved whole: level 2 with 900
    // left, neither paid twice nor given back.
    const Session again = Play(args, "until MainMenu\n"
                                     "text MainMenu/UpgradePanelDiscSpeed/LevelText\n"
                                     "state\n");
    ExpectAnswers(again, {"state MainMenu", R"(text MainMenu/UpgradePanelDiscSpeed/LevelText "Level 2")",
                          "state MainMenu level 1 currency 900 screen MainMenu popups -"});
    std::remove(profile.c_str());
}

} // namespace
