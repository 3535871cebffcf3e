// discturf-sim: the headless tools, one subcommand each.
#include "app/CommandLine.h"
#include "app/FieldConsole.h"
#include "app/SimCommands.h"
#include "app/UiConsole.h"
#include "engine/AssetFolder.h"
#include "platform/http/HttplibClient.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace discturf {
namespace {
using Args = std::vector<std::string>;

// One row of the dispatch table: main compares `name` with the first argument, and the value `run`
// returns becomes the exit code of the program. The views don't own their text, so a row should be
// built from string literals, which live as long as the program.
struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(const Args& args);
};

// The wrappers bind the standard streams, which gives every command the one signature the table
// needs; only this one and RunUi pass on standard input.
int RunField(const Args& args) {
    return FieldConsole::Main(args, std::cin, std::cout, std::cerr);
}

int RunMatch(const Args& args) {
    return SimCommands::Match(args, std::cout, std::cerr);
}

int RunBatch(const Args& args) {
    return SimCommands::Batch(args, std::cout, std::cerr);
}

int RunReplay(const Args& args) {
    return SimCommands::Replay(args, std::cout, std::cerr);
}

int RunUi(const Args& args) {
    return UiConsole::Main(args, std::cin, std::cout, std::cerr);
}

// Add new subcommands here.
constexpr Subcommand Subcommands[] = {
    {"field", "field console: apply field operations read from standard input, print the answers", RunField},
    {"match", "play one match from the main menu's Play press to its end, print it as JSON", RunMatch},
    {"batch", "play matches with consecutive seeds, print a JSON summary", RunBatch},
    {"replay", "replay a recorded match and check every frame against the recording", RunReplay},
    {"ui", "play the game headless and drive its screens by widget paths read from standard input", RunUi},
};

// The caller picks the stream: standard output when help was asked for, standard error after a bad
// command line.
void PrintUsage(std::ostream& out) {
    out << "usage: discturf-sim <command> [options]\ncommands:\n";
    for (const Subcommand& s : Subcommands)
        out << "  " << s.name << "  " << s.summary << "\n";
    out << "Run 'discturf-sim <command> --help' for the options of a command, 'discturf-sim --version'\n"
           "for the version.\n";
}
} // namespace
} // namespace discturf

int main(int argc, char** argv) {
    // Matches play on profiles in memory; --config-url needs the HTTP backend, `ui --profile` the
    // profile files.
    discturf::platform::HttplibClient::UseForRequests();
    discturf::platform::SqlitePreferenceStore::UseForProfiles();
    const discturf::Args args(argv + 1, argv + argc);
    // This test has to come first, because the checks below read args[0].
    if (args.empty()) {
        std::cerr << "discturf-sim: no command given\n";
        discturf::PrintUsage(std::cerr);
        return 2;
    }
    // Only the first argument is looked at, so `match --help` passes by here and reaches RunMatch
    // as {"--help"}.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        discturf::PrintUsage(std::cout);
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "discturf-sim " << discturf::CommandLine::Version() << "\n";
        return 0;
    }
    // Help and version are answered above, so they work without the assets. An unknown command is
    // noticed only later, so with the assets missing it ends here with 1, not 2.
    if (engine::AssetFolder::Missing()) {
        std::cerr << "discturf-sim: " << engine::AssetFolder::MissingMessage() << "\n";
        return 1;
    }
    // The command's own name is dropped: `replay a b` calls RunReplay with {"a", "b"}.
    for (const discturf::Subcommand& s : discturf::Subcommands)
        if (args[0] == s.name) return s.run(discturf::Args(args.begin() + 1, args.end()));
    std::cerr << "discturf-sim: unknown command '" << args[0] << "'\n";
    discturf::PrintUsage(std::cerr);
    return 2;
}
