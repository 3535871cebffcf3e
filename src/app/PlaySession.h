// One game as the window plays it, without the window: the profile, the start through AppStart,
// where the human side's touches come from, the Play press while the main menu has no screen,
// the next level after a level end, and recording and replay of the touches in the simulator's
// recording format.
//
//   PlaySession session(options);
//   if (!session.Start(error)) ...;
//   each frame: session.BeforeFrame(); runtime.Frame(dt); session.AfterFrame();
//   device touches in between: session.OnDeviceTouch(event);
//   at the end: session.Finish(error);
//
// Normal play keeps the profile in the program's profile backend (--profile or the default path);
// when that file cannot be used (another program's, in use, not a file) the game plays in memory
// and writes no analytics file. Autoplay, recording
// and replay play on a fresh profile in memory prepared as the simulator prepares its matches
// (level 1, the tutorial done, the seed of --seed or 1), so a recording made in the window
// replays in the simulator and the other way round, and the bot never plays on the saved profile. Recordings
// hold touches in pixels of the simulator's screen (1080 x 1920 at 326 dpi); the window scales them to its
// own screen and sets its dpi by the same factor, so a drag moves the character exactly as far. The replay is
// exact when that factor is a power of two (the default 540 x 960 window is half the size).
#pragma once

#include "app/GameOptions.h"
#include "app/MatchBot.h"
#include "app/MatchRecorder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlaySession {
public:
    static constexpr float RecordingScreenWidth = 1080.0f;
    static constexpr float RecordingDpi = 326.0f;
    /// Game seconds between a level end and the load of the next level.
    static constexpr double LevelEndPause = 3.0;

    explicit PlaySession(GameOptions options);

    /// Sets the current runtime up (profile, random seed, mode) and loads the first scene;
    /// false with the reason (an unreadable recording).
    bool Start(std::string& error);
    /// Before each frame: the replay's or the bot's touches go to the input feed.
    void BeforeFrame();
    /// A touch of the mouse or the touch screen, in screen pixels: fed (and recorded), unless the
    /// replay or the bot plays the human side, when it is ignored.
    void OnDeviceTouch(const FingerEvent& event);
    /// After each frame: Play in the main menu, the next level after a level end, the recording,
    /// the check of the replay.
    void AfterFrame();
    /// Saves the recording; false with the reason, also when the replay left the recorded match.
    bool Finish(std::string& error);

    /// Recording and replay need every frame to be exactly 1/60 s of game time.
    bool UsesFixedFrames() const { return recording_ || replay_; }
    /// Frames run so far.
    long frames() const { return frame_; }
    /// Why the replay left the recorded match, if it did.
    const std::optional<std::string>& divergence() const { return divergence_; }
    /// Whether the replay has checked every recorded frame.
    bool replayDone() const { return replay_ && frame_ >= static_cast<long>(replay_->frames.size()); }

private:
    static void SkipUnbuiltTutorial();
    MatchOptions RecordingOptions() const;
    float RecordingScale() const;
    void Feed(const std::vector<FingerEvent>& events);
    void PressPlayAndGoOn();
    void Record();
    void CheckReplay();
    void EndRecording(const char* result);

    GameOptions options_;
    std::optional<MatchRecording> replay_;
    std::optional<MatchRecording> recording_;
    bool recordingOpen_ = false;
    std::unique_ptr<MatchBot> bot_;
    std::vector<FingerEvent> pending_; // this frame's touches, in recording pixels
    long frame_ = 0;
    long playPressedAt_ = -1;
    std::optional<double> levelEndSince_; // game time of the current level end
    bool nextLevelAsked_ = false;
    std::optional<std::string> divergence_;
};
