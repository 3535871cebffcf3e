// The window's game session driven headless: recordings travel between the simulator and the
// window, a replay that leaves the recorded match says where, normal play waits for the player's
// taps and the autoplay demo taps through the screens.
#include "app/PlaySession.h"
#include "app/DemoPlayer.h"
#include "app/MatchProbe.h"
#include "app/MatchRecorder.h"
#include "app/SimCommands.h"
#include "app/UiDriver.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "game/characters/CharacterHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"

#include "engine/Log.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "game/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <sstream>

using discturf::FingerEvent;
using discturf::GameOptions;
using discturf::MatchProbe;
using discturf::MatchRecorder;
using discturf::MatchRecording;
using discturf::PlaySession;
using discturf::SimCommands;

namespace {

// The process id in front keeps test processes that run side by side apart. Within one process the
// same name gives the same path, so a test can save over its own file.
std::string TempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
}

/// The default window: half the simulator's screen in each direction.
constexpr engine::Vector2 WindowScreen{540, 960};

// A flag that does not parse fails the test but does not stop it: the caller goes on with default
// options, and the parser's message is in the failure.
GameOptions Flags(std::initializer_list<std::string> args) {
    std::string error;
    auto options = GameOptions::Parse(std::vector<std::string>(args), error);
    EXPECT_TRUE(options) << error;
    return options.value_or(GameOptions{});
}

// Fixture whose runtime is current unless a test opens a RuntimeScope of its own. Tests do that
// when they need a second session or a simulator run that starts from nothing.
class PlaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize(WindowScreen);
        discturf::platform::SqlitePreferenceStore::UseForProfiles(); // as the window's main does
    }

    /// Runs frames of the current runtime as the window does until done() or frames have run.
    static void Run(PlaySession& session, long frames, const std::function<bool()>& done = nullptr) {
        // done() is asked before each frame, so a condition that already holds runs no frame, and
        // the frame in which it becomes true is the last one. Without done(), exactly the given
        // number of frames run.
        for (long i = 0; i < frames && !(done && done()); ++i) {
            // The order is fixed: the session acts before the engine's step and looks at the
            // result after it. The current runtime is stepped, not the fixture's, so the helper
            // also works inside a nested scope.
            session.BeforeFrame();
            engine::Runtime::Current().Step();
            session.AfterFrame();
        }
    }

    engine::RuntimeScope rt;
};

TEST_F(PlaySessionTest, ASimulatorRecordingReplaysFrameForFrameAndEndsWithItsMatch) {
    const std::string path = TempPath("sim-recording.json");
    std::ostringstream out, err;
    // The simulator makes the recording first, so the window's session has to reproduce a match it
    // did not play itself.
    ASSERT_EQ(SimCommands::Match({"--seed", "4", "--max-seconds", "20", "--record", path}, out, err), 0)
        << err.str();
    std::string error;
    // Loaded separately to learn how many frames the session should play.
    const auto recording = MatchRecorder::Load(path, error);
    ASSERT_TRUE(recording) << error;

    PlaySession session(Flags({"--replay", path}));
    ASSERT_TRUE(session.Start(error)) << error;
    session.SetDeviceScreen(WindowScreen, 96);
    EXPECT_TRUE(session.UsesFixedFrames());
    // The large number is just a guard against a replay that does not stop; the session's own end
    // is what should break the loop.
    Run(session, 100000, [&session] { return session.Over(); });
    EXPECT_TRUE(session.Over()) << "the replay stops with the recorded match";
    // Equal counts mean that the replay neither stopped early nor ran on after the last recorded
    // frame.
    EXPECT_EQ(session.frames(), static_cast<long>(recording->frames.size()));
    // The message dereferences the divergence, which works because gtest evaluates it when the
    // check fails, that is when there is one.
    EXPECT_FALSE(session.divergence()) << *session.divergence();
    EXPECT_TRUE(session.Finish(error)) << error;
}

// Whatever the simulator's replay rejects, the window's replay rejects with the same reason.
TEST_F(PlaySessionTest, TheWindowsReplayRejectsWhatTheSimulatorsReplayRejects) {
    const std::string path = TempPath("short-recording.json");
    {
        std::ostringstream out, err;
        ASSERT_EQ(SimCommands::Match({"--seed", "3", "--max-seconds", "4", "--record", path}, out, err), 0)
            << err.str();
    }
    std::string error;
    const auto original = MatchRecorder::Load(path, error);
    ASSERT_TRUE(original) << error;
    // Four seconds are too short to decide this match. The edits below rely on it: "won" is a
    // wrong result just because the real one is "timeout".
    ASSERT_EQ(original->result, "timeout");
    struct Case {
        const char* name;
        std::function<void(MatchRecording&)> edit;
    };
    // Each edit breaks one property of an otherwise valid recording: its length, its result, its
    // time limit or a single state. Frame 200 exists since four seconds at 60 frames a second are
    // about 240 frames, and the exclusive or with 4 flips one bit of its hash.
    const std::vector<Case> cases{
        {"cut short", [](MatchRecording& r) { r.frames.resize(r.frames.size() / 2); }},
        {"no frames", [](MatchRecording& r) { r.frames.clear(); }},
        {"another result", [](MatchRecording& r) { r.result = "won"; }},
        {"a shorter time limit", [](MatchRecording& r) { r.options.maxSeconds = 3; }},
        {"one state changed", [](MatchRecording& r) { r.frames[200].hash ^= 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case edits a fresh copy, so the faults do not add up. The file below is
        // overwritten each time.
        MatchRecording edited = *original;
        c.edit(edited);
        const std::string editedPath = TempPath("edited-recording.json");
        ASSERT_TRUE(MatchRecorder::Save(edited, editedPath, error)) << error;
        std::ostringstream out, err;
        // The simulator must refuse the recording with exit code 1, and its message becomes the
        // yardstick for the window.
        ASSERT_EQ(SimCommands::Replay({editedPath}, out, err), 1);
        // Keeps what follows the first ": ", so a text such as "prefix: reason" becomes "reason".
        const std::string simReason = err.str().substr(err.str().find(": ") + 2, std::string::npos);

        // A new runtime for each case, so nothing from the previous replay can influence this one.
        engine::RuntimeScope window;
        PlaySession session(Flags({"--replay", editedPath}));
        // Starting still succeeds, since the edited file can be read. The rejection comes from
        // playing it and from Finish.
        ASSERT_TRUE(session.Start(error)) << error;
        Run(session, 100000, [&session] { return session.Over(); });
        EXPECT_TRUE(session.Over());
        // A bad recording must not keep the window busy: at most one frame beyond the unedited
        // length is allowed, even where the edit removed frames.
        EXPECT_LE(session.frames(), static_cast<long>(original->frames.size()) + 1);
        std::string windowReason;
        EXPECT_FALSE(session.Finish(windowReason));
        // The simulator's reason is searched for inside the window's, so the window may put words
        // around it. Its last character is left out of the comparison.
        EXPECT_NE(windowReason.find(simReason.substr(0, simReason.size() - 1)), std::string::npos)
            << "window: " << windowReason << "\nsimulator: " << simReason;
    }
}

// A recording cut short by closing the window, and one of a whole match (which ends it).
TEST_F(PlaySessionTest, AWindowRecordingReplaysInTheSimulatorAndDeviceTouchesAreIgnoredUnderTheBot) {
    // 150 frames stop in mid-match, while 1500 are enough for this seed to reach the end of the
    // level.
    for (const long frames : {150L, 1500L}) {
        SCOPED_TRACE(frames);
        engine::RuntimeScope window;
        // Set again because SetUp gave the size before this round's runtime existed.
        engine::Input::SetScreenSize(WindowScreen);
        const std::string path = TempPath("window-recording-" + std::to_string(frames) + ".json");
        PlaySession session(Flags({"--autoplay", "--seed", "6", "--record", path}));
        std::string error;
        ASSERT_TRUE(session.Start(error)) << error;
        // The first half runs before the stray touch and the rest after it. Taking the remainder
        // keeps the total exact: 150 gives 75 and 75.
        Run(session, frames / 2);
        // A stray click while the bot plays changes nothing.
        session.OnDeviceTouch({FingerEvent::Kind::Down, 0, 100, 100});
        Run(session, frames - frames / 2);
        // Finish has to come before Load, which reads the recording back from the file.
        ASSERT_TRUE(session.Finish(error)) << error;

        const auto recording = MatchRecorder::Load(path, error);
        ASSERT_TRUE(recording) << error;
        // A match cut off by closing the window is stored as a "timeout" with every frame that was
        // run.
        if (frames == 150) {
            EXPECT_EQ(recording->frames.size(), 150u);
            EXPECT_EQ(recording->result, "timeout");
        } else {
            // 1500 frames were run, so a shorter recording shows that the frames after the match's
            // end were left out.
            EXPECT_LT(recording->frames.size(), 1500u) << "the recording ends with the level";
            EXPECT_TRUE(recording->result == "won" || recording->result == "lost") << recording->result;
        }
        std::ostringstream out, err;
        // If the stray touch had affected the match or been recorded, the simulator's replay would
        // be likely to leave the recording here.
        EXPECT_EQ(SimCommands::Replay({path}, out, err), 0) << err.str();
    }
}

// 700 pixels wide is no power-of-two fraction of the simulator's 1080: the touches are converted
// to the simulator's screen once, and the game plays on that screen, so nothing is rounded twice.
TEST_F(PlaySessionTest, DeviceTouchesRecordedOnAnyWindowSizeReplayExactlyInTheSimulator) {
    using Kind = FingerEvent::Kind;
    const std::string path = TempPath("odd-window-recording.json");
    // Kept outside the block, because the positions are compared after the recording runtime is
    // gone.
    engine::Vector3 start, end;
    {
        // The block ends the recording session and its runtime before the simulator replays the
        // file.
        engine::RuntimeScope window;
        PlaySession session(Flags({"--seed", "5", "--record", path}));
        std::string error;
        ASSERT_TRUE(session.Start(error)) << error;
        session.SetDeviceScreen({700, 1244}, 96);
        // Waits for the match to begin, then gives it a second at 60 frames a second before the
        // start position is taken.
        Run(session, 600, [] { return MatchProbe::State() == GameStates::Gameplay; });
        Run(session, 60);
        ASSERT_TRUE(MatchProbe::Human());
        start = MatchProbe::Human()->transform().position();
        for (int drag = 0; drag < 4; ++drag) {
            // Drags alternate, the first to the left and the next to the right.
            const float side = drag % 2 ? 1.0f : -1.0f;
            // Fractions of a pixel are used on purpose, so that a coordinate rounded on the way to
            // the file would show as a different match.
            session.OnDeviceTouch({Kind::Down, 0, 350.3f, 300.7f});
            Run(session, 1);
            for (int i = 1; i <= 30; ++i) {
                // One move per frame. After 30 moves the finger is 30 x 7.31 = 219.3 to the side
                // and 30 x 3.17 = 95.1 further along, which is exactly where the Up event below
                // releases it.
                session.OnDeviceTouch({Kind::Move, 0, 350.3f + side * 7.31f * i, 300.7f + 3.17f * i});
                Run(session, 1);
            }
            session.OnDeviceTouch({Kind::Up, 0, 350.3f + side * 219.3f, 395.8f});
            // Frames without a finger down let the character respond before its position is read
            // and the next drag begins.
            Run(session, 90);
            // The level may end (and the scene reload) before the last drag.
            if (MatchProbe::State() != GameStates::Gameplay || !MatchProbe::Human()) break;
            // Updated after each drag, so if the level ends early this still holds the position
            // after the last drag that finished in play.
            end = MatchProbe::Human()->transform().position();
        }
        ASSERT_TRUE(session.Finish(error)) << error;
    }
    // Without this check a recording in which the touches did nothing would replay just as well
    // and prove nothing.
    EXPECT_GT(engine::Vector3::Distance(start, end), 0.5f) << "the drags moved the human's character";
    std::ostringstream out, err;
    EXPECT_EQ(SimCommands::Replay({path}, out, err), 0) << err.str();
}

// The match itself is replayed unchanged; one stored hash is altered, so the expected frame of the
// first difference is known exactly.
TEST_F(PlaySessionTest, AReplayThatLeavesTheRecordedMatchNamesTheFrame) {
    const std::string path = TempPath("window-recording-2.json");
    {
        engine::RuntimeScope recordingRuntime;
        engine::Input::SetScreenSize(WindowScreen);
        PlaySession recorder(Flags({"--autoplay", "--seed", "2", "--record", path}));
        std::string error;
        ASSERT_TRUE(recorder.Start(error)) << error;
        Run(recorder, 300);
        ASSERT_TRUE(recorder.Finish(error)) << error;
    }
    std::string error;
    auto recording = MatchRecorder::Load(path, error);
    ASSERT_TRUE(recording) << error;
    // Flips the lowest bit of one hash. Index 250 lies within the 300 frames recorded above.
    recording->frames[250].hash ^= 1;
    ASSERT_TRUE(MatchRecorder::Save(*recording, path, error)) << error;

    PlaySession session(Flags({"--replay", path}));
    ASSERT_TRUE(session.Start(error)) << error;
    Run(session, 300);
    ASSERT_TRUE(session.divergence());
    // The frame is named by its index in the recording, counted from zero, and the colon keeps
    // "frame 250" from matching a longer number.
    EXPECT_NE(session.divergence()->find("frame 250:"), std::string::npos) << *session.divergence();
    // Finish must report the divergence as its error too, even though the session was stepped
    // through all 300 frames.
    EXPECT_FALSE(session.Finish(error));
    EXPECT_NE(error.find("frame 250"), std::string::npos) << error;
}

TEST_F(PlaySessionTest, AnUnreadableRecordingIsAClearError) {
    PlaySession session(Flags({"--replay", TempPath("missing-recording.json")}));
    std::string error;
    // No file was written under this name, so the failure must already come from Start, before a
    // frame is run.
    EXPECT_FALSE(session.Start(error));
    EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
}

/// The button the demo would tap now has fully appeared.
bool ShowsButton(const char* path) {
    // When there is no button to tap the optional is empty and compares unequal to the path, so
    // the answer is false while a screen is still coming in.
    return discturf::DemoPlayer::ButtonToTap() == std::optional<std::string>(path);
}

/// A finger down and up at a widget's centre, as the window reports a tap.
void TapOnDevice(PlaySession& session, const char* path) {
    // A widget that cannot be tapped ends this helper with a fatal failure, but the calling test
    // goes on.
    std::string error;
    const std::optional<engine::Vector2> centre = discturf::UiDriver::TapPoint(path, error);
    ASSERT_TRUE(centre) << error;
    session.OnDeviceTouch({FingerEvent::Kind::Down, 0, centre->x, centre->y});
    // A full frame between the two events lets the game see the finger down before it is lifted.
    session.BeforeFrame();
    engine::Runtime::Current().Step();
    session.AfterFrame();
    // No frame follows the release, so the caller has to run at least one before the tap can have
    // an effect.
    session.OnDeviceTouch({FingerEvent::Kind::Up, 0, centre->x, centre->y});
}

TEST_F(PlaySessionTest, NormalPlayWaitsForThePlayersTapsOnPlayAndAtTheLevelEnd) {
    const std::string profile = TempPath("profile.db");
    // Process ids are reused, so a file from an earlier run could otherwise supply its own
    // progress.
    std::filesystem::remove(profile);
    // A player who has finished the tutorial: the game waits in the main menu.
    discturf::platform::SqlitePreferenceStore::Open(profile)->SetInt("TutorialState", 8);
    PlaySession session(Flags({"--profile", profile, "--seed", "9"}));
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    // Unlike a replay, which reports fixed frames in the first test.
    EXPECT_FALSE(session.UsesFixedFrames());
    Run(session, 900, [] { return ShowsButton("MainMenu/PlayButton"); });
    // Five more seconds at 60 frames a second after the button has appeared, long enough for a
    // session that taps by itself to give itself away.
    Run(session, 300);
    ASSERT_EQ(MatchProbe::State(), GameStates::MainMenu) << "nobody pressed Play";
    TapOnDevice(session, "MainMenu/PlayButton");
    Run(session, 60, [] { return MatchProbe::State() == GameStates::Gameplay; });
    ASSERT_EQ(MatchProbe::State(), GameStates::Gameplay);

    // Kept for comparison of identity once the level has been reloaded; it is not dereferenced
    // after that.
    GameManager* first = GameManager::Instance();
    // The end is forced instead of played for, so the test does not depend on how a match with
    // nobody at the controls goes.
    first->GameOver();
    Run(session, 600);
    EXPECT_EQ(GameManager::CurrentInstance(), first) << "the level end waits for the player";
    ASSERT_TRUE(ShowsButton("GameOver/RetryButton"));
    TapOnDevice(session, "GameOver/RetryButton");
    // Both conditions are needed: during the reload there may be no manager at all, which also
    // differs from the first one.
    Run(session, 900,
        [first] { return GameManager::CurrentInstance() != first && ShowsButton("MainMenu/PlayButton"); });
    EXPECT_NE(GameManager::CurrentInstance(), first) << "Retry loaded the level again";
}

TEST_F(PlaySessionTest, TheAutoplayDemoTapsThroughTheScreensWhileTheBotPlaysEachMatch) {
    PlaySession session(Flags({"--autoplay", "--seed", "3"}));
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    Run(session, 900, [] { return ShowsButton("MainMenu/PlayButton"); });
    // Start of the measured pause: the frame count at which the demo could first have tapped.
    const long shown = session.frames();
    Run(session, 600, [] { return MatchProbe::State() == GameStates::Gameplay; });
    ASSERT_EQ(MatchProbe::State(), GameStates::Gameplay) << "the demo tapped Play";
    // Pause is in seconds, so times 60 it is the least number of frames between the button's
    // appearance and play.
    EXPECT_GE(session.frames() - shown, static_cast<long>(discturf::DemoPlayer::Pause * 60))
        << "after a pause";
    GameManager* first = GameManager::Instance();
    // Up to 200 seconds of game time. Either ending is accepted, since the test is about the demo
    // and not about who wins.
    Run(session, 60 * 200, [] {
        const GameStates s = MatchProbe::State();
        return s == GameStates::GameOver || s == GameStates::LevelCompleted;
    });
    ASSERT_NE(MatchProbe::State(), GameStates::Gameplay) << "the bot's match ended";
    // A new manager alone would just show the reload; being in play again means that the demo also
    // got through the end screen and the menu.
    Run(session, 60 * 20, [first] {
        return GameManager::CurrentInstance() != first && MatchProbe::State() == GameStates::Gameplay;
    });
    EXPECT_NE(GameManager::CurrentInstance(), first);
    EXPECT_EQ(MatchProbe::State(), GameStates::Gameplay) << "the demo went on to the next match";
}

TEST_F(PlaySessionTest, InTheGiftRoomTheAutoplayDemoOpensThreeChestsThenContinues) {
    PlaySession session(Flags({"--autoplay", "--seed", "3"}));
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    Run(session, 900, [] { return ShowsButton("MainMenu/PlayButton"); });
    const double before = VeskGames::UserDataManager::Currency();
    // The room is opened directly instead of by winning levels. The reference becomes empty when
    // the popup is destroyed, which is how the loop below notices that the demo has left.
    engine::Ref<PopupGiftRoom> room = VeskGames::PopupManager::Show<PopupGiftRoom>(0, false);
    ASSERT_TRUE(room);
    std::vector<std::string> asked;
    Run(session, 60 * 20, [&] {
        // The same button is reported for many frames while the demo waits, so a path is noted
        // when it differs from the last one. Chest0, Chest0, nothing, Chest0, Chest1 is stored as
        // Chest0, Chest1.
        if (std::optional<std::string> next = discturf::DemoPlayer::ButtonToTap())
            if (asked.empty() || asked.back() != *next) asked.push_back(*next);
        return !room;
    });
    EXPECT_FALSE(room) << "the demo left the gift room";
    // The exact list also rules out a fourth chest and a second attempt at an opened one.
    EXPECT_EQ(asked, (std::vector<std::string>{"PopupGiftRoom/Chest0", "PopupGiftRoom/Chest1",
                                               "PopupGiftRoom/Chest2", "PopupGiftRoom/ContinueButton"}));
    EXPECT_GT(VeskGames::UserDataManager::Currency(), before) << "the chests paid";
}

TEST_F(PlaySessionTest, AFreshProfileStartsAtTheMainMenuWhileTheTutorialHasNoSteps) {
    const std::string profile = TempPath("fresh-profile.db");
    std::filesystem::remove(profile);
    // Capturing starts before the session does, so messages logged during its start are caught as
    // well.
    engine::LogCapture log;
    PlaySession session(Flags({"--profile", profile, "--seed", "9"}));
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    Run(session, 900, [] { return ShowsButton("MainMenu/PlayButton"); });
    ASSERT_EQ(MatchProbe::State(), GameStates::MainMenu);
    // Nothing in this test stored a tutorial state; the game itself has to have marked it as
    // finished.
    EXPECT_TRUE(TutorialManager::IsTutorialFinished());
    EXPECT_TRUE(log.Contains("The tutorial is not part of this version yet"));
}

TEST_F(PlaySessionTest, AProfileTheGameRefusesIsPlayedInMemoryWithNoAnalyticsFileBesideIt) {
    namespace fs = std::filesystem;
    // Lists everything in the directory, so a journal, a lock or an analytics file left beside the
    // profile makes the comparison fail.
    auto names = [](const fs::path& dir) {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.insert(e.path().filename().string());
        return out;
    };
    // The runtime and the session live inside this lambda, so both are gone when it returns and
    // the directory is inspected after they have closed.
    auto play = [](const fs::path& profile) {
        engine::RuntimeScope run;
        engine::Input::SetScreenSize(WindowScreen);
        PlaySession session(Flags({"--profile", profile.string(), "--seed", "9"}));
        std::string error;
        ASSERT_TRUE(session.Start(error)) << error;
        Run(session, 900, [] { return ShowsButton("MainMenu/PlayButton"); });
        EXPECT_EQ(MatchProbe::State(), GameStates::MainMenu) << "the game is played all the same";
    };

    prefs_test::TempDir other;
    // First case: a valid SQLite database that belongs to something else, recognisable by its
    // foreign table.
    const fs::path database = other / "notes.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE notes(t)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Read after the connection is closed, so the bytes are the complete file.
    const std::string bytes = prefs_test::ReadBytes(database);
    play(database);
    EXPECT_EQ(names(other.Path()), std::set<std::string>{"notes.db"});
    // Compared as a plain condition, which keeps the binary contents out of a failure message.
    EXPECT_TRUE(prefs_test::ReadBytes(database) == bytes);

    prefs_test::TempDir folder;
    // Second case: a directory stands where the file should be, so no database can be opened
    // there.
    fs::create_directory(folder / "profile.db");
    play(folder / "profile.db");
    EXPECT_EQ(names(folder.Path()), std::set<std::string>{"profile.db"});

    // The counterpart: with a usable path the analytics file does appear, so its absence above is
    // due to the refused profile.
    prefs_test::TempDir fresh;
    play(fresh / "profile.db");
    EXPECT_TRUE(fs::exists(fresh / "analytics.jsonl"))
        << "a profile the game saves to has its analytics beside it";
}

} // namespace
