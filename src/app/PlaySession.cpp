#include "app/PlaySession.h"

#include "app/AppStart.h"
#include "app/DemoPlayer.h"
#include "app/MatchProbe.h"
#include "app/MatchRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/prefs/ProfileStore.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace discturf {

namespace {
constexpr double FrameSeconds = 1.0 / 60.0;

bool IsLevelEnd(GameStates s) {
    return s == GameStates::GameOver || s == GameStates::LevelCompleted;
}

} // namespace

PlaySession::PlaySession(GameOptions options) : options_(std::move(options)) {}

MatchOptions PlaySession::RecordingOptions() const {
    MatchOptions o;
    o.seed = options_.seed.value_or(1);
    o.directMode = options_.mode == std::optional<std::string>("direct");
    o.human = options_.autoplay ? HumanDriver::Bot : HumanDriver::Idle;
    o.configUrl = options_.configUrl;
    return o;
}

// The guided first match has no steps yet, so a fresh profile would start a match in which the
// player cannot move; such a profile starts at the main menu instead, and says so.
void PlaySession::SkipUnbuiltTutorial() {
    if (TutorialManager::IsTutorialFinished()) return;
    engine::Log::Info("The tutorial is not part of this version yet: starting at the main menu.");
    TutorialManager::SetCurrentState(TutorialState::Finished);
}

bool PlaySession::Start(std::string& error) {
    AppStartOptions start;
    start.configUrl = options_.configUrl;
    if (!options_.replayPath.empty()) {
        replay_ = MatchRecorder::Load(options_.replayPath, error);
        if (!replay_) return false;
        replayCheck_.emplace(*replay_);
        MatchRunner::SetUpProfile(replay_->options);
    } else if (!options_.recordPath.empty() || options_.autoplay) {
        if (!options_.recordPath.empty()) {
            recording_.emplace();
            recording_->options = RecordingOptions();
            recordingOpen_ = true;
        }
        MatchRunner::SetUpProfile(RecordingOptions());
    } else {
        const std::string profile =
            options_.profilePath.empty() ? GameOptions::DefaultProfilePath() : options_.profilePath;
        engine::PreferenceOpenReport report;
        engine::Runtime::Current().SetPrefs(engine::ProfileStore::Open(profile, &report));
        // The analytics file goes beside a profile the game saves to, never beside one it refused.
        if (report.persistent) start.profilePath = profile;
        SkipUnbuiltTutorial();
        engine::Random::InitState(options_.seed ? *options_.seed : std::random_device{}());
        if (options_.mode)
            VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults(
                {{"gameplayType", *options_.mode == "direct" ? "1" : "0"}});
    }
    if (UsesFixedFrames()) {
        engine::Input::SetScreenSize(RecordingScreen);
        engine::Input::SetDpi(RecordingDpi);
    }
    // Autoplay is a demo that walks the screens too; a recorded autoplay is one match, as the
    // simulator plays it.
    if (options_.autoplay && !recording_)
        demo_ = std::make_unique<DemoPlayer>();
    else if (options_.autoplay)
        bot_ = std::make_unique<MatchBot>(options_.seed.value_or(1));
    AppStart::Start(start);
    return true;
}

void PlaySession::SetDeviceScreen(engine::Vector2 size, float dpi) {
    if (size.x > 0 && size.y > 0) deviceScreen_ = size;
    if (UsesFixedFrames()) return;
    engine::Input::SetScreenSize(size);
    engine::Input::SetDpi(dpi);
}

bool PlaySession::IsLoading() {
    return engine::SceneManager::GetSceneByName(AppStart::GameScene) == nullptr;
}

FingerEvent PlaySession::ToRecordingScreen(FingerEvent e) const {
    const float factor = RecordingScreen.x / deviceScreen_.x;
    e.x *= factor;
    e.y *= factor;
    return e;
}

void PlaySession::Feed(const std::vector<FingerEvent>& events) {
    for (const FingerEvent& e : events)
        FeedToInput(e);
}

void PlaySession::BeforeFrame() {
    if (replay_) {
        if (frame_ < static_cast<long>(replay_->frames.size()))
            Feed(replay_->frames[static_cast<std::size_t>(frame_)].events);
        return;
    }
    if (demo_) PlayDemo();
    if (bot_) {
        const std::vector<FingerEvent> events = bot_->Next(frame_);
        Feed(events);
        if (recordingOpen_) pending_.insert(pending_.end(), events.begin(), events.end());
    }
}

// Each match of the demo gets a fresh bot (its skill drawn anew); the last one's finger is lifted
// when its match ends, so it never rests on a button.
void PlaySession::PlayDemo() {
    const bool playing = MatchProbe::State() == GameStates::Gameplay;
    if (playing && !demoMatchPlaying_)
        bot_ = std::make_unique<MatchBot>(options_.seed.value_or(1) + demoMatches_++);
    if (!playing && demoMatchPlaying_) {
        FeedToInput({FingerEvent::Kind::Up, MatchBot::Finger, 0, 0});
        bot_.reset();
    }
    demoMatchPlaying_ = playing;
    std::vector<FingerEvent> taps;
    demo_->Next(taps);
    Feed(taps);
}

void PlaySession::OnDeviceTouch(const FingerEvent& event) {
    if (replay_ || bot_) return;
    if (!UsesFixedFrames()) {
        FeedToInput(event);
        return;
    }
    const FingerEvent onRecordingScreen = ToRecordingScreen(event);
    FeedToInput(onRecordingScreen);
    if (recordingOpen_) pending_.push_back(onRecordingScreen);
}

void PlaySession::AfterFrame() {
    if (Over()) return;
    if (recordingOpen_) Record();
    if (replay_) CheckReplay();
    ++frame_;
    if (!Over()) NoteMatchStart();
}

void PlaySession::Record() {
    recording_->frames.push_back({std::move(pending_), MatchProbe::FrameHash()});
    pending_.clear();
    const GameStates state = MatchProbe::State();
    if (IsLevelEnd(state)) EndRecording(state == GameStates::LevelCompleted ? "won" : "lost");
}

// The match ends as the simulator ends it: at a level end, or once the recorded time has passed
// since the Play press.
void PlaySession::CheckReplay() {
    divergence_ = replayCheck_->Frame(frame_, MatchProbe::FrameHash());
    if (divergence_) {
        engine::Log::Error("replay: " + *divergence_);
        return;
    }
    const GameStates state = MatchProbe::State();
    if (IsLevelEnd(state))
        replayResult_ = MatchResult::OutcomeName(state == GameStates::LevelCompleted ? MatchOutcome::Won
                                                                                     : MatchOutcome::Lost);
    else if (playPressedAt_ >= 0 && frame_ + 1 - playPressedAt_ >= MatchRunner::MaxFrames(replay_->options))
        replayResult_ = MatchResult::OutcomeName(MatchOutcome::Timeout);
}

void PlaySession::EndRecording(const char* result) {
    recordingOpen_ = false;
    recording_->result = result;
    // The simulator stops a match after maxSeconds of play: a recording cut short by closing the
    // window ends exactly at its last frame; a finished one must not time out before its end.
    const long recorded = static_cast<long>(recording_->frames.size());
    const long played = playPressedAt_ >= 0 ? std::max(recorded - playPressedAt_, 1L) : 1L;
    const double seconds = static_cast<double>(played) * FrameSeconds;
    recording_->options.maxSeconds = std::string(result) == "timeout"
                                         ? seconds
                                         : std::max(MatchOptions{}.maxSeconds, std::ceil(seconds) + 1);
}

// A player walks the screens with the buttons. Recording and replay play one match as the
// simulator does: Play is pressed as soon as the main menu shows.
void PlaySession::NoteMatchStart() {
    const GameStates state = MatchProbe::State();
    // The match begins with the first frame after the start-up (Play, or the tutorial's match).
    if (playPressedAt_ < 0 && state != GameStates::LoadingLevel) playPressedAt_ = frame_;
    if (state == GameStates::MainMenu && UsesFixedFrames() && !matchStarted_) {
        matchStarted_ = true;
        GameManager::Instance()->GameStarted();
    }
}

bool PlaySession::Finish(std::string& error) {
    if (recording_) {
        if (recordingOpen_) EndRecording("timeout");
        if (!MatchRecorder::Save(*recording_, options_.recordPath, error)) return false;
        engine::Log::Info(fmt::format("recording of {} frames saved to {}", recording_->frames.size(),
                                      options_.recordPath));
    }
    if (replay_) return JudgeReplay(error);
    return true;
}

bool PlaySession::JudgeReplay(std::string& error) const {
    if (divergence_) {
        error = "the replay left the recorded match at " + *divergence_;
        return false;
    }
    if (!replayResult_) {
        engine::Log::Info(fmt::format("replay stopped after {} of the recording's {} frames, before its end",
                                      replayCheck_->checked(), replayCheck_->recordedFrames()));
        return true;
    }
    if (auto mismatch = replayCheck_->End(*replayResult_)) {
        error = *mismatch;
        return false;
    }
    engine::Log::Info(fmt::format("replay: all {} frames match the recording and it ended {}",
                                  replayCheck_->checked(), *replayResult_));
    return true;
}

} // namespace discturf
