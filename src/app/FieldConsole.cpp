/*
 * Drives a game field from lines of text and prints what it answers. Main reads the options and
 * opens an engine runtime, then Run passes each input line to Execute, which splits it into words
 * for Dispatch to route to a command method. Bad input throws CommandError, which Execute prints
 * as one error line, so the next line still runs. The field, the two teams and a single disc keep
 * their state from one command to the next, and every command but init needs an init before it.
 */
#include "app/FieldConsole.h"

#include "app/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/field/GameField.h"
#include "game/field/SplatHandler.h"
#include "game/flow/RemoteConfigManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <type_traits>

namespace discturf {

namespace {
// A malformed command; caught by Execute and printed as one error line.
struct CommandError {
    std::string message;
};

// Only the first colour of each set is given a value; the other four stay at their defaults.
const ColorDetails HumanColors{{0.20f, 0.50f, 1.00f, 1}, {}, {}, {}, {}};
const ColorDetails AIColors{{1.00f, 0.35f, 0.30f, 1}, {}, {}, {}, {}};

// Splits at whitespace, so no word is ever empty. Execute relies on that when it looks at the
// first character of the first word.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The number must fill the whole text: "1.5" read as an int stops at the dot and is refused. A
// value too large for T gets the same "not a number" message. For floats, "inf" and "nan" do parse
// and need the separate check.
template <class T> T ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw CommandError{"'" + text + "' is not a number"};
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) throw CommandError{"'" + text + "' is not a finite number"};
    return value;
}

float Float(const std::string& text) {
    return ParseNumber<float>(text);
}
// Cell coordinates of the line command; the bound keeps the walk short and its arithmetic exact.
int CellCoordinate(const std::string& text) {
    constexpr int limit = 100000;
    const int value = ParseNumber<int>(text);
    if (value < -limit || value > limit)
        throw CommandError{"'" + text + "' is out of range (cell coordinates from -100000 to 100000)"};
    return value;
}

// The count includes the command word itself, so "stand human 1 2" makes 4.
void Expect(const std::vector<std::string>& a, std::size_t count, const char* form) {
    if (a.size() != count) throw CommandError{std::string("usage: ") + form};
}

// Decimal text that never shows a negative zero.
std::string Fixed4(float v) {
    return fmt::format("{:.4f}", v + 0.0f);
}

// Arena sides in world units; the bound keeps the cell grid small enough to build at once.
constexpr int MostArenaSide = 1000;

// Reads both sides into local values first, so a bad height does not leave a new width in the
// options. A whole number too big for int still gets the range message, while "7.5" gets the one
// about the form. The caller must pass at least two sides.
std::string ReadArena(const std::vector<std::string>& sides, FieldConsoleOptions& options) {
    const char* names[2] = {"width", "height"};
    int values[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        const char* end = sides[i].data() + sides[i].size();
        auto [ptr, ec] = std::from_chars(sides[i].data(), end, values[i]);
        if (ptr != end || sides[i].empty() || (ec != std::errc() && ec != std::errc::result_out_of_range))
            return fmt::format("expected a width and a height, each a whole number from 1 to {}, not '{}'",
                               MostArenaSide, sides[i]);
        if (ec != std::errc() || values[i] < 1 || values[i] > MostArenaSide)
            return fmt::format("{} {} is out of range (1 to {})", names[i], sides[i], MostArenaSide);
    }
    options.arenaWidth = values[0];
    options.arenaHeight = values[1];
    return {};
}
} // namespace

std::string FieldConsole::Usage() {
    return "usage: discturf-sim field [--mode regular|direct] [--arena W H]\n"
           "Reads field commands from standard input, one per line, and prints the answers:\n"
           "  init | stand human|ai X Z | release human|ai DX DZ | disc X Z [wall HX HZ]\n"
           "  catch human|ai | line X1 Y1 X2 Y2 [all] | path human|ai SX SZ GX GZ\n"
           "  closest human|ai X Z | random human|ai | grid\n"
           "Blank lines and lines starting with '#' are skipped.\n"
           "  --mode   gameplay mode (default regular)\n"
           "  --arena  arena size in world units (default 7 12)\n";
}

int FieldConsole::Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    FieldConsoleOptions options;
    CommandLine cli;
    cli.Choice("--mode", {"regular", "direct"},
               [&options](const std::string& mode) { options.directMode = mode == "direct"; });
    cli.Values("--arena", 2, fmt::format("a width and a height, each from 1 to {}", MostArenaSide),
               [&options](const std::vector<std::string>& sides) { return ReadArena(sides, options); });
    switch (cli.Parse(args)) {
    case CommandLine::Outcome::Bad:
        err << "discturf-sim field: " << cli.Error() << "\n" << Usage();
        // Exit code 2 stands for bad flags only. A failed field command prints an error line and
        // the program still ends with 0.
        return 2;
    case CommandLine::Outcome::Help:
    case CommandLine::Outcome::Version:
        out << Usage();
        return 0;
    case CommandLine::Outcome::Run:
        break;
    }
    // Must be declared before the console: locals are destroyed in reverse order, so the console
    // can destroy its game object while the runtime still exists.
    engine::RuntimeScope runtime;
    FieldConsole console(options, out);
    console.Run(in);
    return 0;
}

// Sets the gameplay mode and builds the field object, but leaves the grid to the init command.
FieldConsole::FieldConsole(const FieldConsoleOptions& options, std::ostream& output)
    : out(output), human(HumanColors, Team::HumanId),
      ai(AIColors, Team::AIId), humanPlayer{0, &human, 1, 1}, aiPlayer{1, &ai, 1, 1} {
    // The default has to be in place before IsDirectMode is asked below. If the answer differs
    // from the option, the console reports it and carries on in the other mode.
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults(
        {{"gameplayType", options.directMode ? "1" : "0"}});
    if (RemoteConfigManager::IsDirectMode() != options.directMode)
        out << "error: the gameplay mode was already fixed in this runtime\n";

    auto* go = engine::GameObject::Create("GameField");
    auto* splats = go->AddComponent<SplatHandler>();
    field = go->AddComponent<GameField>();
    // The field and the splat handler point at each other, so both components must exist before
    // either link is set.
    splats->gameField = field;
    field->splatHandler = splats;
    field->ArenaWidth = options.arenaWidth;
    field->ArenaHeight = options.arenaHeight;
    // The arena is centred on x and starts at z = 0: a size of 7 by 12 spans x from -3.5 to 3.5
    // and z from 0 to 12. Dividing as float keeps the half of an odd width.
    const float halfWidth = static_cast<float>(options.arenaWidth) / 2.0f;
    field->bottomLeft = {-halfWidth, 0, 0};
    field->topRight = {halfWidth, 0, static_cast<float>(options.arenaHeight)};
    field->HumanTeam = &human;
    field->AITeam = &ai;
    areaSubscription = field->OnAreaChange.Subscribe(
        [this](float share) { out << "area-change " << fmt::format("{}", share) << "\n"; });
}

FieldConsole::~FieldConsole() {
    // The callback writes through this console, so it is dropped before the field is destroyed and
    // cannot fire during the teardown.
    areaSubscription.Reset();
    if (field) engine::Object::DestroyImmediate(&field->gameObject());
}

void FieldConsole::Run(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        Execute(line);
        // Flushing after each line lets a program at the other end of a pipe read the answer
        // before it sends its next command.
        out.flush();
    }
}

void FieldConsole::Execute(const std::string& line) {
    const Args a = Words(line);
    if (a.empty() || a[0][0] == '#') return;
    try {
        Dispatch(a);
    } catch (const CommandError& e) {
        out << "error: " << e.message << "\n";
    }
}

void FieldConsole::Dispatch(const Args& a) {
    const std::string& command = a[0];
    if (command == "init") {
        Expect(a, 1, "init");
        field->InitField();
        // Set only after InitField has returned. A later init is allowed and runs InitField again.
        initialised = true;
        return;
    }
    // Checking the name first means a misspelt command is reported as unknown even before init.
    // Keep this list in step with the branches below: a name added only here would fall through to
    // the grid branch.
    static const char* const known[] = {"stand", "release", "disc",   "catch", "line",
                                        "path",  "closest", "random", "grid"};
    if (std::find(std::begin(known), std::end(known), command) == std::end(known))
        throw CommandError{"unknown command '" + command + "'"};
    if (!initialised) throw CommandError{"the field is not initialised (run init first)"};
    if (command == "stand")
        Stand(a);
    else if (command == "release")
        Release(a);
    else if (command == "disc")
        Disc(a);
    else if (command == "catch")
        Catch(a);
    else if (command == "line")
        Line(a);
    else if (command == "path")
        Path(a);
    else if (command == "closest")
        Closest(a);
    else if (command == "random")
        Random(a);
    else {
        Expect(a, 1, "grid");
        Grid();
    }
}

int FieldConsole::TeamId(const std::string& word) const {
    if (word == "human") return human.Id;
    if (word == "ai") return ai.Id;
    throw CommandError{"unknown side '" + word + "' (human or ai)"};
}

void FieldConsole::PrintPoint(float x, float y, float z) {
    out << Fixed4(x) << ',' << Fixed4(y) << ',' << Fixed4(z);
}

void FieldConsole::Stand(const Args& a) {
    Expect(a, 4, "stand human|ai X Z");
    const int team = TeamId(a[1]);
    // The words are checked before the field is touched, so a bad number leaves both players where
    // they were.
    const engine::Vector3 position{Float(a[2]), 0, Float(a[3])};
    if (team == human.Id)
        field->UpdatePlayerPos(position);
    else
        field->UpdateEnemyPos(position);
}

// Moves the disc to the release point, resets the field's state, and names the team's player as
// the drawing one before reporting the throw. The order matters: OnDiscThrown comes last so that
// disc and player are already set when it runs.
void FieldConsole::Release(const Args& a) {
    Expect(a, 4, "release human|ai DX DZ");
    const int team = TeamId(a[1]);
    disc.Position = {Float(a[2]), 0, Float(a[3])};
    field->UpdateDiscPos(disc);
    field->ResetState();
    field->CurrentDrawingPlayer = &PlayerOf(team);
    field->OnDiscThrown(team);
}

void FieldConsole::Disc(const Args& a) {
    if (a.size() != 3 && !(a.size() == 6 && a[3] == "wall"))
        throw CommandError{"usage: disc X Z [wall HX HZ]"};
    const engine::Vector3 position{Float(a[1]), 0, Float(a[2])};
    // The border point is read in full before it is assigned, so a bad number changes nothing. A
    // disc line without "wall" leaves DidHitBorder and the hit point as they were.
    if (a.size() == 6) {
        disc.BorderHitPoint = {Float(a[4]), 0, Float(a[5])};
        disc.DidHitBorder = true;
    }
    disc.Position = position;
    field->UpdateDiscPos(disc);
}

// Takes no position of its own: the catch happens with the disc as the last release or disc
// command left it.
void FieldConsole::Catch(const Args& a) {
    Expect(a, 2, "catch human|ai");
    field->OnDiscCaught(TeamId(a[1]), disc);
}

void FieldConsole::Line(const Args& a) {
    if (a.size() != 5 && !(a.size() == 6 && a[5] == "all"))
        throw CommandError{"usage: line X1 Y1 X2 Y2 [all]"};
    // These are whole cell coordinates, not world units. The sixth word, if there, switches on the
    // last argument of HandleLine.
    const auto cells = field->HandleLine({CellCoordinate(a[1]), CellCoordinate(a[2])},
                                         {CellCoordinate(a[3]), CellCoordinate(a[4])}, a.size() == 6);
    for (std::size_t i = 0; i < cells.size(); ++i)
        out << (i ? " " : "") << cells[i].x << ',' << cells[i].y;
    out << "\n";
}

void FieldConsole::Path(const Args& a) {
    Expect(a, 6, "path human|ai SX SZ GX GZ");
    const int team = TeamId(a[1]);
    const auto points = field->FindPath({Float(a[2]), 0, Float(a[3])}, {Float(a[4]), 0, Float(a[5])}, team);
    // Points are separated by single spaces on one line; a path without points prints an empty
    // line, so each valid path command still gets an answer.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) out << ' ';
        PrintPoint(points[i].x, points[i].y, points[i].z);
    }
    out << "\n";
}

void FieldConsole::Closest(const Args& a) {
    Expect(a, 4, "closest human|ai X Z");
    const engine::Vector3 p = field->GetClosestPoint(TeamId(a[1]), {Float(a[2]), 0, Float(a[3])});
    PrintPoint(p.x, p.y, p.z);
    out << "\n";
}

void FieldConsole::Random(const Args& a) {
    Expect(a, 2, "random human|ai");
    const engine::Vector3 p = field->GetRandomPositionFromMyPlace(TeamId(a[1]));
    PrintPoint(p.x, p.y, p.z);
    out << "\n";
}

void FieldConsole::Grid() {
    const int w = field->GridWidth(), h = field->GridHeight();
    // One string is reused for all rows, since each pass overwrites every character in it.
    std::string row(static_cast<std::size_t>(w), '0');
    // Rows go from the highest y down to 0, so the printed picture has y growing upwards. A cell
    // shows 0 when its occupation is 0 and 1 for any other value.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x)
            row[static_cast<std::size_t>(x)] = field->GetCell({x, y})->Occupation == 0 ? '0' : '1';
        out << row << "\n";
    }
    out << "area " << field->PlayerArea() << ' ' << field->EnemyArea() << "\n";
    // Formatting with fmt gives the shortest text that reads back as the same float, where the
    // stream's default would round to six digits. The area-change lines use the same form, so the
    // two can be compared as text.
    out << "share " << fmt::format("{}", field->playerAreaRate()) << "\n";
}

} // namespace discturf
