#include "app/PlaySession.h"

#include "app/AppStart.h"
#include "app/MatchProbe.h"
#include "app/MatchRunner.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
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

namespace {
constexpr double FrameSeconds = 1.0 / 60.0;

bool IsLevelEnd(GameStates s) {
    return s == GameStates::GameOver || s == GameStates::LevelCompleted;
}

FingerEvent Scaled(FingerEvent e, float factor) {
    e.x *= factor;
    e.y *= factor;
    return e;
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
    if (options_.autoplay) bot_ = std::make_unique<MatchBot>(options_.seed.value_or(1));
    AppStart::Start(start);
    return true;
}

float PlaySession::RecordingScale() const {
    const float width = engine::Input::screenSize().x;
    return width > 0 ? width / RecordingScreenWidth : 1.0f;
}

void PlaySession::Feed(const std::vector<FingerEvent>& events) {
    for (const FingerEvent& e : events)
        FeedToInput(e);
}

void PlaySession::BeforeFrame() {
    // Recorded pixels and inches only agree when the dpi follows the screen's scale.
    if (UsesFixedFrames()) engine::Input::SetDpi(RecordingDpi * RecordingScale());
    if (replay_) {
        if (frame_ < static_cast<long>(replay_->frames.size()))
            for (const FingerEvent& e : replay_->frames[static_cast<std::size_t>(frame_)].events)
                FeedToInput(Scaled(e, RecordingScale()));
        return;
    }
    if (bot_) {
        const std::vector<FingerEvent> events = bot_->Next(frame_);
        Feed(events);
        if (recordingOpen_)
            for (const FingerEvent& e : events)
                pending_.push_back(Scaled(e, 1.0f / RecordingScale()));
    }
}

void PlaySession::OnDeviceTouch(const FingerEvent& event) {
    if (replay_ || bot_) return;
    FeedToInput(event);
    if (recordingOpen_) pending_.push_back(Scaled(event, 1.0f / RecordingScale()));
}

void PlaySession::AfterFrame() {
    if (recordingOpen_) Record();
    if (replay_) CheckReplay();
    ++frame_;
    PressPlayAndGoOn();
}

void PlaySession::Record() {
    recording_->frames.push_back({std::move(pending_), MatchProbe::FrameHash()});
    pending_.clear();
    const GameStates state = MatchProbe::State();
    if (IsLevelEnd(state)) EndRecording(state == GameStates::LevelCompleted ? "won" : "lost");
}

void PlaySession::CheckReplay() {
    if (divergence_ || frame_ >= static_cast<long>(replay_->frames.size())) return;
    const std::uint64_t recorded = replay_->frames[static_cast<std::size_t>(frame_)].hash;
    const std::uint64_t hash = MatchProbe::FrameHash();
    if (hash != recorded) {
        divergence_ = fmt::format("frame {}: the state {:016x} differs from the recorded {:016x}", frame_,
                                  hash, recorded);
        engine::Log::Error("replay: " + *divergence_);
    } else if (frame_ + 1 == static_cast<long>(replay_->frames.size())) {
        engine::Log::Info(fmt::format("replay: all {} frames match the recording", replay_->frames.size()));
    }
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

// The main menu has no screen yet: the session presses Play as soon as it shows. A level end
// has no screen either: the next level loads after a pause.
void PlaySession::PressPlayAndGoOn() {
    const GameStates state = MatchProbe::State();
    if (state == GameStates::MainMenu) {
        GameManager::Instance()->GameStarted();
        if (playPressedAt_ < 0) playPressedAt_ = frame_;
    }
    if (!IsLevelEnd(state)) {
        levelEndSince_.reset();
        nextLevelAsked_ = false;
        return;
    }
    const double now = engine::Time::timeAsDouble();
    if (!levelEndSince_) levelEndSince_ = now;
    if (!nextLevelAsked_ && now - *levelEndSince_ >= LevelEndPause) {
        nextLevelAsked_ = true;
        GameManager::Instance()->ReloadLevel();
    }
}

bool PlaySession::Finish(std::string& error) {
    if (recording_) {
        if (recordingOpen_) EndRecording("timeout");
        if (!MatchRecorder::Save(*recording_, options_.recordPath, error)) return false;
        engine::Log::Info(fmt::format("recording of {} frames saved to {}", recording_->frames.size(),
                                      options_.recordPath));
    }
    if (divergence_) {
        error = "the replay left the recorded match at " + *divergence_;
        return false;
    }
    return true;
}
