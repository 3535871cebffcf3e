/*
 * Plays the game by text commands: a line is split into words, its first word picks a handler, and
 * the handler writes its answer to the output. Game time moves through Frame, which feeds the
 * bot's touches and then runs one step, either the runtime's own or one given in the options.
 * Handlers report trouble by throwing CommandError, which Execute turns into an error line so that
 * later lines still run. The constructor prepares profile, random seed and configuration before it
 * starts the game, and needs a current runtime by then.
 */
#include "app/UiConsole.h"

#include "app/AppStart.h"
#include "app/CommandLine.h"
#include "app/MatchProbe.h"
#include "debug/DebugOptions.h"
#include "debug/DebugPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/prefs/ProfileStore.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/UserDataManager.h"
#include "game/tutorial/TutorialState.h"
#include "ui/BaseUIHandler.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace discturf {

namespace {
// A malformed command; caught by Execute and printed as one error line.
struct CommandError {
    std::string message;
};

// Seconds are turned into a number of frames with this length, so a step supplied in the options
// has to advance the game by the same amount for the waits to be right.
constexpr double FrameSeconds = 1.0 / 60.0;
// A full day is 5,184,000 frames, which fits a long even where that has 32 bits.
constexpr double LongestWait = 86400; // game seconds in one command

// The states `until` can name. One left out here would be answered as unknown.
const GameStates AllStates[] = {GameStates::LoadingLevel, GameStates::MainMenu, GameStates::Gameplay,
                                GameStates::GameOver, GameStates::LevelCompleted};

// Splits at white space and knows no quotes, so a path or file name with a space in it becomes two
// words and fails the handler's word count. A carriage return at the end of a line is dropped as
// white space.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The counts include the command word itself: `wait 5` has size 2.
void Expect(const std::vector<std::string>& a, std::size_t least, std::size_t most, const char* form) {
    if (a.size() < least || a.size() > most) throw CommandError{std::string("usage: ") + form};
}

double Seconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must use up the whole word, so `5s` is refused. from_chars also reads `inf` and
    // `nan`, which the last test turns away; it ignores the locale, so the decimal sign is a point
    // everywhere.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        throw CommandError{"'" + text + "' is not a number of seconds"};
    if (value < 0 || value > LongestWait)
        throw CommandError{fmt::format("'{}' is out of range (0 to {} seconds)", text, LongestWait)};
    return value;
}

// Rounds to the nearest frame, so that a quotient a hair below a whole number does not lose a
// frame: 0.1 s gives 6 frames, 0.01 s gives 1 and 0.005 s gives none.
long FramesIn(double seconds) {
    return std::lround(seconds / FrameSeconds);
}

GameStates StateNamed(const std::string& name) {
    // Compares with the names GameStateName gives, which the state line prints too, so a printed
    // state can be typed back. Upper and lower case matter.
    for (GameStates s : AllStates)
        if (name == GameStateName(s)) return s;
    throw CommandError{"unknown state '" + name +
                       "' (MainMenu, Gameplay, GameOver, LevelCompleted or LoadingLevel)"};
}

/// The names of the popups shown: the active children of the popups canvas.
std::string PopupList() {
    // The dash for an empty list, or for a missing manager, keeps the last field of the state line
    // from being blank.
    std::string names;
    if (auto* manager = VeskGames::PopupManager::Instance())
        for (engine::Transform* child : manager->transform().children())
            if (child->gameObject().activeSelf())
                names += (names.empty() ? "" : ",") + child->gameObject().name();
    return names.empty() ? "-" : names;
}

std::string ScreenName() {
    UIManager* manager = UIManager::Instance();
    VeskGames::BaseUIHandler* screen = manager ? manager->currentUi.get() : nullptr;
    return screen ? screen->gameObject().name() : "-";
}
} // namespace

std::string UiConsole::Usage() {
    return "usage: discturf-sim ui [--seed N] [--mode regular|direct] [--profile FILE] [--config-url URL]\n"
           "Plays the game headless and reads screen commands from standard input, one per line:\n"
           "  wait S | until STATE [S] | tap PATH | text PATH | bot on|off | state | dump\n"
           "  debug open | debug set NAME VALUE | debug get NAME\n"
           "STATE is MainMenu, Gameplay, GameOver, LevelCompleted or LoadingLevel; PATH names a widget\n"
           "from its screen down, such as MainMenu/PlayButton. Blank lines and lines starting with '#'\n"
           "are skipped. NAME is a debug option: Difficulty (read only), Currency, Level, Sensitivity,\n"
           "WinThreshold or GameState. The exit status is 1 when any line was an error.\n"
           "  --seed N          seed of the game's random numbers (default 1)\n"
           "  --mode M          regular or direct (default regular)\n"
           "  --profile FILE    play on this profile file (default: a fresh profile in memory)\n"
           "  --config-url URL  fetch the remote configuration from URL (default: $DISCTURF_CONFIG_URL,\n"
           "                    else none)\n";
}

int UiConsole::Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    UiConsoleOptions options;
    CommandLine cli;
    cli.Whole("--seed", options.seed, 0, std::numeric_limits<std::uint64_t>::max());
    cli.Choice("--mode", {"regular", "direct"},
               [&options](const std::string& mode) { options.directMode = mode == "direct"; });
    cli.Text("--profile", options.profilePath, "a file path");
    cli.Text("--config-url", options.configUrl, "a URL");
    switch (cli.Parse(args)) {
    case CommandLine::Outcome::Bad:
        err << "discturf-sim ui: " << cli.Error() << "\n" << Usage();
        return 2;
    case CommandLine::Outcome::Help:
    case CommandLine::Outcome::Version:
        out << Usage();
        return 0;
    case CommandLine::Outcome::Run:
        break;
    }
    // Declared before the console, so the runtime is there when the constructor uses it and is
    // destroyed after the console.
    engine::RuntimeScope runtime;
    // Progress notes would drown the answers' errors; warnings and errors still show.
    engine::Log::SetMinimumType(engine::LogType::Warning);
    UiConsole console(options, out);
    return console.Run(in);
}

// The driver's callback holds this pointer, so the console must stay where it was built. Frames
// the driver runs go through Frame and so include the bot's touches.
UiConsole::UiConsole(const UiConsoleOptions& o, std::ostream& output)
    : out(output), options(o), driver([this] { Frame(); }) {
    AppStartOptions start;
    start.configUrl = options.configUrl;
    // Without a path the runtime keeps the preferences it already has.
    if (!options.profilePath.empty()) {
        engine::PreferenceOpenReport report;
        engine::Runtime::Current().SetPrefs(engine::ProfileStore::Open(options.profilePath, &report));
        // The analytics file goes beside a profile the game saves to, as in the window.
        if (report.persistent) start.profilePath = options.profilePath;
    }
    // Seeded before the start, so random numbers drawn while the game starts follow from the seed
    // too.
    engine::Random::InitState(options.seed);
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults(
        {{"gameplayType", options.directMode ? "1" : "0"}});
    UpgradeManager::Initialize();
    VeskGames::UserDataManager::SetTutorialState(static_cast<int>(TutorialState::Finished));
    // Tests the address ConfigUrl settles on rather than the option itself, because an empty
    // option can still lead to one through the environment. The flag stays set for the console's
    // life; Frame pairs it with the loading state.
    fetching = !AppStart::ConfigUrl(options.configUrl).empty();
    AppStart::Start(start);
}

int UiConsole::Run(std::istream& in) {
    bool failed = false;
    for (std::string line; std::getline(in, line);) {
        // Execute stands on the left so that it runs for every line. With the operands swapped,
        // the first error would short-circuit the rest and no later command would be carried out.
        failed = !Execute(line) || failed;
        // Lets a program at the other end of a pipe read the answer before it sends its next
        // command.
        out.flush();
    }
    return failed ? 1 : 0;
}

bool UiConsole::Execute(const std::string& line) {
    const Args a = Words(line);
    // The empty test must come first, since the second one reads the first word. That word has its
    // leading blanks removed, so an indented '#' line is skipped as well.
    if (a.empty() || a[0][0] == '#') return true;
    try {
        // An error does not undo what the handler did before it threw: an `until` that runs out of
        // time has still played its frames. Exceptions of other types pass on to the caller.
        Dispatch(a);
        return true;
    } catch (const CommandError& e) {
        out << "error: " << e.message << "\n";
        return false;
    }
}

void UiConsole::Dispatch(const Args& a) {
    const std::string& c = a[0];
    if (c == "wait") return Wait(a);
    if (c == "until") return Until(a);
    if (c == "tap") return Tap(a);
    if (c == "text") return Text(a);
    if (c == "bot") return Bot(a);
    if (c == "shot") return Shot(a);
    if (c == "debug") return Debug(a);
    if (c == "dump") {
        Expect(a, 1, 1, "dump");
        return Dump();
    }
    if (c == "state") {
        Expect(a, 1, 1, "state");
        out << StateLine() << "\n";
        return;
    }
    throw CommandError{"unknown command '" + c + "' (wait, until, tap, text, bot, state, dump, shot, debug)"};
}

// Headless frames can run much faster than a download, so a loading game could use up its frame
// budget before the configuration arrives. While a fetch is expected, each loading frame waits up
// to 1 ms for posted work; the default 600 s of `until` is 36,000 frames and so allows up to about
// 36 s of real waiting.
void UiConsole::Frame() {
    // A fetch of the remote configuration in flight needs real time to arrive.
    if (fetching && MatchProbe::State() == GameStates::LoadingLevel)
        engine::net::MainThreadQueue::Current().WaitForPosted(std::chrono::milliseconds(1));
    // The touches go in before the step so that this very frame can act on them. The last event
    // that was not an Up is remembered, which lets the finger be lifted if the bot is stopped in
    // the middle of a stroke.
    if (bot) {
        bot->Next(frame, botEvents);
        for (const FingerEvent& e : botEvents) {
            FeedToInput(e);
            if (e.kind == FingerEvent::Kind::Up)
                botFinger.reset();
            else
                botFinger = e;
        }
    }
    if (options.step)
        options.step();
    else
        engine::Runtime::Current().Step();
    // Counts from the console's start and not from `bot on`, so a bot switched on later begins
    // with a higher frame number.
    ++frame;
}

void UiConsole::Shot(const Args& a) {
    Expect(a, 2, 2, "shot FILE");
    if (!options.screenshot)
        throw CommandError{"no window to take a picture of (the headless game draws nothing)"};
    std::string error;
    if (!options.screenshot(a[1], error)) throw CommandError{"cannot save the picture: " + error};
    out << "shot " << a[1] << "\n";
}

void UiConsole::Wait(const Args& a) {
    Expect(a, 2, 2, "wait SECONDS");
    // `wait 2` runs 120 frames; `wait 0` runs none and still answers ok.
    const long frames = FramesIn(Seconds(a[1]));
    for (long i = 0; i < frames; ++i)
        Frame();
    out << "ok\n";
}

// The state alone is not enough, because its screen may still be on the way in. The screen
// belonging to the state must be the current one and have finished appearing, so a tap sent after
// `until` finds it in place. With no manager or no screen for the state, the state decides.
bool UiConsole::Reached(GameStates state) {
    if (MatchProbe::State() != state) return false;
    UIManager* manager = UIManager::Instance();
    VeskGames::BaseUIHandler* screen = manager ? manager->ScreenOf(state) : nullptr;
    if (!screen) return true;
    return manager->currentUi.get() == screen && screen->HasAppeared();
}

void UiConsole::Until(const Args& a) {
    Expect(a, 2, 3, "until STATE [SECONDS]");
    const GameStates state = StateNamed(a[1]);
    const double seconds = a.size() == 3 ? Seconds(a[2]) : DefaultUntilSeconds;
    const long frames = FramesIn(seconds);
    // The test comes before each frame, so a state already reached costs no frames and `until
    // STATE 0` is a plain check.
    for (long i = 0; i < frames && !Reached(state); ++i)
        Frame();
    // Asked again because the loop may end on its count: with 1 s, a state reached by the 60th
    // frame leaves the loop at i = 60 and still counts as reached.
    if (!Reached(state))
        throw CommandError{
            fmt::format("not in {} with its screen shown after {} s ({})", a[1], seconds, StateLine())};
    out << "state " << a[1] << "\n";
}

void UiConsole::Tap(const Args& a) {
    Expect(a, 2, 2, "tap PATH");
    if (std::optional<std::string> error = driver.Tap(a[1])) throw CommandError{*error};
    out << "tapped " << a[1] << "\n";
}

void UiConsole::Text(const Args& a) {
    Expect(a, 2, 2, "text PATH");
    std::string error;
    std::optional<std::string> text = UiDriver::Text(a[1], error);
    if (!text) throw CommandError{error};
    out << "text " << a[1] << " " << UiDriver::Quoted(*text) << "\n";
}

void UiConsole::Bot(const Args& a) {
    Expect(a, 2, 2, "bot on|off");
    if (a[1] == "on") {
        // A second `bot on` keeps the bot that is playing. After `bot off` a new one is made from
        // the same seed.
        if (!bot) bot = std::make_unique<MatchBot>(options.seed);
    } else if (a[1] == "off") {
        // Must happen while the last touch is still known; otherwise the game would go on seeing a
        // finger held down that no later event lifts.
        LiftBotFinger();
        bot.reset();
    } else {
        throw CommandError{"usage: bot on|off"};
    }
    out << "bot " << a[1] << "\n";
}

void UiConsole::Debug(const Args& a) {
    if (a.size() >= 2 && a[1] == "open") {
        Expect(a, 2, 2, "debug open");
        DebugPanel* panel = FindDebugPanel();
        if (!panel) throw CommandError{"no debug panel in the scene"};
        panel->Open();
        out << "debug open\n";
        return;
    }
    // This local name hides the console's own options for the rest of the method.
    DebugOptions& options = DebugOptions::Current();
    if (a.size() >= 2 && a[1] == "set") {
        Expect(a, 4, 4, "debug set NAME VALUE");
        if (std::optional<std::string> error = options.SetFromText(a[2], a[3])) throw CommandError{*error};
    } else if (a.size() >= 2 && a[1] == "get") {
        Expect(a, 3, 3, "debug get NAME");
    } else {
        throw CommandError{"usage: debug open | debug set NAME VALUE | debug get NAME"};
    }
    // Both `set` and `get` end here, so the answer to `set` is the value read back from the option
    // and not the text that was typed.
    const std::optional<std::string> value = options.ValueText(a[2]);
    if (!value) throw CommandError{"unknown option '" + a[2] + "'"};
    out << "debug " << a[2] << " " << *value << "\n";
}

// Gives null when there is no UI manager, no child called Debug under it, or no panel on that
// child; the caller turns all three into one error.
DebugPanel* UiConsole::FindDebugPanel() {
    UIManager* manager = UIManager::Instance();
    if (!manager) return nullptr;
    engine::Transform* root = manager->transform().Find("Debug");
    return root ? root->gameObject().GetComponent<DebugPanel>() : nullptr;
}

// Reuses the last known event with its kind changed to Up, so the finger lifts where it last was.
// With no finger down it does nothing, which makes a repeated `bot off` harmless.
void UiConsole::LiftBotFinger() {
    if (!botFinger) return;
    FingerEvent up = *botFinger;
    up.kind = FingerEvent::Kind::Up;
    FeedToInput(up);
    botFinger.reset();
}

void UiConsole::Dump() {
    // The list is taken once, so the count printed first agrees with the number of lines after it.
    const std::vector<UiDriver::Widget> widgets = UiDriver::Dump();
    out << "dump " << widgets.size() << "\n";
    for (const UiDriver::Widget& w : widgets)
        out << UiDriver::Line(w) << "\n";
}

// The stored level counts from 0, so level 0 is printed as 1. A timed-out `until` puts this same
// line into its error to show where the game got stuck.
std::string UiConsole::StateLine() {
    return fmt::format("state {} level {} currency {} screen {} popups {}",
                       GameStateName(MatchProbe::State()), VeskGames::UserDataManager::CurrentLevel() + 1,
                       VeskGames::UserDataManager::Currency(), ScreenName(), PopupList());
}

} // namespace discturf
