// The UI console: plays the game scene headless with the window's start-up and drives its screens
// by widget paths, one command a line, for testing and debugging the screens without a window.
// The profile is a fresh one in memory unless a file is given; the tutorial is marked finished.
// Frames are 1/60 s of game time on the 1080 x 1920 headless screen. Each command prints one
// line (dump prints a count line, then that many widget lines):
//
//   wait S             runs S seconds of frames                          -> ok
//   until STATE [S]    runs frames until the game is in STATE (MainMenu, Gameplay, GameOver,
//                      LevelCompleted, LoadingLevel) and the screen of that state, if it has
//                      one, has fully appeared; at most S seconds (600)  -> state STATE
//   tap PATH           taps the widget (see UiDriver)                    -> tapped PATH
//   text PATH          the text it shows, inline icon tags kept          -> text PATH "..."
//   bot on|off         the match bot plays the human side, or stops      -> bot on|off
//   state              -> state STATE level L currency C screen S popups P1,P2
//                      (S and P are '-' when no screen or popup is shown; L is the level played)
//   dump               -> dump N, then one line per visible widget (UiDriver::Line)
//   shot FILE          saves a picture of the window (only where there is one) -> shot FILE
//   debug open         opens the debug panel                             -> debug open
//   debug set NAME V   sets a debug option (Currency, Level, Sensitivity, WinThreshold,
//                      GameState; Difficulty is read only)               -> debug NAME VALUE
//   debug get NAME     the option's value                                -> debug NAME VALUE
//
// Blank lines and lines starting with '#' are skipped; an unknown command or a bad argument prints
// "error: ..." and the console goes on. The exit status is 1 when any line was an error.
#pragma once

#include "app/MatchBot.h"
#include "app/UiDriver.h"
#include "game/flow/GameStates.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DebugPanel;

namespace discturf {

struct UiConsoleOptions {
    std::uint64_t seed = 1;
    bool directMode = false;
    std::string profilePath; // empty: a fresh profile in memory
    std::string configUrl;
    /// Runs one engine frame; empty: a 1/60 s step of the current runtime. A window steps, draws
    /// and shows its frame.
    std::function<void()> step;
    /// `shot FILE` saves the picture of the last frame there; false with the reason. Empty: there
    /// is no picture (headless), and `shot` is an error.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
};

class UiConsole {
public:
    static constexpr double DefaultUntilSeconds = 600;

    /// The `ui` subcommand: parses its flags (args exclude the program and subcommand names),
    /// runs the commands of `in` in a fresh runtime and returns the exit code (2 for bad flags).
    static int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);
    static std::string Usage();

    /// Starts the game in the current runtime.
    UiConsole(const UiConsoleOptions& options, std::ostream& out);

    /// Runs one command line; false when it printed an error.
    bool Execute(const std::string& line);
    /// Runs every line of in; the exit code.
    int Run(std::istream& in);

    /// One frame of the game, with the bot's touches before it while the bot plays.
    void Frame();
    /// Whether the game is in that state with its screen, if any, fully shown.
    static bool Reached(GameStates state);
    /// The answer of `state`.
    static std::string StateLine();

private:
    using Args = std::vector<std::string>;
    void Dispatch(const Args& a);
    void Wait(const Args& a);
    void Until(const Args& a);
    void Tap(const Args& a);
    void Text(const Args& a);
    void Bot(const Args& a);
    void Dump();
    void Shot(const Args& a);
    void Debug(const Args& a);
    static DebugPanel* FindDebugPanel();
    void LiftBotFinger();

    std::ostream& out;
    UiConsoleOptions options;
    bool fetching = false;
    UiDriver driver;
    std::unique_ptr<MatchBot> bot;
    std::vector<FingerEvent> botEvents;
    std::optional<FingerEvent> botFinger; // where the bot's finger is while it is down
    long frame = 0;
};

} // namespace discturf
