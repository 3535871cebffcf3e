/*
 * Checks what OutputFile::Problem answers for a path: an empty text when a file could be written
 * there, otherwise the reason. Each test works in a fresh directory that SetUp makes and TearDown
 * removes. The first test also looks at the disk, since asking must neither create a file nor
 * change one.
 */
#include "app/OutputFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using discturf::OutputFile;

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(testing::TempDir()) / ("output-file-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The read-only test takes the write permission away, and without it the files inside
        // could not be removed.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::string In(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(OutputFileTest, AWritablePlaceIsLeftAsItWas) {
    EXPECT_EQ(OutputFile::Problem(In("new.json")), "");
    EXPECT_FALSE(fs::exists(In("new.json")));

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Problem is called.
    std::ofstream(In("old.json")) << "kept";
    EXPECT_EQ(OutputFile::Problem(In("old.json")), "");
    std::ifstream in(In("old.json"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "kept");

    // A link to a file not made yet: the file would be made where it points.
    fs::create_symlink(In("target.json"), In("link.json"));
    EXPECT_EQ(OutputFile::Problem(In("link.json")), "");
    EXPECT_FALSE(fs::exists(In("target.json")));
}

TEST_F(OutputFileTest, EachUnwritablePlaceSaysWhy) {
    std::ofstream(In("plain")) << "x";
    fs::create_directories(In("sub"));
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {In("missing/out.png"), "the directory '" + In("missing") + "' does not exist"},
        {In("sub"), "it is a directory"},
        {In("plain/out.png"), "'" + In("plain") + "' is not a directory"},
        {"", "no file name given"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputFile::Problem(c.path), c.problem) << c.path;
}

TEST_F(OutputFileTest, AReadOnlyDirectoryIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    // Execute stays set so the directory can still be entered and only the writing fails.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(OutputFile::Problem(In("out.json")), "permission denied");
}

} // namespace
