// The build's atlas packer: every atlas folder of the build has a packed
// form that loads cleanly with the pixels run-time rasterising would give,
// and the tool repacks only what changed and removes what it left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/sprite_atlas.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

const fs::path kAtlases = fs::path(TW_TEST_ASSETS_DIR) / "atlases";
const std::string kTool = TW_BINARY_DIR "/tools/atlas_pack/atlas_pack";

std::vector<std::string> BuildAtlasFolders() {
    std::vector<std::string> names;
    // The error code keeps a missing atlases folder from throwing while the list of tests is being
    // made. It then simply gives no names.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kAtlases, ec)) {
        if (entry.is_directory(ec)) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The parameter is the name of one atlas folder, so a failure names its atlas and the other
// atlases are still checked.
class BuildAtlas : public ::testing::TestWithParam<std::string> {};

TEST_P(BuildAtlas, PackedFormHoldsTheFolderPixels) {
    const std::string folder = (kAtlases / GetParam()).string();
    // Captured before both loads, so that the last check can require that neither of them logged
    // anything.
    Log::Capture log;
    auto packed = SpriteAtlas::LoadPacked(folder);
    ASSERT_NE(packed, nullptr) << log.Text();
    auto loose = SpriteAtlas::LoadFolder(folder);
    ASSERT_NE(loose, nullptr);
    // Equal counts, together with finding every loose sprite in the packed form, also rule out
    // sprites that only the packed form has.
    ASSERT_EQ(packed->Sprites().size(), loose->Sprites().size());
    for (const Sprite& l : loose->Sprites()) {
        // The two forms may place a sprite on different pages and at different positions, so it is
        // looked up by name and each side uses its own page and rect.
        const Sprite* p = packed->Find(l.name);
        ASSERT_NE(p, nullptr) << l.name;
        ASSERT_EQ(p->Width(), l.Width()) << l.name;
        ASSERT_EQ(p->Height(), l.Height()) << l.name;
        const SDL_Surface* from = loose->PageSurface(l.page);
        const SDL_Surface* to = packed->PageSurface(p->page);
        ASSERT_NE(to, nullptr);
        for (int y = 0; y < l.rect.h; ++y) {
            // The start of one sprite row: whole page rows by the pitch, then four bytes for each
            // pixel across.
            const auto* a = static_cast<const Uint8*>(from->pixels) + (l.rect.y + y) * from->pitch + l.rect.x * 4;
            const auto* b = static_cast<const Uint8*>(to->pixels) + (p->rect.y + y) * to->pitch + p->rect.x * 4;
            // Compares only the sprite's own width, so the neighbours on the page and the padding
            // of its rows may differ.
            ASSERT_TRUE(std::equal(a, a + l.rect.w * 4, b)) << l.name << " row " << y;
        }
    }
    EXPECT_TRUE(log.Text().empty()) << log.Text();
}

// The folder name becomes part of the test name. Googletest accepts only letters, digits and
// underscores there, which limits how an atlas folder may be called.
INSTANTIATE_TEST_SUITE_P(Build, BuildAtlas, ::testing::ValuesIn(BuildAtlasFolders()),
                         [](const auto& info) { return info.param; });

// The tool on atlases of its own in a temporary folder.
class AtlasPackTool : public ::testing::Test {
protected:
    // Two atlases of different size, so that the counts of packed and up-to-date ones in the
    // tool's output can tell them apart from their sprites.
    void SetUp() override {
        Svg("Alpha/a", "#ff0000");
        Svg("Alpha/b", "#00ff00");
        Svg("Beta/c", "#0000ff");
    }
    void Svg(const std::string& name, const std::string& colour) const {
        temp_.Write(name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"5\"><rect "
                                   "width=\"6\" height=\"5\" fill=\"" + colour + "\"/></svg>");
    }
    // Runs the tool; its exit code, and its output in `output`.
    int Run() {
        // This file and the stamp lie next to the atlas folders. They are plain files, so the tool
        // must not count them as atlases.
        const std::string out = temp_ / "out.txt";
        const std::string command = kTool + " --atlases " + temp_.String() + " --stamp " + (temp_ / "stamp") +
                                    " > " + out + " 2>&1";
        // The shell's status has to be unpacked to get the exit code. A tool that was ended by a
        // signal has no exit code and gives -1, which the tests that expect 0 treat as a failure.
        const int status = std::system(command.c_str());
        output = Files::ReadAll(out).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Throws if the atlas has no packed index, so it may be called only after a run that packed
    // it.
    fs::file_time_type IndexTime(const std::string& atlas) const {
        return fs::last_write_time(SpriteAtlas::PackedIndexPath(temp_ / atlas));
    }

    // Googletest makes a new fixture for each test, so each one begins with its own folder and
    // nothing packed.
    test::TempFolder temp_;
    std::string output;
};

// The steps build on each other: each run starts from the files the run before left, so they
// cannot be reordered or taken out singly.
TEST_F(AtlasPackTool, PacksEveryFolderThenOnlyWhatChangedAndRemovesWhatIsGone) {
    ASSERT_EQ(Run(), 0) << output;
    EXPECT_NE(output.find("2 atlases packed, 0 up to date"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(temp_ / "stamp"));
    auto alpha = SpriteAtlas::LoadPacked(temp_ / "Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Sprites().size(), 2u);

    ASSERT_EQ(Run(), 0) << output;
    EXPECT_NE(output.find("0 atlases packed, 2 up to date"), std::string::npos) << output;

    // A drawing added: only its atlas is packed again (its time set past the
    // index's, whatever the clock's grain).
    const auto betaBefore = IndexTime("Beta");
    Svg("Alpha/d", "#ffffff");
    fs::last_write_time(temp_ / "Alpha/d.svg", IndexTime("Alpha") + std::chrono::seconds(1));
    ASSERT_EQ(Run(), 0) << output;
    EXPECT_NE(output.find("1 atlases packed, 1 up to date"), std::string::npos) << output;
    // The count in the output could be wrong by itself. An unchanged file time shows that Beta's
    // index was really left alone.
    EXPECT_EQ(IndexTime("Beta"), betaBefore);
    alpha = SpriteAtlas::LoadPacked(temp_ / "Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Sprites().size(), 3u);

    // A damaged packed form is packed again whatever its time.
    temp_.Write("Beta.atlas", "tw-atlas 1 pages 1\nc 0 0 0 9999 1\n");
    // Two kinds of damage at once: Alpha keeps its index but loses its page image, while Beta has
    // an index whose rect is far wider than its page. Beta's index is also newer than its drawing,
    // so a look at the times alone would call it up to date.
    fs::remove(temp_ / "Alpha.0.png");
    ASSERT_EQ(Run(), 0) << output;
    EXPECT_NE(SpriteAtlas::LoadPacked(temp_ / "Alpha"), nullptr);
    Log::Capture log;
    EXPECT_NE(SpriteAtlas::LoadPacked(temp_ / "Beta"), nullptr) << log.Text();

    // A folder gone: its packed form goes; a file of the same shape that is
    // not ours stays.
    fs::remove_all(temp_ / "Beta");
    temp_.Write("Gamma.atlas", "someone else's notes\n");
    ASSERT_EQ(Run(), 0) << output;
    // The index and the page image must both go; a page left behind would stay in the assets with
    // nothing that refers to it.
    EXPECT_FALSE(fs::exists(temp_ / "Beta.atlas"));
    EXPECT_FALSE(fs::exists(temp_ / "Beta.0.png"));
    // No Gamma folder exists, so by name alone this looks like a leftover. Its text is not an
    // atlas index, and that is what has to save it.
    EXPECT_TRUE(fs::exists(temp_ / "Gamma.atlas"));
    EXPECT_TRUE(fs::exists(temp_ / "Alpha.atlas"));
}

TEST_F(AtlasPackTool, AnImageThatDoesNotRasteriseFailsTheBuild) {
    ASSERT_EQ(Run(), 0) << output;
    // The first run made a stamp. It is removed here so that its absence after the failed run
    // tells something about that run.
    fs::remove(temp_ / "stamp");
    temp_.Write("Alpha/broken.svg", "<svg this is not");
    EXPECT_NE(Run(), 0);
    EXPECT_NE(output.find("Alpha did not pack cleanly"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(temp_ / "stamp")) << "the build step is not marked done";

    // The first failure must not leave a packed form that the next run takes as up to date, or the
    // build would pass on its second try with the broken drawing still there.
    EXPECT_NE(Run(), 0) << "nor on the next build";
    // Runs the tool with no arguments at all, which must also end in a status other than 0.
    EXPECT_EQ(std::system((kTool + " > /dev/null 2>&1").c_str()) == 0, false) << "no atlases folder given";
}

}  // namespace
}  // namespace tw
