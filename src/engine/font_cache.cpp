/*
 * Opens SDL_ttf fonts on demand and keeps them in one process-wide state, which owns each handle:
 * callers borrow the pointer and must not close it. Get looks among the open fonts, then among the
 * failed names, and only then opens a file.
 */
#include "engine/font_cache.h"

#include <map>
#include <set>
#include <tuple>

#include "engine/log.h"
#include "engine/resources.h"

namespace tw {

namespace {
struct State {
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    std::set<std::string> failed;
    ~State() { Close(); }
    void Close() {
        // After SDL_ttf has shut down the fonts are gone with it.
        if (TTF_WasInit())
            for (auto& [key, font] : fonts) TTF_CloseFont(font);
        fonts.clear();
    }
};
// Built at first use and closed at exit, when SDL_ttf may already be down.
State& Fonts() {
    static State state;
    return state;
}
}  // namespace

std::string FontCache::Resolve(const std::string& font) {
    if (!font.empty() && font.front() == '/') return font;
    return Resources::PathOf(font);
}

TTF_Font* FontCache::Get(const std::string& font, int pixelSize, bool bold) {
    if (pixelSize < 1) pixelSize = 1;
    State& s = Fonts();
    auto key = std::make_tuple(font, pixelSize, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    // Failures are kept by name alone: one failed size stops further opens at any size or style
    // until Clear, while sizes already open are still found above.
    if (s.failed.count(font)) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("FontCache: SDL_ttf did not start: ", TTF_GetError());
        s.failed.insert(font);
        return nullptr;
    }
    std::string path = Resolve(font);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::Error("FontCache: cannot open font '", font, "' (", path, "): ", TTF_GetError(),
                   "; its texts stay blank");
        s.failed.insert(font);
        return nullptr;
    }
    // The style belongs to the handle, hence bold in the key: a shared handle would turn regular
    // text bold too.
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    s.fonts.emplace(key, f);
    return f;
}

// Pointers handed out earlier are invalid after this. Failed names are forgotten, so they get
// another try.
void FontCache::Clear() {
    Fonts().Close();
    Fonts().failed.clear();
}

}  // namespace tw
