// The field console: drives the game's GameField from text commands, one per line, and prints
// the answers, for testing and debugging the field without a match around it. Two teams (human
// Id 0, AI Id 1), the field's default radii, floor corners at (-W/2, 0, 0) and (W/2, 0, H), no
// rendering. World coordinates are x and z on the floor; numbers are decimal text.
//
//   init                              InitField()
//   stand human|ai X Z                the character of that side stands at (X, Z)
//   release human|ai DX DZ            that side throws with the disc at (DX, DZ)
//   disc X Z [wall HX HZ]             the disc is at (X, Z) [and hit a wall at (HX, HZ)]
//   catch human|ai                    that side catches the disc
//   line X1 Y1 X2 Y2 [all]            cells of HandleLine as "x,y" pairs (coordinates -100000..100000)
//   path human|ai SX SZ GX GZ         FindPath as "x,y,z" points
//   closest human|ai X Z              GetClosestPoint as one "x,y,z" point
//   random human|ai                   GetRandomPositionFromMyPlace as one "x,y,z" point
//   grid                              ownership rows (top row first), "area P E", "share S"
//
// Every published area share prints "area-change S". Blank lines and lines starting with '#' are
// skipped; anything else prints one "error: ..." line and the console goes on.
#pragma once

#include "engine/Event.h"
#include "game/characters/PlayerData.h"
#include "game/field/FieldDisc.h"
#include "game/stadium/Team.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class GameField;

namespace discturf {

struct FieldConsoleOptions {
    bool directMode = false;
    int arenaWidth = 7; // world units
    int arenaHeight = 12;
};

class FieldConsole {
public:
    /// The `field` subcommand: parses its flags (args exclude the program and subcommand names),
    /// runs the commands of `in` in a fresh runtime and returns the exit code (2 for bad flags).
    static int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);
    static std::string Usage();

    /// Builds the field in the current runtime; the mode must not have been fixed otherwise yet.
    FieldConsole(const FieldConsoleOptions& options, std::ostream& out);
    ~FieldConsole();
    FieldConsole(const FieldConsole&) = delete;
    FieldConsole& operator=(const FieldConsole&) = delete;

    /// Runs one command line.
    void Execute(const std::string& line);
    /// Runs every line of in.
    void Run(std::istream& in);

    GameField& Field() { return *field; }

private:
    using Args = std::vector<std::string>;
    void Dispatch(const Args& a);
    void Stand(const Args& a);
    void Release(const Args& a);
    void Disc(const Args& a);
    void Catch(const Args& a);
    void Line(const Args& a);
    void Path(const Args& a);
    void Closest(const Args& a);
    void Random(const Args& a);
    void Grid();

    int TeamId(const std::string& word) const;
    PlayerData& PlayerOf(int teamId) { return teamId == 0 ? humanPlayer : aiPlayer; }
    void PrintPoint(float x, float y, float z);

    std::ostream& out;
    Team human;
    Team ai;
    PlayerData humanPlayer;
    PlayerData aiPlayer;
    FieldDiscPoint disc;
    GameField* field = nullptr;
    bool initialised = false;
    engine::Subscription areaSubscription;
};

} // namespace discturf
