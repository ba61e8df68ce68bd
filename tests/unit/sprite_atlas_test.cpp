/*
 * Checks the sprite atlas from image files to drawn pixels. Fixtures write small images whose
 * colours encode image and position, load them with LoadFolder, and compare sprite rectangles on
 * the atlas pages against those colours. The later fixtures build on each other: one saves the
 * packed form, an index plus page images beside the folder, the next puts its pages under a memory
 * budget, and the last asks for pages ahead on worker threads. Budget, byte count and the switch
 * for asking ahead are shared by all atlases, so the tests measure against a baseline and set
 * those values back. TrimPages marks the end of a frame, and the order of page uses and trims
 * decides which pages stay.
 */
#include "engine/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/atlas_index.h"
#include "engine/files.h"
#include "engine/log.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

using Rgba = std::array<uint8_t, 4>;

// Every pixel tells where it came from, so a flipped or shifted copy shows.
Rgba Pattern(int index, int x, int y) {
    // For the images in kImages nothing wraps past 255: the largest values are 29 * 7 = 203, 39 *
    // 5 = 195 and 5 * 40 = 200. Alpha stays at 250 or more, so an image pixel is never mistaken
    // for transparent padding.
    return {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(index * 40),
            static_cast<uint8_t>(255 - index)};
}

// Needs a surface with four bytes per pixel in R, G, B, A order, which RGBA32 gives on any byte
// order. Rows are stepped by pitch, as a row may be longer than its pixels.
Rgba PixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct Image {
    std::string name;
    int width, height;
};

// Writes an image filled with its pattern. A failed ASSERT here returns from this helper only, and
// the caller goes on. The folder must exist already.
void SavePng(const std::string& folder, const Image& image, int index) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba c = Pattern(index, x, y);
            std::copy(c.begin(), c.end(), static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, (folder + "/" + image.name + ".png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The position in this list is the index passed to Pattern, so reordering it changes the colours.
// The list is unsorted on purpose of the name checks: the atlas has to do the sorting. The 40 px
// height of icon exceeds the 36 px page used further down, and dup shares its name with an SVG.
const std::vector<Image> kImages = {
    {"enemy_0_1", 10, 20}, {"enemy_0_2", 30, 12}, {"enemy_0_10", 7, 7},
    {"enemy_1_1", 25, 25}, {"icon", 3, 40},       {"dup", 4, 4},
};

// The atlas folder "Figures" in a temporary folder, which also takes its packed form.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_.Write("Figures/shape.svg",
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\">"
                    "<rect width=\"12\" height=\"8\" fill=\"#00ff00\"/></svg>");
        // 9x9 against the 4x4 of dup.png, so the width alone shows which of the two was loaded.
        root_.Write("Figures/dup.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>");
        root_.Write("Figures/broken.png", "this is not an image");
        root_.Write("Figures/notes.txt", "ignored");
        // Comes after the writes above, which create the folder; IMG_SavePNG does not create one.
        for (size_t i = 0; i < kImages.size(); ++i) SavePng(folder_, kImages[i], static_cast<int>(i));
    }

    // Each sprite's pixels are its image's, and sprites keep the padding apart.
    static void ExpectPackedFaithfully(const SpriteAtlas& atlas) {
        const auto& sprites = atlas.Sprites();
        for (size_t i = 0; i < kImages.size(); ++i) {
            const Sprite* sprite = atlas.Find(kImages[i].name);
            ASSERT_NE(sprite, nullptr) << kImages[i].name;
            // A sprite points back at the atlas that owns it, so it must not be used after that
            // atlas is gone.
            EXPECT_EQ(sprite->atlas, &atlas);
            EXPECT_EQ(sprite->Width(), kImages[i].width) << sprite->name;
            EXPECT_EQ(sprite->Height(), kImages[i].height) << sprite->name;
            const SDL_Surface* page = atlas.PageSurface(sprite->page);
            ASSERT_NE(page, nullptr);
            const SDL_Rect& r = sprite->rect;
            // The padding is kept at the page edges as well as between sprites.
            EXPECT_GE(r.x, SpriteAtlas::kPadding);
            EXPECT_GE(r.y, SpriteAtlas::kPadding);
            EXPECT_LE(r.x + r.w + SpriteAtlas::kPadding, page->w);
            EXPECT_LE(r.y + r.h + SpriteAtlas::kPadding, page->h);
            for (int y = 0; y < r.h; ++y) {
                for (int x = 0; x < r.w; ++x) {
                    ASSERT_EQ(PixelAt(page, r.x + x, r.y + y), Pattern(static_cast<int>(i), x, y))
                        << sprite->name << " at " << x << "," << y;
                }
            }
            EXPECT_EQ(PixelAt(page, r.x - 1, r.y)[3], 0) << "padding is transparent";
        }
        // Compares the sprites in pairs. Equal coordinates on different pages are no conflict, so
        // those pairs are skipped.
        for (size_t a = 0; a < sprites.size(); ++a) {
            for (size_t b = 0; b < sprites.size(); ++b) {
                if (a == b || sprites[a].page != sprites[b].page) continue;
                const SDL_Rect& r = sprites[a].rect;
                const int pad = SpriteAtlas::kPadding;
                // One rectangle is grown by the padding on all four sides. Rectangles that merely
                // share an edge do not intersect for SDL, so a gap of exactly kPadding passes and
                // one pixel less fails.
                const SDL_Rect grown{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
                EXPECT_FALSE(SDL_HasIntersection(&grown, &sprites[b].rect))
                    << sprites[a].name << " touches " << sprites[b].name;
            }
        }
    }

    // Declared before folder_, whose initializer reads it: members are initialized in the order of
    // declaration.
    test::TempFolder root_;
    const std::string folder_ = root_ / "Figures";
};

TEST_F(SpriteAtlasTest, LoadsPngAndSvgAndSkipsTheRest) {
    Log::Capture log;
    auto atlas = SpriteAtlas::LoadFolder(folder_);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Figures");
    EXPECT_TRUE(log.Contains("broken.png"));
    EXPECT_TRUE(log.Contains("dup.svg"));

    std::vector<std::string> names;
    for (const Sprite& s : atlas->Sprites()) names.push_back(s.name);
    // Sorted by characters, not by number, so enemy_0_10 comes before enemy_0_2. The broken image
    // and the text file are left out, and dup appears once.
    const std::vector<std::string> expected = {"dup",       "enemy_0_1", "enemy_0_10", "enemy_0_2",
                                               "enemy_1_1", "icon",      "shape"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(atlas->PageCount(), 1);
    EXPECT_EQ(atlas->Find("dup")->Width(), 4) << "the PNG wins over the SVG of the same name";
    ExpectPackedFaithfully(*atlas);

    const Sprite* shape = atlas->Find("shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Width(), 12);
    EXPECT_EQ(shape->Height(), 8);
    // The middle of the 12x8 rectangle, away from edges that the SVG rasterizer might blend.
    const Rgba green = PixelAt(atlas->PageSurface(0), shape->rect.x + 6, shape->rect.y + 4);
    EXPECT_EQ(green, (Rgba{0, 255, 0, 255}));
}

TEST_F(SpriteAtlasTest, LookupByNameAndPrefix) {
    auto atlas = SpriteAtlas::LoadFolder(folder_);
    ASSERT_NE(atlas, nullptr);

    std::vector<std::string> names;
    for (const Sprite* s : atlas->FindByPrefix("enemy_0_")) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"enemy_0_1", "enemy_0_10", "enemy_0_2"}));
    EXPECT_TRUE(atlas->FindByPrefix("enemy_2_").empty());
    EXPECT_TRUE(atlas->FindByPrefix("zzz").empty());
    EXPECT_EQ(atlas->FindByPrefix("").size(), atlas->Sprites().size());

    Log::Capture log;
    // Find needs the whole name, so a text that only begins other names finds nothing.
    EXPECT_EQ(atlas->Find("enemy_0"), nullptr);
    EXPECT_EQ(atlas->Find("enemy_0"), nullptr);
    EXPECT_EQ(atlas->Find("ENEMY_0_1"), nullptr) << "names are case-sensitive";
    const std::string& text = log.Text();
    // First and last position are equal when the log holds the name no more than once. The
    // upper-case lookup does not disturb this, as the search is case-sensitive.
    EXPECT_EQ(text.find("enemy_0"), text.rfind("enemy_0")) << "a missing name is logged once:\n" << text;
    EXPECT_TRUE(log.Contains("ENEMY_0_1"));
}

TEST_F(SpriteAtlasTest, SpillsOntoFurtherPagesAndSkipsOversizedImages) {
    Log::Capture log;
    // Limits the pages to 36 px a side, too small for the images to share one page.
    auto atlas = SpriteAtlas::LoadFolder(folder_, 36);
    ASSERT_NE(atlas, nullptr);
    EXPECT_GT(atlas->PageCount(), 1);
    EXPECT_TRUE(log.Contains("icon"));  // 40 px tall: larger than a page
    EXPECT_EQ(atlas->Find("icon"), nullptr);
    for (int page = 0; page < atlas->PageCount(); ++page) {
        EXPECT_LE(atlas->PageSurface(page)->w, 36);
        EXPECT_LE(atlas->PageSurface(page)->h, 36);
    }
    // One past the last page gives null instead of reading beyond the pages.
    EXPECT_EQ(atlas->PageSurface(atlas->PageCount()), nullptr);
}

TEST(SpriteAtlasFolder, MissingOrEmptyFolder) {
    test::TempFolder folder;
    Log::Capture log;
    // A missing folder gives null and a log line, while an existing folder without images gives a
    // valid atlas with no sprites and no pages.
    EXPECT_EQ(SpriteAtlas::LoadFolder(folder / "absent"), nullptr);
    EXPECT_TRUE(log.Contains("absent"));
    // The trailing slash must not end up as an empty atlas name.
    auto empty = SpriteAtlas::LoadFolder(folder.String() + "/");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Name(), folder.Path().filename().string());
    EXPECT_TRUE(empty->Sprites().empty());
    EXPECT_EQ(empty->PageCount(), 0);
}

TEST_F(SpriteAtlasTest, TextureIsMadeOncePerRendererAndDrawsThePixels) {
    auto atlas = SpriteAtlas::LoadFolder(folder_);
    ASSERT_NE(atlas, nullptr);
    // The software renderer draws into this surface, so the result can be read with PixelAt. It
    // has to outlive the renderer.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();

    SDL_Texture* texture = atlas->Texture(renderer);
    ASSERT_NE(texture, nullptr);
    // The same pointer shows that the texture was kept and not made a second time.
    EXPECT_EQ(atlas->Texture(renderer), texture);
    EXPECT_EQ(atlas->Texture(nullptr), nullptr);
    EXPECT_EQ(atlas->Texture(renderer, 5), nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, atlas->PageSurface(0)->w);
    EXPECT_EQ(h, atlas->PageSurface(0)->h);

    const Sprite* sprite = atlas->Find("enemy_1_1");
    const SDL_Rect destination{0, 0, sprite->Width(), sprite->Height()};
    // Without blending the pixels are copied as they are. With it, the slightly transparent
    // pattern would mix with the target and the colours would differ.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, &sprite->rect, &destination);
    SDL_RenderPresent(renderer);
    const Rgba drawn = PixelAt(target, 4, 9);
    // Index 3 is enemy_1_1, so the colour is 4 * 7 = 28, 9 * 5 = 45 and 3 * 40 = 120. Alpha is
    // left out of the comparison.
    const Rgba expected = Pattern(3, 4, 9);
    EXPECT_EQ(drawn[0], expected[0]);
    EXPECT_EQ(drawn[1], expected[1]);
    EXPECT_EQ(drawn[2], expected[2]);

    SpriteAtlas::ReleaseTexturesOf(renderer);
    EXPECT_NE(atlas->Texture(renderer), nullptr) << "made again after a release";
    // The check before this made a new texture, so a second release is needed. Destroying a
    // renderer also destroys its textures, and the atlas must not be left holding pointers to
    // them.
    SpriteAtlas::ReleaseTexturesOf(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}


// ---- The packed form ------------------------------------------------------------------

namespace fs = std::filesystem;

// Every sprite of the first atlas is in the second with its size and pixels.
void ExpectSamePixels(const SpriteAtlas& expected, const SpriteAtlas& actual) {
    // Equal counts plus a hit for each expected name mean that the second atlas has no extra
    // sprites.
    ASSERT_EQ(expected.Sprites().size(), actual.Sprites().size());
    for (const Sprite& e : expected.Sprites()) {
        const Sprite* a = actual.Find(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->atlas, &actual);
        ASSERT_EQ(a->Width(), e.Width()) << e.name;
        ASSERT_EQ(a->Height(), e.Height()) << e.name;
        // The two sprites may lie on different pages and at different places, so pixels are
        // compared relative to each one's own rectangle.
        const SDL_Surface* from = expected.PageSurface(e.page);
        const SDL_Surface* to = actual.PageSurface(a->page);
        ASSERT_NE(to, nullptr) << e.name;
        for (int y = 0; y < e.rect.h; ++y) {
            for (int x = 0; x < e.rect.w; ++x) {
                ASSERT_EQ(PixelAt(to, a->rect.x + x, a->rect.y + y), PixelAt(from, e.rect.x + x, e.rect.y + y))
                    << e.name << " at " << x << "," << y;
            }
        }
    }
}

class PackedAtlasTest : public SpriteAtlasTest {
protected:
    void SetUp() override {
        // Must run first, because it writes the images that are loaded and packed here.
        SpriteAtlasTest::SetUp();
        Log::Capture quiet;  // the fixture's broken image
        loose_ = SpriteAtlas::LoadFolder(folder_);
        ASSERT_NE(loose_, nullptr);
        // Writes Figures.atlas and the pages Figures.0.png and up beside the folder, not inside
        // it, so LoadFolder does not pick them up as images.
        ASSERT_TRUE(loose_->SavePacked(folder_));
    }

    std::string Index() const { return Files::ReadAll(root_ / "Figures.atlas").value_or(""); }
    // Rewrites the index after a change to its entries.
    void EditIndex(const std::function<void(AtlasIndex&)>& edit) const {
        // Goes through the parser and back to text, so the index stays well formed apart from the
        // one value that a test changes.
        std::string error;
        auto index = AtlasIndex::Parse(Index(), error);
        ASSERT_TRUE(index) << error;
        edit(*index);
        root_.Write("Figures.atlas", index->Format());
    }
    // A PNG header of that size and nothing after it.
    static std::string PngHeader(uint32_t w, uint32_t h) {
        // The length is given because the text contains zero bytes, at which a plain C string
        // would end. The 16 bytes are the 8-byte PNG signature, the 4-byte chunk length and the
        // chunk type.
        std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // Width and height follow as four bytes each, highest byte first: 5000 is 0x1388 and
        // becomes 00 00 13 88.
        for (uint32_t v : {w, h}) {
            for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((v >> shift) & 0xff);
        }
        return header;
    }

    std::unique_ptr<SpriteAtlas> loose_;
};

TEST_F(PackedAtlasTest, LoadsTheFolderLoadsPixelsFromItsPages) {
    EXPECT_TRUE(fs::is_regular_file(root_ / "Figures.0.png"));
    EXPECT_FALSE(fs::exists(root_ / "Figures.1.png"));
    // The header line is 19 characters long, its line break included.
    EXPECT_EQ(Index().substr(0, 19), "tw-atlas 1 pages 1\n");

    Log::Capture log;
    auto packed = SpriteAtlas::LoadPacked(folder_);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->Name(), "Figures");
    EXPECT_EQ(packed->PageCount(), loose_->PageCount());
    ExpectSamePixels(*loose_, *packed);
    ExpectPackedFaithfully(*packed);
    EXPECT_TRUE(log.Text().empty()) << log.Text();

    // Load takes the packed form over the folder: an image gone from the
    // folder is still there.
    fs::remove(folder_ + "/icon.png");
    // Also passes a trailing slash, which must neither hide the packed form nor change the name.
    auto chosen = SpriteAtlas::Load(folder_ + "/");
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen->Find("icon"), nullptr);
    EXPECT_EQ(chosen->Name(), "Figures");
}

TEST_F(PackedAtlasTest, SeveralPagesRoundTripAndARepackRemovesPagesNoLongerUsed) {
    std::unique_ptr<SpriteAtlas> small;
    {
        Log::Capture quiet;  // the 40 px icon does not fit a 36 px page
        small = SpriteAtlas::LoadFolder(folder_, 36);
    }
    // More than two pages are needed so that Figures.1.png and Figures.2.png exist for the repack
    // to remove.
    ASSERT_GT(small->PageCount(), 2);
    ASSERT_TRUE(small->SavePacked(folder_));
    auto packed = SpriteAtlas::LoadPacked(folder_);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->PageCount(), small->PageCount());
    ExpectSamePixels(*small, *packed);

    // Packs the one-page atlas over the files of the larger one. Pages left behind would not
    // belong to the new index.
    ASSERT_TRUE(loose_->SavePacked(folder_));
    EXPECT_FALSE(fs::exists(root_ / "Figures.1.png"));
    EXPECT_FALSE(fs::exists(root_ / "Figures.2.png"));
    packed = SpriteAtlas::LoadPacked(folder_);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->PageCount(), 1);
    ExpectSamePixels(*loose_, *packed);
}

// The shared page budget set for one test, and put back after it.
class PageBudgetTest : public PackedAtlasTest {
protected:
    void SetUp() override {
        PackedAtlasTest::SetUp();
        Log::Capture quiet;  // the 40 px icon does not fit a 36 px page
        small_ = SpriteAtlas::LoadFolder(folder_, 36);
        ASSERT_GT(small_->PageCount(), 2);
        // Replaces the one-page form from the base fixture with one of several small pages, which
        // the budget tests can keep or drop one by one.
        ASSERT_TRUE(small_->SavePacked(folder_));
        packed_ = SpriteAtlas::LoadPacked(folder_);
        ASSERT_NE(packed_, nullptr);
        // The byte count covers all atlases, so what is held before a test touches packed_ is
        // stored as a baseline. Budgets in the tests are set as held_ plus the room wanted, and
        // Held() subtracts it again.
        SpriteAtlas::TrimPages();
        held_ = SpriteAtlas::PageBytes();
    }
    void TearDown() override { SpriteAtlas::SetPageBudget(SpriteAtlas::kPageBudgetBytes); }

    // A decoded page takes four bytes per pixel. The first factor is cast so that the product is
    // computed in size_t rather than int.
    size_t Bytes(int page) const {
        const SDL_Point size = packed_->PageSize(page);
        return static_cast<size_t>(size.x) * size.y * 4;
    }
    // What this test's pages hold.
    size_t Held() const { return SpriteAtlas::PageBytes() - held_; }

    std::unique_ptr<SpriteAtlas> small_, packed_;
    size_t held_ = 0;
};

TEST_F(PageBudgetTest, TheLeastRecentlyUsedPageGoesAndComesBackWithItsPixels) {
    SpriteAtlas::SetPageBudget(held_ + Bytes(1) + Bytes(2));
    // Each round is a frame of its own, which makes page 0 older than page 1.
    for (int page : {0, 1}) {
        ASSERT_NE(packed_->PageSurface(page), nullptr);
        SpriteAtlas::TrimPages();
    }
    EXPECT_EQ(Held(), Bytes(0) + Bytes(1)) << "within the budget nothing goes";
    // Reading page 1 again in a new frame refreshes it. The pointer is kept to show later that the
    // page was never dropped and decoded anew.
    const SDL_Surface* second = packed_->PageSurface(1);
    SpriteAtlas::TrimPages();
    // A third page goes over the budget, which has room for pages 1 and 2 only, so the next trim
    // must drop one.
    ASSERT_NE(packed_->PageSurface(2), nullptr);
    SpriteAtlas::TrimPages();
    EXPECT_EQ(Held(), Bytes(1) + Bytes(2)) << "page 0, used longest ago, went";
    EXPECT_EQ(packed_->PageSurface(1), second) << "page 1 was kept";
    ExpectSamePixels(*small_, *packed_);  // page 0 decoded again, every pixel as before
}

TEST_F(PageBudgetTest, PagesUsedThisFrameStayWhateverTheBudget) {
    SpriteAtlas::SetPageBudget(0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const int pages = packed_->PageCount();
    size_t all = 0;
    for (int page = 0; page < pages; ++page) {
        ASSERT_NE(packed_->PageSurface(page), nullptr);
        all += Bytes(page);
    }
    // A software target keeps the pixels beside the texture: both count.
    ASSERT_NE(packed_->Texture(renderer, 0), nullptr);
    all += Bytes(0);
    EXPECT_EQ(Held(), all);
    // Even with a budget of 0 the pages read since the last trim stay, since their surfaces and
    // textures may still be in use by the frame.
    SpriteAtlas::TrimPages();
    EXPECT_EQ(Held(), all) << "every page was in use this frame";
    // In this new frame only the last page is touched, through its texture. That use must protect
    // its pixels as well, hence twice its bytes after the trim.
    ASSERT_NE(packed_->Texture(renderer, pages - 1), nullptr);
    SpriteAtlas::TrimPages();
    EXPECT_EQ(Held(), 2 * Bytes(pages - 1)) << "only the page used in the last frame stays, pixels and texture";
    // A frame without any use, so the budget of 0 now applies to everything.
    SpriteAtlas::TrimPages();
    EXPECT_EQ(Held(), 0u);
    EXPECT_NE(packed_->Texture(renderer, 0), nullptr) << "made again after its page went";
    // Asking for the texture decoded page 0 again and counted it twice. The release takes off the
    // texture's share and leaves the pixels.
    SpriteAtlas::ReleaseTexturesOf(renderer);
    EXPECT_EQ(Held(), Bytes(0)) << "the released texture no longer counts";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    // The atlas is destroyed after the renderer, which works here because its textures were
    // released before that.
    packed_.reset();
    EXPECT_EQ(Held(), 0u) << "an atlas that goes takes its pages' bytes along";
}

// Pages asked for ahead, decoded by the workers.
class PrefetchTest : public PageBudgetTest {
protected:
    void Prefetch(const SpriteAtlas& atlas) const {
        for (int page = 0; page < atlas.PageCount(); ++page) atlas.Prefetch(page);
    }
    // A packed atlas of one page of noise, slow enough to decode that a
    // page asked for just after its prefetch finds the decode in flight.
    std::unique_ptr<SpriteAtlas> NoisePage(const std::string& name, int side) const {
        const std::string folder = root_ / name;
        fs::create_directories(folder);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        uint32_t seed = 12345;
        auto* bytes = static_cast<uint8_t*>(s->pixels);
        // A linear congruential generator whose top byte becomes the pixel byte. Unsigned overflow
        // wraps by definition and the seed restarts with each call, so two pages of the same size
        // get identical noise. Noise hardly compresses, which keeps the PNG large.
        for (int i = 0; i < s->pitch * side; ++i) bytes[i] = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        EXPECT_EQ(IMG_SavePNG(s, (folder + "/noise.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        auto loose = SpriteAtlas::LoadFolder(folder);
        EXPECT_TRUE(loose && loose->SavePacked(folder));
        return SpriteAtlas::LoadPacked(folder);
    }
};

TEST_F(PrefetchTest, PagesAskedForAheadAreDecodedOnceWithTheSamePixels) {
    // Loading the packed form reads no pixels, so the prefetches below have work to do.
    ASSERT_FALSE(packed_->PageDecoded(0));
    Prefetch(*packed_);
    Prefetch(*packed_);  // asked twice: one decode each
    // Page numbers just outside both ends must be ignored.
    packed_->Prefetch(-1);
    packed_->Prefetch(packed_->PageCount());
    // Blocks until the requested decodes are finished and taken in; before that, PageDecoded may
    // still be false.
    SpriteAtlas::AwaitDecodes();
    size_t all = 0;
    for (int page = 0; page < packed_->PageCount(); ++page) {
        EXPECT_TRUE(packed_->PageDecoded(page)) << page;
        all += Bytes(page);
    }
    EXPECT_EQ(Held(), all) << "each page counted once";
    const SDL_Surface* first = packed_->PageSurface(0);
    packed_->Prefetch(0);  // held: nothing to do
    SpriteAtlas::AwaitDecodes();
    EXPECT_EQ(packed_->PageSurface(0), first);
    ExpectSamePixels(*small_, *packed_);

    // By sprite, as a screen asks: only the pages those sprites are on.
    auto again = SpriteAtlas::LoadPacked(folder_);
    ASSERT_NE(again, nullptr);
    const Sprite* sprite = again->Find("enemy_1_1");
    ASSERT_NE(sprite, nullptr);
    // A null entry is skipped, so a caller can pass the result of a failed Find.
    SpriteAtlas::Prefetch({nullptr, sprite});
    SpriteAtlas::AwaitDecodes();
    for (int page = 0; page < again->PageCount(); ++page) EXPECT_EQ(again->PageDecoded(page), page == sprite->page) << page;
}

TEST_F(PrefetchTest, WithAskingAheadOffNothingIsDecodedBeforeItIsRead) {
    // A switch for the whole process. It is turned on again before the checks, so a failed ASSERT
    // cannot leave it off for later tests.
    SpriteAtlas::SetAskAhead(false);
    Prefetch(*packed_);
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::SetAskAhead(true);
    for (int page = 0; page < packed_->PageCount(); ++page) EXPECT_FALSE(packed_->PageDecoded(page)) << page;
    ExpectSamePixels(*small_, *packed_);  // decoded as they are read
}

TEST_F(PrefetchTest, APageAskedForDuringItsDecodeWaitsForThatDecode) {
    auto noise = NoisePage("Noise", 1400);
    ASSERT_NE(noise, nullptr);
    // Same side and same seed, so this atlas has the same pixels. It is read without a prefetch
    // and serves as the reference.
    auto expected = NoisePage("NoiseAgain", 1400);
    const SDL_Surface* want = expected->PageSurface(0);
    noise->Prefetch(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a worker has started it
    const SDL_Surface* got = noise->PageSurface(0);
    ASSERT_NE(got, nullptr);
    // Compares whole rows with their pitch, which works because both pages have the same size and
    // format.
    ASSERT_EQ(std::memcmp(got->pixels, want->pixels, static_cast<size_t>(got->pitch) * got->h), 0);
    const size_t held = SpriteAtlas::PageBytes();
    // If the worker's result were still pending, it would be taken in here, and either the surface
    // pointer or the byte count would change.
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::TrimPages();
    EXPECT_EQ(noise->PageSurface(0), got) << "the decode was taken in once, not again after it";
    EXPECT_EQ(SpriteAtlas::PageBytes(), held);
}

TEST_F(PrefetchTest, APageThatFailsOnAWorkerIsLoggedOnceAndDrawnTransparent) {
    const SDL_Point size = packed_->PageSize(1);
    // The atlas was loaded in SetUp but has not decoded this page, so the worker meets the damaged
    // file. The header keeps the right size and lacks the pixel data.
    root_.Write("Figures.1.png", PngHeader(static_cast<uint32_t>(size.x), static_cast<uint32_t>(size.y)));
    Log::Capture log;
    packed_->Prefetch(1);
    SpriteAtlas::AwaitDecodes();
    EXPECT_TRUE(log.Contains("cannot decode page")) << log.Text();
    EXPECT_TRUE(log.Contains("drawn transparent")) << log.Text();
    log.Clear();
    const SDL_Surface* page = packed_->PageSurface(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->w, size.x);
    ASSERT_EQ(page->h, size.y);
    for (int y = 0; y < page->h; ++y)
        for (int x = 0; x < page->w; ++x) ASSERT_EQ(PixelAt(page, x, y)[3], 0) << x << "," << y;
    packed_->Prefetch(1);
    SpriteAtlas::AwaitDecodes();
    EXPECT_EQ(packed_->PageSurface(1), page);
    EXPECT_TRUE(log.Text().empty()) << "logged once: " << log.Text();
    EXPECT_EQ(Held(), 0u) << "a transparent stand-in is not under the budget";
}

TEST_F(PrefetchTest, AnAtlasThatGoesWithDecodesInFlightLeavesNothingBehind) {
    // Both atlases are destroyed at the end of each round, with decodes possibly unfinished. Odd
    // rounds wait a millisecond so that a worker may have started, even rounds do not, which
    // varies the moment of destruction over the 20 rounds.
    for (int round = 0; round < 20; ++round) {
        auto noise = NoisePage("Noise" + std::to_string(round), 300);
        ASSERT_NE(noise, nullptr);
        noise->Prefetch(0);
        auto figures = SpriteAtlas::LoadPacked(folder_);
        Prefetch(*figures);
        if (round % 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::TrimPages();
    // packed_ has decoded nothing yet, so the count must be back at the baseline exactly.
    EXPECT_EQ(SpriteAtlas::PageBytes(), held_) << "nothing of the atlases gone is counted";
    // The workers go on serving.
    Prefetch(*packed_);
    SpriteAtlas::AwaitDecodes();
    ExpectSamePixels(*small_, *packed_);
}

TEST_F(PrefetchTest, TheBudgetHoldsWithPagesAskedForAhead) {
    using Ahead = SpriteAtlas::Ahead;
    const int last = packed_->PageCount() - 1;
    ASSERT_GE(last, 2);  // pages 0, 1 and last
    // Room for page 0 only, which is in use: nothing else is even decoded.
    SpriteAtlas::SetPageBudget(held_ + Bytes(0));
    // Page 0 is in use in this frame and fills the budget, so a prefetch may not push it out.
    ASSERT_NE(packed_->PageSurface(0), nullptr);
    Prefetch(*packed_);
    SpriteAtlas::AwaitDecodes();
    for (int page = 1; page <= last; ++page) EXPECT_FALSE(packed_->PageDecoded(page)) << page;
    SpriteAtlas::TrimPages();
    EXPECT_EQ(Held(), Bytes(0));

    // Wanted soon, a page takes the place of one unused for two frames.
    SpriteAtlas::SetPageBudget(held_ + Bytes(0) + Bytes(last) - 1);
    // The second trim since page 0 was read, so it now counts as unused for two frames. The budget
    // is one byte short of holding it together with the last page.
    SpriteAtlas::TrimPages();
    packed_->Prefetch(last);
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::TrimPages();
    EXPECT_TRUE(packed_->PageDecoded(last));
    EXPECT_FALSE(packed_->PageDecoded(0));
    EXPECT_EQ(Held(), Bytes(last));

    // Spare pages take only the free room, and give way to one wanted soon.
    SpriteAtlas::SetPageBudget(held_ + Bytes(last) + Bytes(0) + Bytes(1) - 1);
    // The budget is one byte short of three pages. The last page is held, page 0 fits beside it,
    // and page 1 finds no room, since a spare request pushes nothing out.
    packed_->Prefetch(0, Ahead::Spare);
    packed_->Prefetch(1, Ahead::Spare);
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::TrimPages();
    EXPECT_TRUE(packed_->PageDecoded(0));
    EXPECT_FALSE(packed_->PageDecoded(1)) << "no free room left for it";
    // Without a second argument the page counts as wanted soon. It may therefore take the place of
    // page 0, which was only a spare, while the last page stays.
    packed_->Prefetch(1);
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::TrimPages();
    EXPECT_TRUE(packed_->PageDecoded(1));
    EXPECT_FALSE(packed_->PageDecoded(0)) << "the spare page went first";
    EXPECT_TRUE(packed_->PageDecoded(last));
    EXPECT_EQ(Held(), Bytes(last) + Bytes(1));

    // Still in flight, a spare page gives way too.
    SpriteAtlas::SetPageBudget(held_);
    // With no room beyond the baseline, two frames without use empty this atlas, so the next step
    // starts from nothing.
    SpriteAtlas::TrimPages();
    SpriteAtlas::TrimPages();
    ASSERT_EQ(Held(), 0u);
    SpriteAtlas::SetPageBudget(held_ + Bytes(0) + Bytes(1) - 1);
    // Both requests are made before any trim. The room is one byte short of the two pages, so the
    // later, more urgent request has to displace the spare one even if its decode has begun.
    packed_->Prefetch(0, Ahead::Spare);
    packed_->Prefetch(1);
    SpriteAtlas::AwaitDecodes();
    SpriteAtlas::TrimPages();
    EXPECT_TRUE(packed_->PageDecoded(1));
    EXPECT_FALSE(packed_->PageDecoded(0));
}

TEST_F(PackedAtlasTest, AnUnusablePackedFormFallsBackToTheFolderOrRefuses) {
    struct Case {
        const char* what;
        // Spoils the packed form that was freshly saved for this case.
        std::function<void()> damage;
        // A part of the message that LoadPacked must log, specific enough to tell the causes
        // apart.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"index not an index", [&] { root_.Write("Figures.atlas", "hello\n"); }, "line 1: not an atlas index header"},
        {"index of another version", [&] { root_.Write("Figures.atlas", "tw-atlas 2 pages 1\n"); }, "version 2"},
        {"index empty", [&] { root_.Write("Figures.atlas", ""); }, "empty index"},
        {"a name twice",
         [&] { EditIndex([](AtlasIndex& index) { index.entries.push_back(index.entries.front()); }); },
         "was already given on line 2"},
        {"a rect outside its page",
         [&] { EditIndex([](AtlasIndex& index) { index.entries.back().rect.x = 60000; }); },
         "lies outside page 0"},
        {"a page the index does not have",
         [&] { EditIndex([](AtlasIndex& index) { index.entries.back().page = 1; }); }, "page 1 of 1 pages"},
        {"more pages than files",
         [&] { EditIndex([](AtlasIndex& index) { index.pageCount = 2; }); }, "Figures.1.png is missing"},
        {"page file missing", [&] { fs::remove(root_ / "Figures.0.png"); }, "Figures.0.png is missing"},
        {"page not a PNG", [&] { root_.Write("Figures.0.png", "GIF89a and more bytes than a header"); },
         "is not a PNG file"},
        {"page too large", [&] { root_.Write("Figures.0.png", PngHeader(5000, 16)); }, "is 5000x16, not 1 to 4096"},
        {"page empty", [&] { root_.Write("Figures.0.png", PngHeader(0, 16)); }, "is 0x16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saving again undoes the damage of the case before, so each case has a single cause.
        ASSERT_TRUE(loose_->SavePacked(folder_));
        c.damage();
        Log::Capture log;
        EXPECT_EQ(SpriteAtlas::LoadPacked(folder_), nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_TRUE(log.Contains("Figures.atlas") || log.Contains("Figures.0.png") || log.Contains("Figures.1.png"))
            << "the line names the file:\n" << log.Text();

        log.Clear();
        // Load meets the same damage but goes on to the image folder, which is untouched, and so
        // must give the same sprites as loose_.
        auto fallback = SpriteAtlas::Load(folder_);
        ASSERT_NE(fallback, nullptr);
        EXPECT_TRUE(log.Contains("loading the images of")) << log.Text();
        ExpectSamePixels(*loose_, *fallback);
    }

    // Neither form: no folder, or a folder without images.
    fs::rename(folder_, root_ / "Elsewhere");
    Log::Capture log;
    // The packed form still has the damage of the last case, so neither source is left.
    EXPECT_EQ(SpriteAtlas::Load(folder_), nullptr);
    EXPECT_TRUE(log.Contains("no folder")) << log.Text();
    fs::create_directory(folder_);
    log.Clear();
    // LoadFolder accepts a folder without images, but Load refuses it.
    EXPECT_EQ(SpriteAtlas::Load(folder_), nullptr);
    EXPECT_TRUE(log.Contains("has no images")) << log.Text();
}

TEST_F(PackedAtlasTest, APageThatFailsToDecodeIsLoggedAndDrawsNothing) {
    // The header is whole, so the load succeeds; the pixels fail on first use.
    const std::string page = Files::ReadAll(root_ / "Figures.0.png").value_or("");
    // Makes sure that the cut below really removes data.
    ASSERT_GT(page.size(), 100u);
    // The signature and header chunk of a PNG take 33 bytes, so the first 60 keep the size
    // readable and lose the pixels.
    root_.Write("Figures.0.png", page.substr(0, 60));
    Log::Capture log;
    auto packed = SpriteAtlas::LoadPacked(folder_);
    ASSERT_NE(packed, nullptr);
    EXPECT_TRUE(log.Text().empty()) << "nothing decoded yet:\n" << log.Text();

    const SDL_Surface* surface = packed->PageSurface(0);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(log.Contains("cannot decode page")) << log.Text();
    EXPECT_EQ(surface->w, loose_->PageSurface(0)->w);
    EXPECT_EQ(surface->h, loose_->PageSurface(0)->h);
    const Sprite* shape = packed->Find("shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(PixelAt(surface, shape->rect.x + 1, shape->rect.y + 1)[3], 0);
    log.Clear();
    // The same surface comes back, so the failed decode is not repeated on each read.
    EXPECT_EQ(packed->PageSurface(0), surface);
    EXPECT_TRUE(log.Text().empty()) << "logged once";
}

TEST_F(PackedAtlasTest, ANameTheIndexCannotHoldIsNotPacked) {
    // The file loads from the folder like any other; the space in its name is a problem for the
    // index alone.
    root_.Write("Figures/with space.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>");
    const std::string before = Index();
    std::unique_ptr<SpriteAtlas> spaced;
    {
        Log::Capture quiet;
        spaced = SpriteAtlas::LoadFolder(folder_);
    }
    ASSERT_NE(spaced->Find("with space"), nullptr);
    Log::Capture log;
    EXPECT_FALSE(spaced->SavePacked(folder_));
    EXPECT_TRUE(log.Contains("cannot be packed")) << log.Text();
    // The refusal must come before the index is written, or a name that cannot be stored would
    // cost the working packed form.
    EXPECT_EQ(Index(), before) << "the old packed form stays whole";
}

}  // namespace
}  // namespace tw
