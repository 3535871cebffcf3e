// The built discturf-sim copied out of the build tree: it finds assets/ beside it, or the folder
// DISCTURF_ASSETS names, and says clearly when there are none.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Sets up a temporary folder with two copies of the simulator, one alone and one with the assets
// beside it, and runs them through the shell. Sim sends both output streams to files in that
// folder and returns them with the exit code as a SimRun. The test goes through four runs that
// differ in the copy used and in DISCTURF_ASSETS.
struct SimRun {
    int code = -1;
    std::string out, err;
};

std::string ReadAll(const fs::path& path) {
    // A file that cannot be opened yields an empty string and no error.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AssetSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::path(::testing::TempDir()) / ("assetsearch-" + std::to_string(getpid()));
        // Ids are reused, and copy_file fails if its target exists, so leftovers have to go first.
        fs::remove_all(root);
        fs::create_directories(root / "lone");
        fs::create_directories(root / "game");
        fs::copy_file(std::string(DISCTURF_BINARY_DIR) + "/tools/sim/discturf-sim",
                      root / "lone/discturf-sim");
        fs::copy_file(std::string(DISCTURF_BINARY_DIR) + "/tools/sim/discturf-sim",
                      root / "game/discturf-sim");
        fs::copy(std::string(DISCTURF_SOURCE_DIR) + "/assets", root / "game/assets",
                 fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    /// Runs a copy with the environment given (env VAR=... or -u VAR) from the temporary folder.
    SimRun Sim(const std::string& copy, const std::string& env) {
        // The next run overwrites both files, so they are read before Sim returns.
        const fs::path out = root / "out.txt", err = root / "err.txt";
        const std::string command = "cd '" + root.string() + "' && env " + env + " '" +
                                    (root / copy).string() + "' match --seed 4 --max-seconds 2 > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        // system returns a wait status, not the exit code. A run ended by a signal has no exit
        // code and is reported as -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }

    fs::path root;
};

TEST_F(AssetSearchTest, ACopyWithAssetsBesideItPlaysAndOneWithoutSaysWhatIsMissing) {
    // Removes the variable in case the caller's environment sets it, so that only the folder
    // beside the copy counts.
    const SimRun beside = Sim("game/discturf-sim", "-u DISCTURF_ASSETS");
    EXPECT_EQ(beside.code, 0) << beside.err;
    EXPECT_NE(beside.out.find("\"seed\""), std::string::npos) << beside.out;

    const SimRun lone = Sim("lone/discturf-sim", "-u DISCTURF_ASSETS");
    EXPECT_EQ(lone.code, 1);
    EXPECT_NE(lone.err.find("discturf-sim: cannot find the game's assets"), std::string::npos) << lone.err;
    EXPECT_NE(lone.err.find("DISCTURF_ASSETS"), std::string::npos) << "it says how to point at them";

    // The same lone copy that just failed now plays, so the variable alone makes the difference.
    const SimRun pointed =
        Sim("lone/discturf-sim", "DISCTURF_ASSETS='" + (root / "game/assets").string() + "'");
    EXPECT_EQ(pointed.code, 0) << pointed.err;
    // This folder is not created by SetUp, and the message has to name it.
    const SimRun wrong = Sim("lone/discturf-sim", "DISCTURF_ASSETS='" + (root / "none").string() + "'");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find((root / "none").string()), std::string::npos) << wrong.err;
}

} // namespace
