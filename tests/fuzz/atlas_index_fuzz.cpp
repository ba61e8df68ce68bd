// The packed atlas index parser on arbitrary bytes: it never crashes, and an
// index it accepts formats to text it reads back to the same index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/atlas_index.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto index = tw::AtlasIndex::Parse(text, error);
    if (!index) {
        Check(!error.empty());
        return 0;
    }
    const auto again = tw::AtlasIndex::Parse(index->Format(), error);
    Check(again.has_value());
    Check(again->pageCount == index->pageCount && again->entries.size() == index->entries.size());
    for (size_t i = 0; i < index->entries.size(); ++i) {
        const auto& a = index->entries[i];
        const auto& b = again->entries[i];
        Check(a.name == b.name && a.page == b.page && SDL_RectEquals(&a.rect, &b.rect));
    }
    // Pages of a size taken from the input, so both answers are reached.
    const int side = size > 0 ? data[0] * 4 : 0;
    const std::vector<SDL_Point> pages(static_cast<size_t>(index->pageCount), SDL_Point{side, side});
    Check(index->FitsPages(pages, error) || !error.empty());
    return 0;
}
