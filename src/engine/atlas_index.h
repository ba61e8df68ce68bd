#pragma once
// The plain-text index of a packed sprite atlas: a header line, then one line
// per sprite with its page and pixel rect on that page.
//
//   tw-atlas 1 pages 2
//   enemy01_01 0 2 2 512 512
//   ...
//
// Fields are separated by spaces or tabs; names are printable ASCII without
// spaces. Parsing is strict: anything else is an error naming the line, so a
// damaged index is never half used.
#include <SDL_rect.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct AtlasIndex {
    static constexpr std::string_view kMagic = "tw-atlas";
    static constexpr int kVersion = 1;
    static constexpr int kMaxPages = 64;
    static constexpr int kMaxCoordinate = 65535;

    struct Entry {
        std::string name;
        int page = 0;
        SDL_Rect rect{};
    };

    int pageCount = 0;
    std::vector<Entry> entries;

    // The index of that text, or nullopt with error set to what is wrong and where.
    static std::optional<AtlasIndex> Parse(std::string_view text, std::string& error);
    // The text Parse reads back to this index.
    std::string Format() const;
    // Whether every rect lies inside its page (pageSizes[p] = {w, h}); error
    // names the first that does not.
    bool FitsPages(const std::vector<SDL_Point>& pageSizes, std::string& error) const;
};

}  // namespace tw
