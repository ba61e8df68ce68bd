// The generated figure and costume art: every drawing renders through
// SDL_image, the generator is deterministic and cleans up only its own files.
// Also leaves a contact sheet (art_contact_sheet.png in the build folder) to
// look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/surface_ptr.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The drawings the build uses. The tests read them and compare against them, and write their own
// files elsewhere.
const fs::path kAtlases = fs::path(TW_TEST_ASSETS_DIR) / "atlases";

// Returns null when the file does not load or does not convert. The RGBA32 format puts the bytes
// in the order red, green, blue, alpha on any machine, which Count relies on.
SurfacePtr LoadRgba(const fs::path& file) {
    SurfacePtr raw(IMG_Load(file.string().c_str()));
    if (!raw) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Ink pixels are also counted as opaque, and opaque ones as part of the total, so each count can
// be checked as a share of the next.
struct PixelCounts {
    long opaque = 0;
    long ink = 0;  // the dark outline colour
    long total = 0;
};

PixelCounts Count(const SDL_Surface& s) {
    PixelCounts c;
    for (int y = 0; y < s.h; ++y) {
        // Steps by the pitch and not by four times the width, since SDL may pad its rows.
        const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w; ++x) {
            const Uint8* p = row + x * 4;
            ++c.total;
            // The limit of 200 leaves out the half-transparent pixels of smoothed edges, whose
            // colour says little about the drawing.
            if (p[3] > 200) ++c.opaque;
            if (p[3] > 200 && p[0] < 70 && p[1] < 60 && p[2] < 90) ++c.ink;
        }
    }
    return c;
}

std::vector<fs::path> Drawings(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    // A folder is listed in no fixed order. The comparison by index and the pairing of dresses
    // with weapons both need the sorted one.
    std::sort(files.begin(), files.end());
    return files;
}

// Reads in binary so that files are compared byte for byte, line ends included. A file that does
// not open gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int RunGenerator(const fs::path& out) {
    // The -B keeps Python from leaving bytecode in the source tree, and the quotes allow folders
    // with spaces. Only normal output is dropped, so the generator's errors still reach the test
    // log.
    const std::string command = "python3 -B \"" + std::string(TW_SOURCE_DIR) + "/tools/art_gen.py\" --tables \"" +
                                std::string(TW_SOURCE_DIR) + "/assets/Data\" --out \"" + out.string() +
                                "\" > /dev/null";
    return std::system(command.c_str());
}

TEST(ArtGenTest, EveryDrawingRendersAsAnOutlinedFigure) {
    const auto files = Drawings(kAtlases);
    ASSERT_FALSE(files.empty()) << "no drawings under " << kAtlases;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        SurfacePtr s = LoadRgba(file);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, s->h);
        EXPECT_GE(s->w, 128);
        const PixelCounts c = Count(*s);
        // Something is drawn, it does not fill the square, and it has the thick outline.
        EXPECT_GT(c.opaque, c.total / 100);
        // For a 128 x 128 drawing of 16384 pixels, the opaque count must lie above 163 and below
        // 15564. With 8000 opaque pixels, more than 200 must be ink.
        EXPECT_LT(c.opaque, c.total * 95 / 100);
        EXPECT_GT(c.ink, c.opaque / 40);
    }
}

TEST(ArtGenTest, GeneratorIsDeterministicAndRemovesOnlyItsOwnStaleFiles) {
    test::TempFolder temp;
    const fs::path out = temp.Path() / "atlases";
    fs::create_directories(out / "IngameEnemy");
    {
        // The comment inside the file is what marks it as the generator's own. The second file has
        // no such mark and must survive, though it lies in the same folder and belongs to no
        // drawing either.
        std::ofstream(out / "IngameEnemy" / "gone_01.svg") << "<svg>\n  <!-- drawn by tools/art_gen.py -->\n</svg>\n";
        std::ofstream(out / "IngameEnemy" / "authored.svg") << "<svg/>\n";
    }
    ASSERT_EQ(RunGenerator(out), 0);

    EXPECT_FALSE(fs::exists(out / "IngameEnemy" / "gone_01.svg"));
    EXPECT_TRUE(fs::exists(out / "IngameEnemy" / "authored.svg"));
    // Taken away after its check, or it would be one file too many in the comparison with the
    // build's drawings.
    fs::remove(out / "IngameEnemy" / "authored.svg");

    const auto built = Drawings(kAtlases);
    const auto fresh = Drawings(out);
    // An assertion that stops the test, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(fresh.size(), built.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(fs::relative(fresh[i], out), fs::relative(built[i], kAtlases));
        EXPECT_EQ(ReadAll(fresh[i]), ReadAll(built[i])) << fresh[i];
    }
}

// Not a check: a sheet of enemy frames, dressed players and icons to look at.
TEST(ArtGenTest, WritesAContactSheet) {
    std::vector<std::vector<fs::path>> cells;  // each cell draws its layers in order
    for (const auto& f : Drawings(kAtlases / "IngameEnemy")) cells.push_back({f});
    // These two are paired by index and so depend on the sorted listing. The step of 25 after
    // every third frame visits 0, 1, 2, then 27, 28, 29, then 54, which is costumes 0, 9 and 18.
    std::vector<fs::path> dresses, weapons;
    for (const auto& f : Drawings(kAtlases)) {
        const std::string folder = f.parent_path().filename().string();
        if (folder.rfind("Dress", 0) == 0) dresses.push_back(f);
        if (folder.rfind("Weapon", 0) == 0) weapons.push_back(f);
    }
    // Every ninth costume's three frames, the weapon over the dress.
    for (size_t i = 0; i < dresses.size() && i < weapons.size(); i += (i % 3 == 2) ? 25 : 1)
        cells.push_back({dresses[i], weapons[i]});
    for (const auto& f : Drawings(kAtlases / "Icon")) cells.push_back({f});
    ASSERT_FALSE(cells.empty());

    const int cell = 160, columns = 12;
    // Rounds up, so a last row that is not full still gets its space: 13 cells make (13 + 11) / 12
    // = 2 rows.
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(sheet);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 250, 244, 230, 255));
    for (size_t i = 0; i < cells.size(); ++i) {
        SDL_Rect to{static_cast<int>(i % columns) * cell, static_cast<int>(i / columns) * cell, cell, cell};
        // Tints every other cell like a chessboard. Cell 13 is in column 1 of row 1, an even sum,
        // and keeps the plain ground.
        if ((i % columns + i / columns) % 2) SDL_FillRect(sheet.get(), &to, SDL_MapRGBA(sheet->format, 236, 228, 210, 255));
        for (const auto& layer : cells[i]) {
            SurfacePtr s = LoadRgba(layer);
            ASSERT_TRUE(s) << layer;
            // The weapon is drawn over the dress in the same cell, so its clear pixels must let
            // the dress show through.
            SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitScaled(s.get(), nullptr, sheet.get(), &to);
        }
    }
    const std::string path = std::string(TW_BINARY_DIR) + "/art_contact_sheet.png";
    EXPECT_EQ(IMG_SavePNG(sheet.get(), path.c_str()), 0) << IMG_GetError();
}

}  // namespace
}  // namespace tw
