// One game as the window plays it, without the window: the profile, the start through AppStart,
// where the human side's touches come from (the player, the autoplay demo, a replay), and
// recording and replay of the touches in the simulator's recording format. A player walks the
// screens with the buttons; the autoplay demo taps them as a player would (DemoPlayer) while the
// match bot plays each match; a recording or a replay is one match with Play pressed at once.
//
//   PlaySession session(options);
//   if (!session.Start(error)) ...;
//   on start and on every size change: session.SetDeviceScreen(drawableSize, dpi);
//   each engine frame: session.BeforeFrame(); runtime.Frame(dt); session.AfterFrame();
//   device touches in between: session.OnDeviceTouch(event);
//   stop once session.Over(); at the end: session.Finish(error);
//
// Normal play keeps the profile in the program's profile backend (--profile or the default path);
// when that file cannot be used (another program's, in use, not a file) the game plays in memory
// and writes no analytics file. Autoplay, recording
// and replay play on a fresh profile in memory prepared as the simulator prepares its matches
// (level 1, the tutorial done, the seed of --seed or 1), so a recording made in the window
// replays in the simulator and the other way round, and the bot never plays on the saved profile.
// Recording and replay play every engine frame as one 1/60 s step on the simulator's screen
// (1080 x 1920 pixels at 326 dpi), whatever the window's size: a device touch is converted once
// to that screen's pixels (one factor for both axes, from the widths), and what the game is fed
// is what is recorded, so the match in the simulator is the very same. A replay ends as the
// simulator's does: at the level end or when the recorded time is up; it is judged against the
// recording as the simulator judges it (ReplayCheck).
#pragma once

#include "app/DemoPlayer.h"
#include "app/GameOptions.h"
#include "app/MatchBot.h"
#include "app/MatchRecorder.h"
#include "app/ReplayCheck.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace discturf {

class PlaySession {
public:
    static constexpr engine::Vector2 RecordingScreen{1080.0f, 1920.0f};
    static constexpr float RecordingDpi = 326.0f;

    explicit PlaySession(GameOptions options);
    PlaySession(const PlaySession&) = delete; // the replay's check holds on to its recording
    PlaySession& operator=(const PlaySession&) = delete;

    /// Sets the current runtime up (profile, random seed, mode, screen) and loads the first
    /// scene; false with the reason (an unreadable recording).
    bool Start(std::string& error);
    /// The device's drawable size in pixels and its dpi: the game's screen in normal play and
    /// autoplay; recording and replay keep the simulator's and convert device touches from it.
    void SetDeviceScreen(engine::Vector2 size, float dpi);
    /// Before each frame: the replay's or the bot's touches go to the input feed.
    void BeforeFrame();
    /// A touch of the mouse or the touch screen, in device pixels: fed (and recorded), unless the
    /// replay or the bot plays the human side, when it is ignored.
    void OnDeviceTouch(const FingerEvent& event);
    /// After each frame: the recording, the check of the replay, and Play pressed for a recorded
    /// or replayed match.
    void AfterFrame();
    /// The replay has ended: its match is over, or it left the recording.
    bool Over() const { return replayResult_.has_value() || divergence_.has_value(); }
    /// Saves the recording and judges the replay; false with the reason (the replay left the
    /// recorded match, or ended otherwise than the recording).
    bool Finish(std::string& error);

    /// Recording and replay need every frame to be exactly 1/60 s of game time.
    bool UsesFixedFrames() const { return recording_ || replay_; }
    /// While true the window shows that the game is loading: no game scene yet.
    static bool IsLoading();
    /// Frames run so far.
    long frames() const { return frame_; }
    /// Why the replay left the recorded match, if it did.
    const std::optional<std::string>& divergence() const { return divergence_; }
    /// Whether the replay has checked every recorded frame.
    bool replayDone() const { return replay_ && frame_ >= static_cast<long>(replay_->frames.size()); }

private:
    static void SkipUnbuiltTutorial();
    MatchOptions RecordingOptions() const;
    FingerEvent ToRecordingScreen(FingerEvent event) const;
    void Feed(const std::vector<FingerEvent>& events);
    void NoteMatchStart();
    void PlayDemo();
    void Record();
    void CheckReplay();
    void EndRecording(const char* result);
    bool JudgeReplay(std::string& error) const;

    GameOptions options_;
    std::optional<MatchRecording> replay_;
    std::optional<ReplayCheck> replayCheck_;
    std::optional<std::string> replayResult_; // how the replayed match ended
    std::optional<MatchRecording> recording_;
    bool recordingOpen_ = false;
    std::unique_ptr<MatchBot> bot_;
    std::unique_ptr<DemoPlayer> demo_;
    bool demoMatchPlaying_ = false;
    std::uint64_t demoMatches_ = 0;
    bool matchStarted_ = false;
    engine::Vector2 deviceScreen_ = RecordingScreen;
    std::vector<FingerEvent> pending_; // this frame's touches, in recording pixels
    long frame_ = 0;
    long playPressedAt_ = -1; // the match's first frame, the one after the start-up
    std::optional<std::string> divergence_;
};

} // namespace discturf
