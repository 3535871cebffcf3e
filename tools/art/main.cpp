// discturf-art: draws the game's pictures into PNG files.
//
//   discturf-art [DIR]          write every picture into DIR (default: sprites/ of the assets
//                               folder found from the program's place, the repository's in a
//                               build tree)
//   discturf-art --check [DIR]  compare the pictures in DIR with freshly drawn ones (each channel
//                               within two steps of 255); exits 1 and
//                               names each missing or different file
//   discturf-art --sheet FILE   one preview PNG with every picture on a grey background
#include "Pictures.h"
#include "app/CommandLine.h"

#include "engine/AssetFolder.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace discturf::art {
namespace {

// Compilers may round the drawing's floating point differently in the last bit, which can move a
// channel by one step; a picture is up to date while no channel is further off than this.
constexpr int Tolerance = 2;

bool SameAsFile(const art::Picture& picture, const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return false;
    const std::vector<std::uint8_t> drawn = picture.canvas.Bytes();
    bool same = w == picture.canvas.width() && h == picture.canvas.height();
    for (std::size_t i = 0; same && i < drawn.size(); ++i)
        same = std::abs(static_cast<int>(pixels[i]) - static_cast<int>(drawn[i])) <= Tolerance;
    stbi_image_free(pixels);
    return same;
}

int Write(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    int failures = 0;
    for (const art::Picture& picture : art::AllPictures()) {
        const std::string path = dir + "/" + picture.name + ".png";
        if (!picture.canvas.SavePng(path)) {
            std::cerr << "discturf-art: cannot write " << path << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int Check(const std::string& dir) {
    int stale = 0;
    for (const art::Picture& picture : art::AllPictures()) {
        const std::string path = dir + "/" + picture.name + ".png";
        if (SameAsFile(picture, path)) continue;
        std::cerr << "discturf-art: " << path << " is missing or out of date\n";
        ++stale;
    }
    if (stale > 0) std::cerr << "discturf-art: run discturf-art " << dir << " to redraw\n";
    return stale == 0 ? 0 : 1;
}

int Sheet(const std::string& path) {
    constexpr int Cell = 272;
    constexpr int Columns = 5;
    const std::vector<art::Picture> pictures = art::AllPictures();
    const int rows = (static_cast<int>(pictures.size()) + Columns - 1) / Columns;
    art::Canvas sheet(Cell * Columns, Cell * rows);
    sheet.Fill([](art::Point) { return -1.0f; }, {0.45f, 0.5f, 0.55f, 1});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const art::Canvas& c = pictures[i].canvas;
        const int col = static_cast<int>(i) % Columns, row = static_cast<int>(i) / Columns;
        sheet.Draw(c, col * Cell + (Cell - c.width()) / 2, row * Cell + (Cell - c.height()) / 2);
    }
    if (sheet.SavePng(path)) return 0;
    std::cerr << "discturf-art: cannot write " << path << "\n";
    return 1;
}

} // namespace
} // namespace discturf::art

const char* const Usage =
    "usage: discturf-art [DIR] | discturf-art --check [DIR] | discturf-art --sheet FILE\n";

int main(int argc, char** argv) {
    bool check = false;
    std::string sheet, dir;
    discturf::CommandLine cli;
    cli.AcceptVersion();
    cli.Flag("--check", check);
    cli.OutputFile("--sheet", sheet);
    cli.Positional("directory", dir, false);
    cli.Refuse("--check", "--sheet", "--sheet draws a preview, --check compares the pictures");
    switch (cli.Parse(std::vector<std::string>(argv + 1, argv + argc))) {
    case discturf::CommandLine::Outcome::Bad:
        std::cerr << "discturf-art: " << cli.Error() << "\n" << Usage;
        return 2;
    case discturf::CommandLine::Outcome::Help:
        std::cout << Usage;
        return 0;
    case discturf::CommandLine::Outcome::Version:
        std::cout << "discturf-art " << discturf::CommandLine::Version() << "\n";
        return 0;
    case discturf::CommandLine::Outcome::Run:
        break;
    }
    if (!sheet.empty() && !dir.empty()) {
        std::cerr << "discturf-art: --sheet writes one file and takes no directory\n" << Usage;
        return 2;
    }
    if (!sheet.empty()) return discturf::art::Sheet(sheet);
    if (dir.empty()) {
        if (engine::AssetFolder::Missing()) {
            std::cerr << "discturf-art: " << engine::AssetFolder::MissingMessage() << "\n";
            return 1;
        }
        dir = engine::AssetFolder::Path("sprites");
    }
    return check ? discturf::art::Check(dir) : discturf::art::Write(dir);
}
