// Plays one match headless in a runtime of its own: a fresh in-memory profile (the tutorial
// finished unless the options ask for the tutorial match), the game's random numbers seeded from
// the options, the gameplay mode set through remote configuration, the game scene built by
// GameSceneBuilder. It runs frames of 1/60 s until the start-up sequence reaches the main menu,
// presses Play, and then runs frames until the level ends or the time is up. Before every frame
// the input source's finger events go to the engine's input feed; after every frame the match
// invariants are checked and, when asked, the frame's state hash is handed to a callback.
#pragma once

#include "app/ArenaData.h"
#include "app/MatchInput.h"
#include "app/MatchOptions.h"
#include "app/MatchRecorder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace discturf {

enum class MatchOutcome { Won, Lost, Timeout, Failed };

struct MatchResult {
    bool directMode = false;
    MatchOutcome outcome = MatchOutcome::Timeout;
    /// Frames from the Play press to the end, and their game seconds.
    long frames = 0;
    double seconds = 0;
    int humanCaptures = 0;
    int aiCaptures = 0;
    /// The human team's share of the floor at the end.
    float share = 0;
    std::uint64_t gridHash = 0;
    /// Why the match failed (an invariant, a replay mismatch, a scene that did not start).
    std::string failure;
    /// Wall-clock cost of the frames, when timing was asked for.
    double medianFrameMicros = 0;
    double slowestFrameMicros = 0;

    static const char* OutcomeName(MatchOutcome outcome);
};

class MatchRunner {
public:
    /// Looks at each frame's state hash (frames counted from 0, start-up included); a message
    /// stops the match as failed.
    using FrameCheck = std::function<std::optional<std::string>(long frame, std::uint64_t hash)>;

    MatchRunner(MatchOptions options, std::unique_ptr<MatchInput> input);

    /// Records every frame's events and state hash into recording.
    void RecordInto(MatchRecording* recording) { this->recording = recording; }
    void CheckFrames(FrameCheck check) { frameCheck = std::move(check); }
    /// Plays on this arena instead of the one of the asset file.
    void UseArena(const ArenaData& data) { arena = data; }

    /// Plays the whole match; call once.
    MatchResult Run();

    /// Frames a match may run after the Play press before it times out.
    static long MaxFrames(const MatchOptions& options);
    /// The input source for the options: the bot or nobody.
    static std::unique_ptr<MatchInput> InputFor(const MatchOptions& options);
    /// Seeds the game's random numbers, sets the gameplay mode's default and prepares the
    /// current runtime's profile for the options, as every match starts.
    static void SetUpProfile(const MatchOptions& options);

private:
    class Session;

    MatchOptions options;
    std::unique_ptr<MatchInput> input;
    MatchRecording* recording = nullptr;
    FrameCheck frameCheck;
    std::optional<ArenaData> arena;
};

} // namespace discturf
