/*
 * Drives one match from start-up to its result. Run builds a Session, whose constructor prepares
 * profile, arena and scene inside the session's own runtime; Play then advances the match through
 * Frame, where input goes in, the runtime steps, the invariants are checked and the frame is
 * recorded or compared. Each ending passes through Finish, which fills in the result and lets go
 * of what watches the field. FeedToInput and SetUpProfile are shared with PlaySession, so a replay
 * on screen gets the same profile and input path as a match run here.
 */
#include "app/MatchRunner.h"

#include "app/AppStart.h"
#include "app/MatchBot.h"
#include "app/MatchInvariants.h"
#include "app/MatchProbe.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/net/MainThreadQueue.h"
#include "framework/VeskFramework.h"
#include "framework/remoteconfig/VeskRemoteConfig.h"
#include "game/economy/UpgradeManager.h"
#include "game/field/GameField.h"
#include "game/flow/GameManager.h"
#include "game/flow/RemoteConfigManager.h"
#include "game/flow/UserDataManager.h"
#include "game/tutorial/TutorialState.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace discturf {

using VeskGames::UserDataManager;

namespace {
// The start-up sequence needs a few frames; a remote configuration that never answers is given
// up after 8 s.
constexpr int StartUpFrames = 660;
// Turns seconds into frames and back. PlaySession keeps an equal constant to work out a
// recording's maxSeconds, so the two must change together.
constexpr double FrameSeconds = 1.0 / 60.0;

bool IsLevelEnd(GameStates s) {
    return s == GameStates::GameOver || s == GameStates::LevelCompleted;
}
} // namespace

void FeedToInput(const FingerEvent& e) {
    engine::InputFeed& feed = engine::Input::Feed();
    const engine::Vector2 p{e.x, e.y};
    switch (e.kind) {
    case FingerEvent::Kind::Down:
        feed.FingerDown(e.finger, p);
        break;
    case FingerEvent::Kind::Move:
        feed.FingerMove(e.finger, p);
        break;
    case FingerEvent::Kind::Up:
        feed.FingerUp(e.finger, p);
        break;
    }
}

// Acts on the current runtime, so one must exist first; in Session the rt member is built before
// the constructor body makes this call.
void MatchRunner::SetUpProfile(const MatchOptions& o) {
    // Seeded first, so that any random draw in the steps below repeats for the same seed.
    engine::Random::InitState(o.seed);
    // Just a default: a fetched configuration can still replace it, which is why StartUp reads the
    // mode again.
    VeskGames::Framework::VeskFramework::RemoteConfig().SetDefaults(
        {{"gameplayType", o.directMode ? "1" : "0"}});
    UpgradeManager::Initialize();
    if (!o.tutorial) UserDataManager::SetTutorialState(static_cast<int>(TutorialState::Finished));
    // Options count levels from 1, the profile from 0: level 1 is stored as 0.
    UserDataManager::SetCurrentLevel(o.level - 1);
    if (o.difficulty) UserDataManager::SetDifficultyFactor(*o.difficulty);
}

const char* MatchResult::OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
    case MatchOutcome::Won:
        return "won";
    case MatchOutcome::Lost:
        return "lost";
    case MatchOutcome::Timeout:
        return "timeout";
    case MatchOutcome::Failed:
        return "failed";
    }
    // Reached just by a value outside the enum; the switch has no default, so compilers can warn
    // about an outcome added without a name.
    return "?";
}

// One match in its own runtime, which is current for the session's lifetime.
class MatchRunner::Session {
public:
    explicit Session(MatchRunner& runner) : runner(runner), o(runner.options) {
        // Progress notes would drown the report; warnings and errors still show.
        engine::Log::SetMinimumType(engine::LogType::Warning);
        result.directMode = o.directMode;
        MatchRunner::SetUpProfile(o);
        // Has to be in place before Start sets the building of the scene going.
        if (runner.arena) ArenaData::UseInCurrentRuntime(*runner.arena);
        AppStartOptions start;
        start.configUrl = o.configUrl;
        AppStart::Start(start);
        // Held in an optional so that it can be made after Start and dropped in Finish, while the
        // runtime still exists.
        invariants.emplace();
    }

    MatchResult Play() {
        if (!StartUp()) return result;
        WatchCaptures();
        const long maxFrames = MatchRunner::MaxFrames(o);
        // The state is tested before the limit, so a level that ends exactly in the last allowed
        // frame counts as won or lost, not as a timeout.
        while (!IsLevelEnd(MatchProbe::State())) {
            if (result.frames >= maxFrames) {
                if (FinalCheck()) Finish(MatchOutcome::Timeout);
                return result;
            }
            ++result.frames;
            if (!Frame()) return result;
        }
        // When the final check fails, it has already finished the result as Failed, and no other
        // outcome may overwrite that.
        if (FinalCheck())
            Finish(MatchProbe::State() == GameStates::LevelCompleted ? MatchOutcome::Won
                                                                     : MatchOutcome::Lost);
        return result;
    }

private:
    /// Runs the start-up sequence and presses Play in the main menu (the tutorial match starts
    /// by itself).
    bool StartUp() {
        // Without a configuration address there is nothing to wait for, and the start-up runs as
        // fast as it can.
        const bool fetching = !AppStart::ConfigUrl(o.configUrl).empty();
        for (int i = 0; i < StartUpFrames && MatchProbe::State() == GameStates::LoadingLevel; ++i) {
            // A fetch in flight needs real time to arrive.
            if (fetching) engine::net::MainThreadQueue::Current().WaitForPosted(std::chrono::milliseconds(1));
            // Frame has already stored the failure. Start-up frames raise frameIndex but not
            // result.frames, so they take nothing from the match's time.
            if (!Frame()) return false;
        }
        // A fetched configuration may have chosen the other mode.
        result.directMode = RemoteConfigManager::IsDirectMode();
        const GameStates state = MatchProbe::State();
        if (state == GameStates::MainMenu) {
            GameManager::Instance()->GameStarted();
            return true;
        }
        if (state == GameStates::Gameplay) return true;
        // Still loading after 660 frames (11 s of game time), or in some state other than the menu
        // or play.
        Fail(MatchProbe::HasGameManager() ? "the game scene did not reach the main menu"
                                          : "the game scene has no GameManager");
        return false;
    }

    // Called after start-up, so areas handed out while the scene is built are the baseline and not
    // captures. Without a field both counts stay 0.
    void WatchCaptures() {
        GameField* field = MatchProbe::Field();
        if (!field) return;
        lastAreas = {field->PlayerArea(), field->EnemyArea()};
        // A team scores a capture when its own area grew since the last change. From (100, 100) to
        // (120, 90) adds one for the human and none for the AI; the new pair is stored even after
        // a loss, so regaining that ground counts again.
        captureSubscription = field->OnAreaChange.Subscribe([this, field](float) {
            if (field->PlayerArea() > lastAreas.first) ++result.humanCaptures;
            if (field->EnemyArea() > lastAreas.second) ++result.aiCaptures;
            lastAreas = {field->PlayerArea(), field->EnemyArea()};
        });
    }

    /// One frame; false when the match failed in it.
    bool Frame() {
        // Taken before anything can fail, so recordings, frame checks and failure messages agree
        // on the number.
        const long index = frameIndex++;
        std::vector<FingerEvent>& events = frameEvents;
        runner.input->Next(index, events);
        for (const FingerEvent& e : events)
            FeedToInput(e);
        const auto start = std::chrono::steady_clock::now();
        rt.Step();
        if (o.timing)
            frameMicros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // Checked before recording: a frame that breaks an invariant is not added to the
        // recording.
        if (auto broken = invariants->Check()) {
            Fail(fmt::format("frame {}: {}", index, *broken));
            return false;
        }
        // The hash is worked out just when someone uses it.
        if (!runner.recording && !runner.frameCheck) return true;
        const std::uint64_t hash = MatchProbe::FrameHash();
        // The events are copied, since frameEvents is filled again in the next frame. A frame that
        // then fails frameCheck is already recorded.
        if (runner.recording) runner.recording->frames.push_back({events, hash});
        if (runner.frameCheck)
            if (auto mismatch = runner.frameCheck(index, hash)) {
                Fail(*mismatch);
                return false;
            }
        return true;
    }

    /// The invariants once more, with the whole grid counted; false when the match failed.
    bool FinalCheck() {
        if (auto broken = invariants->CheckAll()) {
            Fail(fmt::format("at the end: {}", *broken));
            return false;
        }
        return true;
    }

    // Callers must return at once after this, because Finish drops the invariants that Frame and
    // FinalCheck dereference.
    void Fail(const std::string& why) {
        result.failure = why;
        Finish(MatchOutcome::Failed);
    }

    // Ends the session's work and is reached once per match. The field and grid are read here,
    // while the runtime is still alive.
    void Finish(MatchOutcome outcome) {
        result.outcome = outcome;
        result.seconds = static_cast<double>(result.frames) * FrameSeconds;
        if (GameField* field = MatchProbe::Field()) result.share = field->playerAreaRate();
        result.gridHash = MatchProbe::GridHash();
        if (!frameMicros.empty()) {
            std::vector<double> sorted = frameMicros;
            std::sort(sorted.begin(), sorted.end());
            // With an even count this is the upper of the two middle values: index 2 of 4.
            result.medianFrameMicros = sorted[sorted.size() / 2];
            result.slowestFrameMicros = sorted.back();
        }
        // The options are stored with the events because a replay needs both to reach the same
        // states.
        if (runner.recording) {
            runner.recording->options = o;
            runner.recording->result = MatchResult::OutcomeName(outcome);
        }
        // The callback holds this session and the field, so it must not outlive either.
        captureSubscription.Reset();
        invariants.reset();
    }

    MatchRunner& runner;
    const MatchOptions& o;
    // Declared ahead of the invariants and the subscription: members are destroyed in reverse
    // order, so the runtime goes after them.
    engine::Runtime rt;
    std::optional<MatchInvariants> invariants;
    MatchResult result;
    long frameIndex = 0;
    std::pair<int, int> lastAreas;
    engine::Subscription captureSubscription;
    std::vector<double> frameMicros;
    std::vector<FingerEvent> frameEvents; // this frame's input, its storage kept between frames
};

MatchRunner::MatchRunner(MatchOptions options, std::unique_ptr<MatchInput> input)
    : options(std::move(options)), input(std::move(input)) {}

MatchResult MatchRunner::Run() {
    Session session(*this);
    return session.Play();
}

// Adding 0.5 rounds to the nearest frame: 2.5 s gives 150.5, cut to 150. Without it, a quotient
// just under 150 would lose a frame.
long MatchRunner::MaxFrames(const MatchOptions& options) {
    return static_cast<long>(options.maxSeconds / FrameSeconds + 0.5);
}

// The bot takes the match's own seed, so equal options give it an equal starting point.
std::unique_ptr<MatchInput> MatchRunner::InputFor(const MatchOptions& options) {
    if (options.human == HumanDriver::Idle) return std::make_unique<IdleInput>();
    return std::make_unique<MatchBot>(options.seed);
}

} // namespace discturf
