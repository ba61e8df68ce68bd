#include "engine/sprite_atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace tw {
namespace fs = std::filesystem;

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

bool IsImageFile(const fs::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png" || extension == ".svg";
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name) : name_(std::move(name)) { LiveAtlases().push_back(this); }

SpriteAtlas::~SpriteAtlas() {
    for (auto& entry : textures_) {
        for (SDL_Texture* texture : entry.pages) {
            if (texture != nullptr) SDL_DestroyTexture(texture);
        }
    }
    auto& live = LiveAtlases();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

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
    std::sort(files.begin(), files.end());

    fs::path folderPath(folder);
    if (folderPath.filename().empty()) folderPath = folderPath.parent_path();
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas(folderPath.filename().string()));

    std::vector<Loaded> images;
    for (const fs::path& file : files) {
        std::string name = file.stem().string();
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
        if (w + 2 * pad > maxPageSize || h + 2 * pad > maxPageSize) {
            Log::Warning("SpriteAtlas ", name_, ": ", image.name, " (", w, "x", h, ") is larger than a page of ",
                         maxPageSize, "; skipped");
            continue;
        }
        order.push_back(&image);
        area += static_cast<long long>(w + pad) * (h + pad);
        widest = std::max(widest, w + 2 * pad);
    }
    std::sort(order.begin(), order.end(), [](const Loaded* a, const Loaded* b) {
        if (a->surface->h != b->surface->h) return a->surface->h > b->surface->h;
        if (a->surface->w != b->surface->w) return a->surface->w > b->surface->w;
        return a->name < b->name;
    });

    // About square for what we have, never narrower than the widest image.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))) + pad;
    const int pageWidth = std::min(maxPageSize, std::max(widest, side));
    std::vector<int> pageHeights;
    int page = 0, x = pad, y = pad, shelfHeight = 0;
    for (Loaded* image : order) {
        const int w = image->surface->w;
        const int h = image->surface->h;
        if (x + w + pad > pageWidth) {
            y += shelfHeight + pad;
            x = pad;
            shelfHeight = 0;
        }
        if (y + h + pad > maxPageSize) {
            ++page;
            x = pad;
            y = pad;
            shelfHeight = 0;
        }
        image->page = page;
        image->rect = SDL_Rect{x, y, w, h};
        if (static_cast<int>(pageHeights.size()) <= page) pageHeights.push_back(0);
        pageHeights[page] = std::max(pageHeights[page], y + h + pad);
        x += w + pad;
        shelfHeight = std::max(shelfHeight, h);
    }

    for (int height : pageHeights) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pageWidth, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (!surface) {
            Log::Error("SpriteAtlas ", name_, ": cannot make a ", pageWidth, "x", height, " page: ", SDL_GetError());
            return;
        }
        SDL_FillRect(surface.get(), nullptr, 0);
        pages_.push_back(std::move(surface));
    }
    for (Loaded* image : order) {
        SDL_Surface* source = image->surface.get();
        SDL_Surface* target = pages_[image->page].get();
        const auto* from = static_cast<const unsigned char*>(source->pixels);
        auto* to = static_cast<unsigned char*>(target->pixels) + image->rect.y * target->pitch + image->rect.x * 4;
        for (int row = 0; row < source->h; ++row) {
            std::memcpy(to + row * target->pitch, from + row * source->pitch, static_cast<size_t>(source->w) * 4);
        }
        sprites_.push_back(Sprite{image->name, this, image->page, image->rect});
    }
    std::sort(sprites_.begin(), sprites_.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                               [](const Sprite& s, std::string_view n) { return s.name < n; });
    if (it != sprites_.end() && it->name == name) return &*it;
    if (reportedMissing_.insert(std::string(name)).second) {
        Log::Warning("SpriteAtlas ", name_, ": no sprite named ", name);
    }
    return nullptr;
}

std::vector<const Sprite*> SpriteAtlas::FindByPrefix(std::string_view prefix) const {
    std::vector<const Sprite*> found;
    auto it = std::lower_bound(sprites_.begin(), sprites_.end(), prefix,
                               [](const Sprite& s, std::string_view p) { return s.name < p; });
    for (; it != sprites_.end() && std::string_view(it->name).substr(0, prefix.size()) == prefix; ++it) {
        found.push_back(&*it);
    }
    return found;
}

const SDL_Surface* SpriteAtlas::PageSurface(int page) const {
    return page >= 0 && page < PageCount() ? pages_[page].get() : nullptr;
}

SDL_Texture* SpriteAtlas::Texture(SDL_Renderer* renderer, int page) const {
    if (renderer == nullptr || page < 0 || page >= PageCount()) return nullptr;
    auto entry = std::find_if(textures_.begin(), textures_.end(),
                              [&](const RendererTextures& t) { return t.renderer == renderer; });
    if (entry == textures_.end()) {
        textures_.push_back(RendererTextures{renderer, std::vector<SDL_Texture*>(pages_.size(), nullptr),
                                             std::vector<bool>(pages_.size(), false)});
        entry = std::prev(textures_.end());
    }
    if (!entry->tried[page]) {
        // Tried once: a page the renderer cannot hold is reported once, not every frame.
        entry->tried[page] = true;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pages_[page].get());
        if (texture == nullptr) {
            Log::Error("SpriteAtlas ", name_, ": cannot make the texture of page ", page, " (",
                       pages_[page]->w, "x", pages_[page]->h, "): ", SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        entry->pages[page] = texture;
    }
    return entry->pages[page];
}

void SpriteAtlas::ReleaseTextures(SDL_Renderer* renderer) {
    auto entry = std::find_if(textures_.begin(), textures_.end(),
                              [&](const RendererTextures& t) { return t.renderer == renderer; });
    if (entry == textures_.end()) return;
    for (SDL_Texture* texture : entry->pages) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    textures_.erase(entry);
}

void SpriteAtlas::ReleaseTexturesOf(SDL_Renderer* renderer) {
    for (SpriteAtlas* atlas : LiveAtlases()) atlas->ReleaseTextures(renderer);
}

}  // namespace tw
