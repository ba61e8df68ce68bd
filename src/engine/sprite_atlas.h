#pragma once
// A folder of PNG and SVG images packed into RGBA pages, so a frame of
// figures draws from one texture. The build packs the game's atlases ahead
// (tools/atlas_pack): beside the folder "atlases/IngameEnemy" it leaves the
// index "atlases/IngameEnemy.atlas" (see atlas_index.h) and the pages
// "atlases/IngameEnemy.0.png", ..., which load without rasterising anything;
// a packed page is decoded the first time it is asked for, so a screen that
// shows three sprites of an atlas pays for their pages only.
// Packing needs no renderer; textures are made on first use, once per
// renderer and page.
// The decoded pages of packed atlases (pixels and textures) share one byte
// budget over every atlas: between frames (TrimPages) the least recently
// used go, to be decoded again when next asked for, but never one used since
// the last trim, so nothing a frame holds goes under it. Where the renderer
// does not read a page's pixels (a GPU target) they are freed once its
// texture is made. Pages packed in memory stay: they have no file.
// A page can be asked for ahead (Prefetch): worker threads decode it while
// the game goes on, and the frame that first draws it finds it ready (or
// waits for the decode in flight rather than decoding it twice). Only the
// main thread touches pages and the budget: a finished decode is taken in
// there, at the next TrimPages or when the page is asked for.
#include <SDL_render.h>
#include <SDL_surface.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite.h"
#include "engine/surface_ptr.h"

namespace tw {

struct PageDecode;

class SpriteAtlas {
public:
    static constexpr int kMaxPageSize = 4096;
    static constexpr int kPadding = 2;

    // Loads every .png and .svg file of the folder (not its sub-folders).
    // Unreadable images are skipped with a log line; a missing folder gives
    // nothing. Images larger than a page are skipped; more images than fit
    // one page spill onto further pages.
    static std::unique_ptr<SpriteAtlas> LoadFolder(const std::string& folder, int maxPageSize = kMaxPageSize);
    // The packed form when its index exists, else the folder's images. A
    // packed form that fails its checks is logged and the folder's images
    // loaded instead; nullptr (logged) when neither gives a sprite.
    static std::unique_ptr<SpriteAtlas> Load(const std::string& folder, int maxPageSize = kMaxPageSize);
    // Only the packed form: nullptr, logged, when the index is missing or
    // malformed, a page file is missing or is not a PNG of at most
    // kMaxPageSize a side, or a rect leaves its page. The pages' pixels are
    // decoded on first use; one that then fails to decode is logged and
    // stays transparent.
    static std::unique_ptr<SpriteAtlas> LoadPacked(const std::string& folder);
    // One sprite named name from PNG or JPEG bytes in memory (a downloaded
    // icon); nullptr, logged, when they do not decode or exceed a page.
    static std::unique_ptr<SpriteAtlas> FromImageBytes(std::string name, std::string_view bytes);
    // Whether FromImageBytes would take these bytes (they decode and fit a page).
    static bool ImageBytesDecode(std::string_view bytes);
    // One transparent sprite whose pixels the owner replaces (video frames).
    static std::unique_ptr<SpriteAtlas> Blank(std::string name, int width, int height);
    // Copies RGBA32 rows of the page's size into page 0; the textures made
    // from it are brought up to date the next time they are asked for.
    void ReplacePixels(const void* rgba, int pitch);

    // Writes the packed form beside the folder, replacing an older one; false
    // (logged) when a file cannot be written.
    bool SavePacked(const std::string& folder) const;

    static std::string PackedIndexPath(const std::string& folder);
    static std::string PackedPagePath(const std::string& folder, int page);

    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The folder's own name ("IngameEnemy").
    const std::string& Name() const { return name_; }
    // Different for every atlas made in the run, so what is cached of its
    // sprites is never taken for another's at the same address.
    uint64_t Serial() const { return serial_; }
    // Changes with every ReplacePixels, so copies made from the old pixels are told apart.
    uint64_t PixelVersion() const { return pixelVersion_; }

    // Every sprite in plain byte-wise name order ("frame10" before "frame2").
    const std::vector<Sprite>& Sprites() const { return sprites_; }
    // The sprite of that exact name; nullptr (logged once per name) when absent.
    const Sprite* Find(std::string_view name) const;
    // Sprites whose names begin with prefix, in name order.
    std::vector<const Sprite*> FindByPrefix(std::string_view prefix) const;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // RGBA32 pixels of a page (decoded now if packed and not yet decoded);
    // nullptr for a page that does not exist. Valid until the next TrimPages.
    const SDL_Surface* PageSurface(int page) const;
    // A page's size without decoding it ({0, 0} for a page that does not exist).
    SDL_Point PageSize(int page) const;
    // Whether the page's pixels are held now (decoded, and not evicted since).
    bool PageDecoded(int page) const;

    // How much room a page asked for ahead may take under the budget. Soon
    // (the next bout, a screen opening): the place of pages unused for two
    // frames; decoded, it is kept as if last used a frame ago, before older
    // pages, and a page held already is kept so too (one asked for every
    // frame stays). Spare (a screen that may open): only the budget's free
    // room; decoded, it is the first to go again.
    using Ahead = PageAhead;
    // Starts decoding the page on a worker thread (before any spare one);
    // nothing for a page that is held, already in flight, failed before,
    // packed in memory or absent, nor when the budget has no room for it
    // (beside the pages of the last two frames and those in flight, or beside
    // every page held when spare): it would only be evicted unused. Spare
    // pages, in flight or not drawn yet, give way to a page wanted soon.
    void Prefetch(int page, Ahead ahead = Ahead::Soon) const;
    // The pages of these sprites (nullptr ones skipped).
    static void Prefetch(const std::vector<const Sprite*>& sprites, Ahead ahead = Ahead::Soon);
    // Whether asking ahead decodes anything (on by default): a run that draws
    // no frames (headless) turns it off, so nothing is decoded for nobody.
    static void SetAskAhead(bool on);
    // Waits for every decode in flight and takes them in (tests, benchmarks).
    static void AwaitDecodes();

    // The page's texture for this renderer, made on first call and kept.
    // nullptr (logged once) when the renderer cannot hold it.
    SDL_Texture* Texture(SDL_Renderer* renderer, int page = 0) const;
    // Destroys every atlas's textures made for this renderer; the backend
    // calls it before destroying the renderer.
    static void ReleaseTexturesOf(SDL_Renderer* renderer);

    // What the decoded pages of packed atlases may hold at most, their
    // textures included: a frame's pages a few times over, and room for the
    // wardrobe's four icon pages asked for ahead while the title idles.
    static constexpr size_t kPageBudgetBytes = 48u << 20;
    static void SetPageBudget(size_t bytes);
    // Between frames: evicts the least recently used pages not used since
    // the last call until the pages are within the budget.
    static void TrimPages();
    // Bytes the evictable pages hold now (pixels and textures, 4 a pixel).
    static size_t PageBytes();

private:
    struct RendererTextures {
        SDL_Renderer* renderer = nullptr;
        std::vector<SDL_Texture*> pages;
        std::vector<bool> tried;
        uint64_t pixelVersion = 0;  // of pixelVersion_ when last uploaded
    };
    struct Loaded;
    struct Page {
        SurfacePtr surface;  // null until a packed page is decoded
        SDL_Point size{};
        std::string file;    // the packed page's PNG; empty for a page packed here
        bool failed = false; // did not decode: kept transparent, not tried again
        size_t bytes = 0;    // held under the page budget: pixels and textures
        uint64_t lastUsed = 0;
        std::shared_ptr<PageDecode> pending{};  // asked for ahead, not taken in yet
    };

    explicit SpriteAtlas(std::string name);
    void Pack(std::vector<Loaded>& images, int maxPageSize);
    void SortSprites();
    SDL_Surface* PageAt(int page) const;
    void ReleaseTextures(SDL_Renderer* renderer);
    // Pages that can be decoded again from their file come under the budget.
    bool Evictable(int page) const;
    // The page's use this frame, and a change of the bytes it holds.
    void Touch(int page) const;
    void Account(int page, long long bytes) const;
    // Its pixels and textures gone; decoded again on next use.
    void Evict(int page) const;
    // A decode asked for ahead, or one made now, held from here on; one that
    // failed is logged and kept transparent.
    void TakeDecoded(int page) const;
    // Takes in the decodes asked ahead that have finished (all: waiting for them).
    static void TakeFinishedDecodes(bool wait);
    // Whether the budget holds that many more bytes beside the pages held
    // and in flight (for a page wanted soon: those, spare ones aside, used in
    // the last two frames or wanted soon too).
    static bool RoomAhead(size_t bytes, Ahead ahead);

    std::string name_;
    uint64_t serial_;
    std::vector<Sprite> sprites_;
    mutable std::vector<Page> pages_;
    mutable std::vector<RendererTextures> textures_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
    uint64_t pixelVersion_ = 0;
};

}  // namespace tw
