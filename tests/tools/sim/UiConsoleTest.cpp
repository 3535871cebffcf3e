// Runs the built discturf-sim ui with a script on standard input and checks its answers line for
// line, and its exit status.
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

/// `discturf-sim ui <args>` with script as its standard input.
ProgramRun RunUi(const std::string& args, const std::string& script) {
    // Numbers the scripts of this process; TempPath adds the process id, so neither a second call
    // nor another test process writes to the same file.
    static int runs = 0;
    const std::string in = tools_test::TempPath("ui_" + std::to_string(++runs) + ".in");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the shell opens it for reading.
    std::ofstream(in) << script;
    // RunProgram appends its own redirections for the two outputs after this one for the input, so
    // all three apply to the same program.
    ProgramRun run = tools_test::RunProgram(std::string(DISCTURF_BINARY_DIR) + "/tools/sim/discturf-sim ui " +
                                            args + " < " + in);
    std::remove(in.c_str());
    return run;
}

// A newline at the end adds no extra entry, but an empty line in the middle is kept as an empty
// string, so a stray blank answer shows up in the comparisons.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Nine script lines give seven answers, since the comment and the blank line give none. The first
// state is asked before the start-up is over and therefore reports LoadingLevel without a screen;
// the last until names no time and is answered from the state already reached.
TEST(UiConsole, AnswersEachCommandWithOneLineAndSkipsBlanksAndComments) {
    const ProgramRun run = RunUi("--seed 3", "state\n"
                                             "# waits for the start-up\n"
                                             "\n"
                                             "until MainMenu 20\n"
                                             "state\n"
                                             "wait 0.5\n"
                                             "bot on\n"
                                             "bot off\n"
                                             "until MainMenu\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  "state LoadingLevel level 1 currency 0 screen - popups -",
                                  "state MainMenu",
                                  "state MainMenu level 1 currency 0 screen MainMenu popups -",
                                  "ok",
                                  "bot on",
                                  "bot off",
                                  "state MainMenu",
                              }));
}

// Each of the thirteen commands has its first answer at the index of its place in the script. This
// holds only because dump, the one command that answers with several lines, comes last; a new
// command belongs before it, with the indexes and the 13s below adjusted.
TEST(UiConsole, BadLinesAndRefusedTapsPrintErrorsTheRestRunsAndTheExitStatusIsOne) {
    const ProgramRun run = RunUi("", "until MainMenu\n"
                                     "jump\n"
                                     "wait soon\n"
                                     "wait -1\n"
                                     "until Paused\n"
                                     "until Gameplay 0.5\n"
                                     "tap GameOver/RetryButton\n"
                                     "tap MainMenu/NoSuchButton\n"
                                     "text GameOver/LevelText\n"
                                     "bot maybe\n"
                                     "state extra\n"
                                     "shot picture.png\n"
                                     "dump\n");
    // The last command succeeds, yet the status is 1: one failed line anywhere in the script is
    // enough.
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.out);
    // Guards the indexing below and also the unsigned subtraction in the dump check, which would
    // wrap round with fewer than 13 lines.
    ASSERT_GE(lines.size(), 13u) << run.out;
    EXPECT_EQ(lines[0], "state MainMenu");
    EXPECT_EQ(lines[1],
              "error: unknown command 'jump' (wait, until, tap, text, bot, state, dump, shot, debug)");
    EXPECT_EQ(lines[2], "error: 'soon' is not a number of seconds");
    EXPECT_EQ(lines[3], "error: '-1' is out of range (0 to 86400 seconds)");
    // Only the start of this message is fixed, so the text after the state's name may change
    // without breaking the test.
    EXPECT_EQ(lines[4].rfind("error: unknown state 'Paused'", 0), 0u) << lines[4];
    // Nothing has tapped Play, so the wait runs out after its half second and the error repeats
    // the full state answer.
    EXPECT_EQ(lines[5], "error: not in Gameplay with its screen shown after 0.5 s (state MainMenu level 1 "
                        "currency 0 screen MainMenu popups -)");
    // A widget that exists on a screen not being shown is reported as hidden, while a name that
    // matches no widget is not found. Both tap and text make the hidden check.
    EXPECT_EQ(lines[6], "error: hidden: GameOver/RetryButton");
    EXPECT_EQ(lines[7], "error: not found: MainMenu/NoSuchButton");
    EXPECT_EQ(lines[8], "error: hidden: GameOver/LevelText");
    EXPECT_EQ(lines[9], "error: usage: bot on|off");
    EXPECT_EQ(lines[10], "error: usage: state");
    EXPECT_EQ(lines[11].rfind("error: no window to take a picture of", 0), 0u) << lines[11];
    // Twelve answers and the dump line itself come before the widgets. With 40 widgets there would
    // be 53 lines, and the count must read 53 - 13 = 40.
    EXPECT_EQ(lines[12], "dump " + std::to_string(lines.size() - 13)) << "a count, then a line per widget";
    EXPECT_NE(run.out.find("MainMenu/PlayButton button "), std::string::npos) << run.out;
}

// A bad flag gives status 2, unlike the 1 for a bad script line, and stops the program before it
// answers the script: the state command leaves no output.
TEST(UiConsole, FlagsAreCheckedAndHelpPrintsTheCommands) {
    const ProgramRun bad = RunUi("--mode sideways", "state\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("--mode"), std::string::npos) << bad.err;
    const ProgramRun help = RunUi("--help", "");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("until STATE [S]"), std::string::npos) << help.out;
}

// Every line gets one answer, and the four errors at the end make the status 1. Currency is set
// before the panel opens, so the panel's text shows that it reads the current value. Setting
// GameState leads to Gameplay without a tap on Play, which the until after it confirms.
TEST(UiConsole, DebugCommandsOpenThePanelAndSetAndGetTheOptions) {
    const ProgramRun run = RunUi("", "until MainMenu\n"
                                     "debug get Currency\n"
                                     "debug set Currency 250\n"
                                     "debug open\n"
                                     "text Debug/Currency/Value\n"
                                     "tap Debug/Level/Plus\n"
                                     "debug get Level\n"
                                     "debug set WinThreshold 0.25\n"
                                     "debug set GameState Gameplay\n"
                                     "until Gameplay 5\n"
                                     "debug set Difficulty 1\n"
                                     "debug get Speed\n"
                                     "debug set Level\n"
                                     "debug close\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  "state MainMenu",
                                  "debug Currency 0",
                                  "debug Currency 250",
                                  "debug open",
                                  "text Debug/Currency/Value \"250\"",
                                  "tapped Debug/Level/Plus",
                                  "debug Level 1",
                                  "debug WinThreshold 0.25",
                                  "debug GameState Gameplay",
                                  "state Gameplay",
                                  "error: Difficulty is read only",
                                  "error: unknown option 'Speed'",
                                  "error: usage: debug set NAME VALUE",
                                  "error: usage: debug open | debug set NAME VALUE | debug get NAME",
                              }));
}

// Equal answers alone would also come from two runs that ignored the flag, so the test looks for
// the file as well. The second run shows that the program can start on a profile that an earlier
// run has written.
TEST(UiConsole, PlaysOnAProfileFileWhenGivenOne) {
    const std::string profile = tools_test::TempPath("ui_profile.db");
    // Clears what an earlier process with the same id may have left, so the first run starts
    // without a profile; a file that does not exist is no problem here.
    std::remove(profile.c_str());
    const ProgramRun first = RunUi("--profile " + profile, "until MainMenu\nstate\n");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    const ProgramRun again = RunUi("--profile " + profile, "until MainMenu\nstate\n");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Lines(again.out), Lines(first.out));
    std::ifstream saved(profile);
    EXPECT_TRUE(saved.good()) << "the profile file is written";
    std::remove(profile.c_str());
}

} // namespace
