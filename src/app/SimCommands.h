// The simulator's match commands: `match` plays one match and prints it as JSON, `batch` plays
// matches with consecutive seeds and prints a summary, `replay` checks a recorded match frame by
// frame. Each takes its arguments without the program and command names and returns the exit
// code: 0 done, 1 a match failed (an invariant broke, a replay differed, a file could not be
// written), 2 bad flags or an unreadable recording.
#pragma once

#include "app/MatchRunner.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace discturf {

class SimCommands {
public:
    using Args = std::vector<std::string>;

    static int Match(const Args& args, std::ostream& out, std::ostream& err);
    static int Batch(const Args& args, std::ostream& out, std::ostream& err);
    static int Replay(const Args& args, std::ostream& out, std::ostream& err);

    /// One match as one line of JSON (timing figures only when asked for).
    static std::string MatchJson(const MatchOptions& options, const MatchResult& result);
};

} // namespace discturf
