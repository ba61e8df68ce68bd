/*
 * Builds atlases from loose images, a packed index with PNG pages, or single images, and hands out
 * their sprites, pixels and textures. Pages with a file are decoded on first use or ahead by
 * worker threads, charged to one budget shared by all atlases, and evicted oldest first by
 * TrimPages, which also advances the frame that uses are stamped with. Pages without a file keep
 * their pixels as long as the atlas lives. The budget and the list of live atlases have no lock,
 * so atlases belong to one thread; workers touch nothing but PageDecode jobs.
 */
#include "engine/sprite_atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/atlas_index.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory.h"
#include "engine/texture_versions.h"

namespace tw {
namespace fs = std::filesystem;

// A packed page decoded off the main thread. The worker owns it while
// Running; the page (main thread) takes the result once it is Finished.
struct PageDecode {
    // Moves from Queued to Running to Finished, or from Queued to Skipped; the last two are final.
    enum class State { Queued, Running, Finished, Skipped };  // Skipped: no worker will run it
    // The file, size and spare flag are set before the job is posted and only read afterwards, so
    // they need no lock; mutex guards state, surface and error.
    std::string file;
    SDL_Point size{};
    bool spare = false;
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Queued;
    SurfacePtr surface;
    std::string error;
};

// An image on its way from LoadFolder to Pack, which fills in page and rect and copies the pixels
// out.
struct SpriteAtlas::Loaded {
    std::string name;
    SurfacePtr surface;  // RGBA32
    int page = 0;
    SDL_Rect rect{};
};

namespace {

// Every live atlas, so a renderer going away can take its textures along.
// Never freed: atlases held by other statics are destroyed after it at exit.
std::vector<SpriteAtlas*>& LiveAtlases() {
    static auto* atlases = new std::vector<SpriteAtlas*>;
    return *atlases;
}

// The budget the evictable pages of every atlas share, and the frame
// their uses are stamped with.
struct PageBudget {
    size_t budget = SpriteAtlas::kPageBudgetBytes;
    // Surfaces and textures of evictable pages, both counted. Each page keeps its own share in
    // Page::bytes, and the two must change together.
    size_t bytes = 0;
    // Starts at 1 because the stamp 0 marks a spare page not drawn yet.
    uint64_t frame = 1;
    int inFlight = 0;  // pages asked for ahead and not yet taken in
    // Sizes come from the page headers, so the bytes are known before anything is decoded. What
    // Prefetch adds here, TakeDecoded or the atlas destructor takes off again.
    size_t inFlightSoon = 0, inFlightSpare = 0;  // their bytes
    bool askAhead = true;
    size_t& InFlightBytes(bool spare) { return spare ? inFlightSpare : inFlightSoon; }
};
PageBudget& Pages() {
    // Not freed either: the destructor of an atlas held by a static still updates these counts at
    // exit.
    static auto* budget = new PageBudget;
    return *budget;
}

// The stamp of a page asked for soon: as if used a frame ago (0 is kept for
// spare pages not drawn yet).
uint64_t LastFrame() { return std::max<uint64_t>(Pages().frame - 1, 1); }

// A packed page's pixels, on any thread; empty with the reason when they do
// not decode (SDL's error text is the calling thread's own).
struct Decoded {
    SurfacePtr surface;
    std::string error;
};
// Touches no atlas state, so a worker and the main thread can both call it. Exactly one of surface
// and error is filled on return.
Decoded DecodePage(const std::string& file, SDL_Point size) {
    Decoded out;
    out.surface.reset(IMG_Load(file.c_str()));
    if (out.surface && out.surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        out.surface.reset(SDL_ConvertSurfaceFormat(out.surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // The index's rects were checked against the header's size and the budget counts by it, so a
    // picture of another size is refused rather than drawn from.
    if (out.surface && (out.surface->w != size.x || out.surface->h != size.y)) {
        out.error = Concat("page ", file, " decodes to ", out.surface->w, "x", out.surface->h, ", its header said ",
                           size.x, "x", size.y);
        out.surface.reset();
    } else if (!out.surface) {
        out.error = Concat("cannot decode page ", file, ": ", IMG_GetError());
    }
    return out;
}

// A few threads that decode the pages asked for ahead, first asked first,
// those wanted soon before spare ones.
// Stopped at exit: what is still queued is left to the main thread.
std::atomic<bool> workersStopped{false};

// mutex_ guards the queues and stopping_; each job's own mutex guards its state and result. Only
// the destructor holds both at once, the queue's first, so the two cannot deadlock. Jobs are
// shared pointers: an atlas may drop its page while a worker is still decoding it.
class DecodeWorkers {
public:
    static DecodeWorkers* Get() {
        // The static below is destroyed at exit and must not be reached after that; callers get
        // null instead and decode for themselves.
        if (workersStopped) return nullptr;
        static DecodeWorkers workers;
        return &workers;
    }

    void Post(std::shared_ptr<PageDecode> job) {
        {
            std::lock_guard lock(mutex_);
            (job->spare ? spare_ : soon_).push_back(std::move(job));
        }
        wake_.notify_one();
    }

    ~DecodeWorkers() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so a worker between testing its wait condition and falling
            // asleep cannot miss the wake-up.
            stopping_ = true;
            for (auto* queue : {&soon_, &spare_}) {
                // Pages may still hold these jobs. Marked Skipped, they are decoded by Collect
                // itself; left Queued they would wait for no one, but a worker could no longer be
                // expected to start them.
                for (const auto& job : *queue) Skip(*job);
                queue->clear();
            }
        }
        wake_.notify_all();
        // A worker in the middle of a page finishes it first, so exit can take as long as one
        // decode. The join has to come before the queues and mutex are destroyed.
        for (std::thread& thread : threads_) thread.join();
        workersStopped = true;
    }

    // A queued decode no worker is to start (its page decodes it itself, or went).
    static void Skip(PageDecode& job) {
        std::lock_guard lock(job.mutex);
        // A job already Running or Finished is left alone, so a result that exists or is being
        // made stays collectable.
        if (job.state == PageDecode::State::Queued) job.state = PageDecode::State::Skipped;
    }

private:
    DecodeWorkers() {
        // The PNG loader sets itself up on first use: here, not on two threads at once.
        IMG_Init(IMG_INIT_PNG);
        // Leaves a core to the frame loop; a few suffice for a screen's pages.
        const unsigned cores = std::thread::hardware_concurrency();
        // Gives 1 thread for 1 or 2 cores, 2 for 3, and 3 for 4 or more. An unknown count is
        // reported as 0 and also gives 1.
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
    }

    void Run() {
#ifdef __linux__
        // Below the frame loop: on a core the two share, a decode takes the
        // frames' idle rest rather than time from a frame (never starved,
        // though: a frame may wait for it).
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
        for (;;) {
            std::shared_ptr<PageDecode> job;
            {
                std::unique_lock lock(mutex_);
                // The condition is tested again after each wake-up, since another worker may have
                // emptied the queue or the wake-up may be spurious.
                wake_.wait(lock, [&] { return stopping_ || !soon_.empty() || !spare_.empty(); });
                // Tested before the queues, so stopping wins over work still waiting.
                if (stopping_) return;
                // Spare pages are started only while no page wanted soon is queued; within a queue
                // the order is first in, first out.
                auto& queue = soon_.empty() ? spare_ : soon_;
                job = std::move(queue.front());
                queue.pop_front();
            }
            {
                std::lock_guard lock(job->mutex);
                // Between leaving the queue and this lock the job may have been skipped, by a page
                // that decoded itself or by an atlas that went away.
                if (job->state != PageDecode::State::Queued) continue;
                // From here on Collect waits for this thread instead of decoding the same page a
                // second time.
                job->state = PageDecode::State::Running;
            }
            // Runs with no lock held, so posting jobs and asking for their state do not wait for a
            // decode.
            Decoded decoded = DecodePage(job->file, job->size);
            {
                std::lock_guard lock(job->mutex);
                job->surface = std::move(decoded.surface);
                job->error = std::move(decoded.error);
                // Set under the same lock as the result, so whoever reads Finished also sees the
                // surface and error complete.
                job->state = PageDecode::State::Finished;
            }
            job->finished.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<PageDecode>> soon_, spare_;  // the pages wanted soon first
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// The result of a decode asked ahead: waited for while a worker runs it,
// decoded here when none has started it.
Decoded Collect(PageDecode& job) {
    std::unique_lock lock(job.mutex);
    if (job.state == PageDecode::State::Queued || job.state == PageDecode::State::Skipped) {
        // Marked before the lock is let go: a worker that takes the job from the queue meanwhile
        // sees Skipped and passes on, and the page is decoded once.
        job.state = PageDecode::State::Skipped;
        lock.unlock();
        return DecodePage(job.file, job.size);
    }
    job.finished.wait(lock, [&] { return job.state == PageDecode::State::Finished; });
    // Moves the result out, so a job can be collected once; TakeDecoded drops the job right after.
    return Decoded{std::move(job.surface), std::move(job.error)};
}

// Asks without waiting for the decode, so a frame can take in what is ready and leave the rest
// running.
bool Finished(PageDecode& job) {
    std::lock_guard lock(job.mutex);
    return job.state == PageDecode::State::Finished;
}

bool SoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A renderer whose info cannot be read counts as not software, and Texture then drops the
    // page's pixels after the upload.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// "a/IngameEnemy/" names the same atlas as "a/IngameEnemy".
fs::path AtlasPath(const std::string& folder) {
    fs::path path(folder);
    // A trailing slash leaves the filename empty. Without this step the packed index of
    // "a/IngameEnemy/" would be looked for at "a/IngameEnemy/.atlas".
    return path.filename().empty() ? path.parent_path() : path;
}

bool IsImageFile(const fs::path& path) {
    std::string extension = path.extension().string();
    // Makes "Strike.PNG" count as an image too. The cast to unsigned char is needed because
    // tolower is undefined for negative values, which a plain char may hold.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png" || extension == ".svg";
}

// A PNG's size from its header, without decoding it: the signature, then the
// IHDR chunk (length 13) with width and height big-endian.
std::optional<SDL_Point> PngSize(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "is missing";
        return std::nullopt;
    }
    // 16 bytes of fixed start, then 4 of width and 4 of height; a shorter file is refused.
    unsigned char header[24];
    const bool whole = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    static constexpr unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!whole || std::memcmp(header, kStart, sizeof kStart) != 0) {
        error = "is not a PNG file";
        return std::nullopt;
    }
    auto word = [&](int at) {
        // The bytes 0, 0, 4, 0 give 4 << 8 = 1024. Widening before the shift keeps a high top byte
        // from overflowing a signed int.
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    const uint32_t w = word(16), h = word(20);
    // Checked while still unsigned: a huge value is refused here instead of turning negative in
    // the cast to int below.
    if (w == 0 || h == 0 || w > SpriteAtlas::kMaxPageSize || h > SpriteAtlas::kMaxPageSize) {
        error = Concat("is ", w, "x", h, ", not 1 to ", SpriteAtlas::kMaxPageSize, " a side");
        return std::nullopt;
    }
    return SDL_Point{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name) : name_(std::move(name)) {
    static uint64_t made = 0;
    // Counts from 1 and is not reused, so an atlas created at the address of a deleted one can
    // still be told apart from it.
    serial_ = ++made;
    LiveAtlases().push_back(this);
}

// Gives back all the atlas put into shared state: its textures, its bytes in the budget, its
// decodes in flight and its entry in the live list, which would otherwise dangle.
SpriteAtlas::~SpriteAtlas() {
    for (auto& entry : textures_) {
        for (SDL_Texture* texture : entry.pages) {
            if (texture != nullptr) TextureVersions::Destroy(texture);
        }
    }
    for (const Page& page : pages_) {
        Pages().bytes -= page.bytes;
        if (page.pending) {
            // A worker that already runs it finishes into a decode nobody holds.
            DecodeWorkers::Skip(*page.pending);
            --Pages().inFlight;
            Pages().InFlightBytes(page.pending->spare) -= static_cast<size_t>(page.size.x) * page.size.y * 4;
        }
    }
    auto& live = LiveAtlases();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Returns null only when the folder is not there. Images that cannot be read are logged and left
// out, so the atlas may come back with fewer sprites than files, or with none.
std::unique_ptr<SpriteAtlas> SpriteAtlas::LoadFolder(const std::string& folder, int maxPageSize) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error("SpriteAtlas: no atlas folder ", folder);
        return nullptr;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsImageFile(it->path())) files.push_back(it->path());
    }
    if (ec) Log::Warning("SpriteAtlas: cannot list all of ", folder, ": ", ec.message());
    // A directory is listed in no particular order. Sorting makes the winner among images of the
    // same name the same on each run.
    std::sort(files.begin(), files.end());

    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas(AtlasPath(folder).filename().string()));

    std::vector<Loaded> images;
    for (const fs::path& file : files) {
        std::string name = file.stem().string();
        // Of "a.png" and "a.svg" the first in sorted order, the PNG, is kept. Only images that
        // loaded count, so an unreadable "a.png" leaves the name free for "a.svg".
        const bool taken = std::any_of(images.begin(), images.end(), [&](const Loaded& l) { return l.name == name; });
        if (taken) {
            Log::Warning("SpriteAtlas ", atlas->name_, ": ", file.filename().string(),
                         " skipped, another image is already named ", name);
            continue;
        }
        SurfacePtr raw(IMG_Load(file.string().c_str()));
        if (!raw) {
            Log::Warning("SpriteAtlas ", atlas->name_, ": cannot load ", file.string(), ": ", IMG_GetError());
            continue;
        }
        // Pack copies rows at 4 bytes a pixel, so each image has to be in this one format first.
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) {
            Log::Warning("SpriteAtlas ", atlas->name_, ": cannot convert ", file.string(), ": ", SDL_GetError());
            continue;
        }
        images.push_back(Loaded{std::move(name), std::move(rgba)});
    }
    if (images.empty()) Log::Warning("SpriteAtlas ", atlas->name_, ": no images in ", folder);
    atlas->Pack(images, maxPageSize);
    return atlas;
}

std::string SpriteAtlas::PackedIndexPath(const std::string& folder) { return AtlasPath(folder).string() + ".atlas"; }

std::string SpriteAtlas::PackedPagePath(const std::string& folder, int page) {
    // Pages count from 0: "a/IngameEnemy" gives "a/IngameEnemy.0.png", beside the folder rather
    // than in it.
    return Concat(AtlasPath(folder).string(), ".", page, ".png");
}

// The presence of the index file decides. Without it the folder is loaded; with it the packed
// atlas is tried, and the folder is the fallback if that fails.
std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& folder, int maxPageSize) {
    std::error_code ec;
    if (!fs::exists(PackedIndexPath(folder), ec)) return LoadFolder(folder, maxPageSize);
    if (auto packed = LoadPacked(folder)) return packed;
    const std::string name = AtlasPath(folder).filename().string();
    if (!fs::is_directory(folder, ec)) {
        Log::Error("SpriteAtlas ", name, ": the packed atlas is unusable and there is no folder ", folder);
        return nullptr;
    }
    Log::Warning("SpriteAtlas ", name, ": loading the images of ", folder, " instead of the packed atlas");
    auto loose = LoadFolder(folder, maxPageSize);
    // An empty folder is an error here, as it cannot replace the packed atlas. Without an index,
    // the same folder yields an empty atlas and a warning.
    if (loose && loose->sprites_.empty()) {
        Log::Error("SpriteAtlas ", name, ": the packed atlas is unusable and ", folder, " has no images");
        return nullptr;
    }
    return loose;
}

// Reads the index and the page headers only; no pixels are decoded until a page is asked for. The
// first problem gives up the whole atlas with a null, and Load decides what to do instead.
std::unique_ptr<SpriteAtlas> SpriteAtlas::LoadPacked(const std::string& folder) {
    const std::string indexPath = PackedIndexPath(folder);
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas(AtlasPath(folder).filename().string()));
    const std::optional<std::string> text = Files::ReadAll(indexPath);
    if (!text) {
        Log::Error("SpriteAtlas ", atlas->name_, ": cannot read the packed index ", indexPath);
        return nullptr;
    }
    std::string error;
    std::optional<AtlasIndex> index = AtlasIndex::Parse(*text, error);
    if (!index) {
        Log::Error("SpriteAtlas ", atlas->name_, ": packed index ", indexPath, " ", error);
        return nullptr;
    }
    std::vector<SDL_Point> sizes;
    for (int page = 0; page < index->pageCount; ++page) {
        std::string pagePath = PackedPagePath(folder, page);
        const std::optional<SDL_Point> size = PngSize(pagePath, error);
        if (!size) {
            Log::Error("SpriteAtlas ", atlas->name_, ": page ", pagePath, " ", error);
            return nullptr;
        }
        sizes.push_back(*size);
        // A null surface with a file path marks a page to decode on demand, and one that can be
        // evicted and decoded again.
        atlas->pages_.push_back(Page{nullptr, *size, std::move(pagePath)});
    }
    // Needs the size of every page, so it follows the loop; it comes before the sprites are made
    // so that none is built from a rejected index.
    if (!index->FitsPages(sizes, error)) {
        Log::Error("SpriteAtlas ", atlas->name_, ": packed index ", indexPath, ": ", error);
        return nullptr;
    }
    for (AtlasIndex::Entry& entry : index->entries) {
        // Sprites point back to their atlas by raw pointer. This holds while the unique_ptr is
        // moved around, since the atlas itself stays where it is.
        atlas->sprites_.push_back(Sprite{std::move(entry.name), atlas.get(), entry.page, entry.rect});
    }
    atlas->SortSprites();
    return atlas;
}

// Checks the names and page sizes before writing anything, so an atlas that cannot be packed
// leaves the disk untouched. A failure while writing may leave some pages already replaced.
bool SpriteAtlas::SavePacked(const std::string& folder) const {
    AtlasIndex index;
    index.pageCount = PageCount();
    for (const Sprite& sprite : sprites_) index.entries.push_back({sprite.name, sprite.page, sprite.rect});
    // A name the index cannot hold (a space in a loose file's name) fails here, not at load.
    const std::string text = index.Format();
    std::string error;
    if (!AtlasIndex::Parse(text, error)) {
        Log::Error("SpriteAtlas ", name_, ": cannot be packed, its index would read back as ", error);
        return false;
    }
    for (const Page& page : pages_) {
        if (page.size.x > kMaxPageSize || page.size.y > kMaxPageSize) {
            Log::Error("SpriteAtlas ", name_, ": cannot be packed, a page is larger than ", kMaxPageSize);
            return false;
        }
    }
    std::error_code ec;
    for (int page = 0; page < PageCount(); ++page) {
        // Written aside and renamed, so a reader never sees half a page.
        const std::string path = PackedPagePath(folder, page);
        const std::string temp = path + ".tmp";
        // May decode the page, and counts as a use of it.
        SDL_Surface* surface = PageAt(page);
        if (!surface || IMG_SavePNG(surface, temp.c_str()) != 0) {
            Log::Error("SpriteAtlas ", name_, ": cannot write ", temp, ": ", IMG_GetError());
            fs::remove(temp, ec);
            return false;
        }
        fs::rename(temp, path, ec);
        if (ec) {
            Log::Error("SpriteAtlas ", name_, ": cannot write ", path, ": ", ec.message());
            fs::remove(temp, ec);
            return false;
        }
    }
    // Written last, once every page it names is in place. Surplus pages go afterwards: with 5
    // pages before and 3 now, pages 3 and 4 are removed and the loop ends at the absent page 5.
    if (!Files::WriteAllAtomic(PackedIndexPath(folder), text)) return false;
    // Pages of an older, longer packing.
    for (int page = PageCount(); fs::remove(PackedPagePath(folder, page), ec); ++page) {
    }
    return true;
}

// Shelf packing, tallest first: rows of images left to right, a new row when
// one is full, a new page when the page height would be exceeded.
void SpriteAtlas::Pack(std::vector<Loaded>& images, int maxPageSize) {
    const int pad = kPadding;
    std::vector<Loaded*> order;
    long long area = 0;
    int widest = 0;
    for (Loaded& image : images) {
        const int w = image.surface->w;
        const int h = image.surface->h;
        // Whatever passes fits an empty page with padding on both sides. The placement loop relies
        // on this: an image moved to a new page is sure to fit there.
        if (w + 2 * pad > maxPageSize || h + 2 * pad > maxPageSize) {
            Log::Warning("SpriteAtlas ", name_, ": ", image.name, " (", w, "x", h, ") is larger than a page of ",
                         maxPageSize, "; skipped");
            continue;
        }
        order.push_back(&image);
        // Each image counts with one padding per axis, the one it shares with its neighbour; long
        // long keeps a large sum from overflowing.
        area += static_cast<long long>(w + pad) * (h + pad);
        widest = std::max(widest, w + 2 * pad);
    }
    // Equal heights side by side waste little of a shelf. Width and then name settle ties, so the
    // same images give the same layout.
    std::sort(order.begin(), order.end(), [](const Loaded* a, const Loaded* b) {
        if (a->surface->h != b->surface->h) return a->surface->h > b->surface->h;
        if (a->surface->w != b->surface->w) return a->surface->w > b->surface->w;
        return a->name < b->name;
    });

    // About square for what we have, never narrower than the widest image.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))) + pad;
    // Images of 100x50 and 60x50 with a padding of 2 have an area of 8528, so side is 93 + 2 = 95.
    // The wider one needs 104, and the page becomes 104 wide.
    const int pageWidth = std::min(maxPageSize, std::max(widest, side));
    std::vector<SDL_Point> pageSizes;  // what each page's sprites reach, padding included
    int page = 0, x = pad, y = pad, shelfHeight = 0;
    for (Loaded* image : order) {
        const int w = image->surface->w;
        const int h = image->surface->h;
        // In that example the first image sits at 2,2 and moves x to 104. The second would reach
        // 166, so a new shelf starts at y = 2 + 50 + 2 = 54 and the page ends up 104x106.
        if (x + w + pad > pageWidth) {
            y += shelfHeight + pad;
            x = pad;
            shelfHeight = 0;
        }
        // Comes after the shelf step, since only a new shelf can push y past the page height.
        if (y + h + pad > maxPageSize) {
            ++page;
            x = pad;
            y = pad;
            shelfHeight = 0;
        }
        image->page = page;
        image->rect = SDL_Rect{x, y, w, h};
        // Each new page receives an image at once, so page numbers have no gaps and one push is
        // enough.
        if (static_cast<int>(pageSizes.size()) <= page) pageSizes.push_back(SDL_Point{0, 0});
        pageSizes[page].x = std::max(pageSizes[page].x, x + w + pad);
        pageSizes[page].y = std::max(pageSizes[page].y, y + h + pad);
        x += w + pad;
        shelfHeight = std::max(shelfHeight, h);
    }

    for (const SDL_Point size : pageSizes) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
        // Sprites are added only after every page exists, so giving up here leaves the atlas
        // without any.
        if (!surface) {
            Log::Error("SpriteAtlas ", name_, ": cannot make a ", size.x, "x", size.y, " page: ", SDL_GetError());
            return;
        }
        // Clears the page to transparent, which is what the padding between sprites stays.
        SDL_FillRect(surface.get(), nullptr, 0);
        // The empty path means the pixels exist nowhere else, so Evictable keeps the page out of
        // the budget and out of eviction.
        pages_.push_back(Page{std::move(surface), size, {}});
    }
    for (Loaded* image : order) {
        SDL_Surface* source = image->surface.get();
        SDL_Surface* target = pages_[image->page].surface.get();
        const auto* from = static_cast<const unsigned char*>(source->pixels);
        auto* to = static_cast<unsigned char*>(target->pixels) + image->rect.y * target->pitch + image->rect.x * 4;
        for (int row = 0; row < source->h; ++row) {
            // Copied row by row because the pitches of image and page differ.
            std::memcpy(to + row * target->pitch, from + row * source->pitch, static_cast<size_t>(source->w) * 4);
        }
        sprites_.push_back(Sprite{image->name, this, image->page, image->rect});
    }
    SortSprites();
}

// Find and FindByPrefix search by halves and need this order, so it has to follow any filling of
// sprites_. It moves the sprites, so it must not run once pointers to them are handed out.
void SpriteAtlas::SortSprites() {
    std::sort(sprites_.begin(), sprites_.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
}

// The pointer leads into sprites_ and is good while the atlas lives. A missing name gives null and
// is logged once per atlas, however often it is asked for.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                               [](const Sprite& s, std::string_view n) { return s.name < n; });
    if (it != sprites_.end() && it->name == name) return &*it;
    if (reportedMissing_.insert(std::string(name)).second) {
        Log::Warning("SpriteAtlas ", name_, ": no sprite named ", name);
    }
    return nullptr;
}

// Names sharing a prefix stand together in sorted order, so the walk stops at the first that
// differs. The order is by character: "e_1", "e_10", "e_2". An empty prefix gives every sprite.
std::vector<const Sprite*> SpriteAtlas::FindByPrefix(std::string_view prefix) const {
    std::vector<const Sprite*> found;
    auto it = std::lower_bound(sprites_.begin(), sprites_.end(), prefix,
                               [](const Sprite& s, std::string_view p) { return s.name < p; });
    for (; it != sprites_.end() && std::string_view(it->name).substr(0, prefix.size()) == prefix; ++it) {
        found.push_back(&*it);
    }
    return found;
}

// Makes an atlas of one page with one sprite covering it, both under the given name. The bytes are
// read in place and are needed only during the call.
std::unique_ptr<SpriteAtlas> SpriteAtlas::FromImageBytes(std::string name, std::string_view bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the source, whether or not the decode succeeds.
    SurfacePtr raw(source ? IMG_Load_RW(source, 1) : nullptr);
    if (!raw) {
        Log::Warning("SpriteAtlas ", name, ": the image bytes do not decode: ", IMG_GetError());
        return nullptr;
    }
    if (raw->w > kMaxPageSize || raw->h > kMaxPageSize) {
        Log::Warning("SpriteAtlas ", name, ": the image is ", raw->w, "x", raw->h, ", larger than a page");
        return nullptr;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Warning("SpriteAtlas ", name, ": cannot convert the image: ", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas(name));
    // Taken before the surface is moved into the page; the sprite's rect needs it too.
    const SDL_Point size{rgba->w, rgba->h};
    atlas->pages_.push_back(Page{std::move(rgba), size, {}});
    atlas->sprites_.push_back(Sprite{std::move(name), atlas.get(), 0, SDL_Rect{0, 0, size.x, size.y}});
    return atlas;
}

// Does the full decode and throws the pixels away, so it costs as much as loading; it accepts by
// the same size limit as FromImageBytes.
bool SpriteAtlas::ImageBytesDecode(std::string_view bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr raw(source ? IMG_Load_RW(source, 1) : nullptr);
    return raw && raw->w <= kMaxPageSize && raw->h <= kMaxPageSize;
}

// The page starts fully transparent and is meant to be filled through ReplacePixels, which writes
// to page 0.
std::unique_ptr<SpriteAtlas> SpriteAtlas::Blank(std::string name, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxPageSize || height > kMaxPageSize) {
        Log::Warning("SpriteAtlas ", name, ": no blank page of ", width, "x", height);
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, 0);
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas(name));
    atlas->pages_.push_back(Page{std::move(surface), SDL_Point{width, height}, {}});
    atlas->sprites_.push_back(Sprite{std::move(name), atlas.get(), 0, SDL_Rect{0, 0, width, height}});
    return atlas;
}

// Expects RGBA32 rows, pitch bytes apart, at least as many and as wide as page 0. The copy goes by
// rows because the surface's pitch may differ from the caller's.
void SpriteAtlas::ReplacePixels(const void* rgba, int pitch) {
    SDL_Surface* surface = PageAt(0);
    if (surface == nullptr || rgba == nullptr) return;
    const auto* from = static_cast<const uint8_t*>(rgba);
    auto* to = static_cast<uint8_t*>(surface->pixels);
    const size_t row = static_cast<size_t>(surface->w) * 4;
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(to + static_cast<ptrdiff_t>(y) * surface->pitch, from + static_cast<ptrdiff_t>(y) * pitch, row);
    // Texture compares this with the version each renderer last uploaded and refreshes its texture
    // on the next call.
    ++pixelVersion_;
}

const SDL_Surface* SpriteAtlas::PageSurface(int page) const { return PageAt(page); }

// Known from the header or the packing, so asking does not decode the page.
SDL_Point SpriteAtlas::PageSize(int page) const {
    if (page < 0 || page >= PageCount()) return {0, 0};
    return pages_[page].size;
}

// True for pages that can be read from their file again. A failed page holds a blank in place of
// its picture and is kept, so the file is not tried over and over. The page number must be valid.
bool SpriteAtlas::Evictable(int page) const { return !pages_[page].file.empty() && !pages_[page].failed; }

void SpriteAtlas::Touch(int page) const { pages_[page].lastUsed = Pages().frame; }

// Adds to, or with a negative count takes from, the page's share and the shared total alike. Pages
// that cannot be evicted are left out, as trimming could not win their bytes back.
void SpriteAtlas::Account(int page, long long bytes) const {
    if (!Evictable(page)) return;
    pages_[page].bytes = static_cast<size_t>(static_cast<long long>(pages_[page].bytes) + bytes);
    Pages().bytes = static_cast<size_t>(static_cast<long long>(Pages().bytes) + bytes);
}

void SpriteAtlas::Evict(int page) const {
    Page& p = pages_[page];
    p.surface.reset();
    for (RendererTextures& entry : textures_) {
        if (entry.pages[page] != nullptr) TextureVersions::Destroy(entry.pages[page]);
        entry.pages[page] = nullptr;
        // Without clearing this, Texture would take the null for an earlier failure and not upload
        // the page again.
        entry.tried[page] = false;
    }
    Pages().bytes -= p.bytes;
    p.bytes = 0;
}

void SpriteAtlas::SetPageBudget(size_t bytes) { Pages().budget = bytes; }

size_t SpriteAtlas::PageBytes() { return Pages().bytes; }

// Ends a frame: takes in finished decodes, evicts down to the budget, then advances the frame.
// Pages touched since the last call carry the current stamp and are spared, so the total may stay
// above the budget.
void SpriteAtlas::TrimPages() {
    // Comes first, so that newly decoded pages are counted in the check below.
    TakeFinishedDecodes(false);
    PageBudget& budget = Pages();
    if (budget.bytes > budget.budget) {
        // The oldest first; those used this frame stay, whatever the budget.
        std::vector<std::pair<const SpriteAtlas*, int>> held;
        for (const SpriteAtlas* atlas : LiveAtlases())
            for (int page = 0; page < atlas->PageCount(); ++page)
                if (atlas->pages_[page].bytes > 0 && atlas->pages_[page].lastUsed != budget.frame)
                    held.emplace_back(atlas, page);
        // Spare pages not drawn yet are stamped 0 and so go first.
        std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) {
            return a.first->pages_[a.second].lastUsed < b.first->pages_[b.second].lastUsed;
        });
        bool evicted = false;
        for (auto [atlas, page] : held) {
            // With a budget of 10 MB, 13 MB held and 4 MB pages last used in frames 5 and 8,
            // evicting the older one leaves 9 MB and the loop stops.
            if (budget.bytes <= budget.budget) break;
            atlas->Evict(page);
            evicted = true;
        }
        if (evicted) Memory::ReturnFreed();
    }
    ++budget.frame;
}

// Blocks while the page is decoded, or while a worker finishes it. The pointer is good until the
// page is evicted or Texture drops the pixels after an upload.
SDL_Surface* SpriteAtlas::PageAt(int page) const {
    if (page < 0 || page >= PageCount()) return nullptr;
    Touch(page);
    if (!pages_[page].surface) TakeDecoded(page);
    return pages_[page].surface.get();
}

void SpriteAtlas::TakeDecoded(int page) const {
    Page& p = pages_[page];
    Decoded decoded;
    if (p.pending) {
        decoded = Collect(*p.pending);
        --Pages().inFlight;
        // Must take off what Prefetch added, under the same spare flag, so it comes before the job
        // is dropped.
        Pages().InFlightBytes(p.pending->spare) -= static_cast<size_t>(p.size.x) * p.size.y * 4;
        p.pending.reset();
    } else {
        decoded = DecodePage(p.file, p.size);
    }
    if (!decoded.surface) {
        // Its sprites draw nothing rather than the game stopping over one
        // picture; kept, so it is not decoded and logged again.
        Log::Error("SpriteAtlas ", name_, ": ", decoded.error, "; drawn transparent");
        // Set before Account below, which then does not charge the blank page to the budget.
        p.failed = true;
        decoded.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, p.size.x, p.size.y, 32, SDL_PIXELFORMAT_RGBA32));
        if (decoded.surface) SDL_FillRect(decoded.surface.get(), nullptr, 0);
    }
    p.surface = std::move(decoded.surface);
    if (p.surface) Account(page, static_cast<long long>(p.size.x) * p.size.y * 4);
}

// Tells only whether the pixels are in memory. It is false for a decode not yet taken in and for a
// page whose pixels were dropped after its upload.
bool SpriteAtlas::PageDecoded(int page) const {
    return page >= 0 && page < PageCount() && pages_[page].surface != nullptr;
}

// Only a hint: when it declines, the page is decoded on first use.
void SpriteAtlas::Prefetch(int page, Ahead ahead) const {
    if (page < 0 || page >= PageCount()) return;
    Page& p = pages_[page];
    if (p.surface) {
        // Lifts a spare page's 0 as well, so the page now counts as wanted soon and outlasts older
        // ones. The max keeps a stamp of the current frame from going back.
        if (ahead == Ahead::Soon) p.lastUsed = std::max(p.lastUsed, LastFrame());
        return;
    }
    if (p.pending || p.failed || p.file.empty() || !Pages().askAhead) return;
    const size_t bytes = static_cast<size_t>(p.size.x) * p.size.y * 4;
    if (!RoomAhead(bytes, ahead)) return;
    DecodeWorkers* workers = DecodeWorkers::Get();
    // Leaves before any count is raised, so the in-flight totals stay balanced.
    if (!workers) return;
    p.pending = std::make_shared<PageDecode>();
    p.pending->file = p.file;
    p.pending->size = p.size;
    p.pending->spare = ahead == Ahead::Spare;
    ++Pages().inFlight;
    Pages().InFlightBytes(ahead == Ahead::Spare) += bytes;
    workers->Post(p.pending);
}

// Sprites sharing a page cost one decode, since the second request finds the first pending. Null
// sprites and sprites without an atlas are passed over.
void SpriteAtlas::Prefetch(const std::vector<const Sprite*>& sprites, Ahead ahead) {
    for (const Sprite* sprite : sprites)
        if (sprite && sprite->atlas) sprite->atlas->Prefetch(sprite->page, ahead);
}

// Without wait it takes only what is finished; with it every pending page is taken, and those no
// worker has started are decoded right here.
void SpriteAtlas::TakeFinishedDecodes(bool wait) {
    PageBudget& budget = Pages();
    if (budget.inFlight == 0) return;
    for (const SpriteAtlas* atlas : LiveAtlases()) {
        for (int page = 0; page < atlas->PageCount(); ++page) {
            Page& p = atlas->pages_[page];
            if (!p.pending || (!wait && !Finished(*p.pending))) continue;
            // Read before TakeDecoded, which drops the job.
            const bool spare = p.pending->spare;
            atlas->TakeDecoded(page);
            p.lastUsed = spare ? 0 : LastFrame();
        }
    }
}

// A spare page must fit beside everything held and in flight. A page wanted soon is weighed only
// against pages in recent use and others wanted soon, because TrimPages can evict the rest.
bool SpriteAtlas::RoomAhead(size_t bytes, Ahead ahead) {
    const PageBudget& budget = Pages();
    if (ahead == Ahead::Spare) return budget.bytes + budget.inFlightSoon + budget.inFlightSpare + bytes <= budget.budget;
    // Spare pages, in flight or not drawn yet (stamped 0), give way.
    size_t held = budget.inFlightSoon + bytes;
    // In frame 10 the stamps 9 and 10 count as recent use; 8 does not.
    for (const SpriteAtlas* atlas : LiveAtlases())
        for (const Page& p : atlas->pages_)
            if (p.bytes > 0 && p.lastUsed > 0 && p.lastUsed + 1 >= budget.frame) held += p.bytes;
    return held <= budget.budget;
}

void SpriteAtlas::SetAskAhead(bool on) { Pages().askAhead = on; }

void SpriteAtlas::AwaitDecodes() { TakeFinishedDecodes(true); }

// Textures are kept per renderer and made on first use. Null means a bad page number, no renderer,
// or a page that could not be uploaded.
SDL_Texture* SpriteAtlas::Texture(SDL_Renderer* renderer, int page) const {
    if (renderer == nullptr || page < 0 || page >= PageCount()) return nullptr;
    Touch(page);
    auto entry = std::find_if(textures_.begin(), textures_.end(),
                              [&](const RendererTextures& t) { return t.renderer == renderer; });
    if (entry == textures_.end()) {
        // Starts at the current version, because its textures will be made from the current pixels
        // and need no update.
        textures_.push_back(RendererTextures{renderer, std::vector<SDL_Texture*>(pages_.size(), nullptr),
                                             std::vector<bool>(pages_.size(), false), pixelVersion_});
        entry = std::prev(textures_.end());
    }
    if (entry->pixelVersion != pixelVersion_) {
        // Pixels replaced since the upload (a video frame): update in place.
        entry->pixelVersion = pixelVersion_;
        SDL_Surface* surface = PageAt(page);
        if (entry->pages[page] != nullptr && surface != nullptr) {
            SDL_UpdateTexture(entry->pages[page], nullptr, surface->pixels, surface->pitch);
            TextureVersions::Changed(entry->pages[page]);
        }
    }
    if (!entry->tried[page]) {
        // Tried once: a page the renderer cannot hold is reported once, not every frame.
        entry->tried[page] = true;
        SDL_Surface* surface = PageAt(page);
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        if (texture == nullptr) {
            Log::Error("SpriteAtlas ", name_, ": cannot make the texture of page ", page, " (",
                       pages_[page].size.x, "x", pages_[page].size.y, "): ", SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            const long long bytes = static_cast<long long>(pages_[page].size.x) * pages_[page].size.y * 4;
            // For a 1024x1024 page the charge rises from 4194304 to 8388608 bytes while pixels and
            // texture both exist, and falls back when the pixels go.
            Account(page, bytes);
            // A GPU target reads the texture only; the pixels can be decoded
            // again should anything ask for them.
            if (Evictable(page) && !SoftwareRenderer(renderer)) {
                pages_[page].surface.reset();
                Account(page, -bytes);
            }
        }
        // A null is stored too, and with tried set later calls return it without another attempt.
        entry->pages[page] = texture;
    }
    return entry->pages[page];
}

// Leaves other renderers' textures alone. Erasing the entry also forgets its tried flags, so a
// later renderer at the same address starts afresh.
void SpriteAtlas::ReleaseTextures(SDL_Renderer* renderer) {
    auto entry = std::find_if(textures_.begin(), textures_.end(),
                              [&](const RendererTextures& t) { return t.renderer == renderer; });
    if (entry == textures_.end()) return;
    for (int page = 0; page < static_cast<int>(entry->pages.size()); ++page) {
        if (entry->pages[page] == nullptr) continue;
        TextureVersions::Destroy(entry->pages[page]);
        Account(page, -static_cast<long long>(pages_[page].size.x) * pages_[page].size.y * 4);
    }
    textures_.erase(entry);
}

// SDL_DestroyRenderer frees a renderer's textures itself, so this has to run before it, or the
// atlases would keep pointers to destroyed textures.
void SpriteAtlas::ReleaseTexturesOf(SDL_Renderer* renderer) {
    for (SpriteAtlas* atlas : LiveAtlases()) atlas->ReleaseTextures(renderer);
}

}  // namespace tw
