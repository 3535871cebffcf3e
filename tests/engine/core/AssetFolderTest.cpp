// Finding the assets folder from where the executable lies, in made-up folder trees.
#include "engine/AssetFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class AssetFolderTest : public ::testing::Test {
protected:
    // A tree may be left behind by a run that died before TearDown under the same process id, so
    // it is cleared before the new root is made. Removing a path that does not exist does nothing.
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's trees.
        root = fs::path(::testing::TempDir()) / ("assetfolder-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Makes the least that counts as an assets folder here and returns its path with symbolic
    // links resolved, so that a temporary folder reached through a link still compares equal to
    // what Find returns.
    fs::path MakeAssets(const fs::path& folder) {
        fs::create_directories(folder / "sprites");
        std::ofstream(folder / "arena.json") << "{}";
        return fs::weakly_canonical(folder);
    }

    fs::path root;
};

TEST_F(AssetFolderTest, LooksBesideTheProgramThenInItsInstallPrefixThenUpItsParents) {
    struct Case {
        const char* assets;     // where the assets are, under the root
        const char* executable; // where the program is
    };
    for (const Case c :
         {Case{"game/assets", "game/discturf"}, Case{"usr/share/discturf/assets", "usr/bin/discturf"},
          Case{"repo/assets", "repo/build/release/tools/sim/discturf-sim"}}) {
        SCOPED_TRACE(c.executable);
        const fs::path expected = MakeAssets(root / c.assets);
        // Just the folder is made, never the program file, so Find has to work from the path
        // alone.
        fs::create_directories((root / c.executable).parent_path());
        const auto found = engine::AssetFolder::Find(root / c.executable, nullptr);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, expected);
        fs::remove_all(root / c.assets);
    }
}

TEST_F(AssetFolderTest, TheVariableOverridesTheSearchAndAFolderWithoutTheDataIsNoAssetsFolder) {
    const fs::path beside = MakeAssets(root / "game/assets");
    const fs::path elsewhere = MakeAssets(root / "elsewhere");
    EXPECT_EQ(engine::AssetFolder::Find(root / "game/discturf", elsewhere.c_str()), elsewhere);
    EXPECT_EQ(engine::AssetFolder::Find(root / "game/discturf", (root / "nowhere").c_str()), std::nullopt)
        << "a wrong override is reported, not replaced by another folder";
    EXPECT_EQ(engine::AssetFolder::Find(root / "game/discturf", ""), beside)
        << "an empty variable is no override";

    // The folder and its sprites stay, so this shows that arena.json decides, not the folder's
    // existence.
    fs::remove(beside / "arena.json");
    EXPECT_EQ(engine::AssetFolder::Find(root / "game/discturf", nullptr), std::nullopt);

    // Without the executable's path (the browser) the working folder's assets/ is the one.
    const fs::path previous = fs::current_path();
    // The working folder belongs to the whole process. The checks below are EXPECTs, which carry
    // on after a failure, so it is put back before TearDown deletes the tree.
    fs::current_path(root / "game");
    EXPECT_EQ(engine::AssetFolder::Find({}, nullptr), std::nullopt);
    std::ofstream(beside / "arena.json") << "{}";
    EXPECT_EQ(engine::AssetFolder::Find({}, nullptr), beside);
    fs::current_path(previous);
}

} // namespace
