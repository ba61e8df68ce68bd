/*
 * Reads and writes the text index of a sprite atlas: a header with version and page count, then
 * one line per sprite with its name, page and rectangle. Parse checks line by line and gives up at
 * the first fault, returning no index and naming the line in error; Format writes the same layout
 * back. Parse knows no page sizes, so whether the rectangles lie inside their pages is left to
 * FitsPages.
 */
#include "engine/atlas_index.h"

#include <charconv>
#include <sstream>
#include <unordered_map>

#include "engine/log.h"  // Concat only: parsing logs nothing

namespace tw {
namespace {

constexpr size_t kMaxNameLength = 255;

// A run of blanks and tabs is one gap, and those at either end add no field, so "a  b " gives two.
// The fields are views into line.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// Digits only (no sign, no spaces), at most max.
std::optional<int> Number(std::string_view text, int max) {
    // Five digits keep the value under 100000, so from_chars cannot overflow and its result needs
    // no check. Leading zeros count towards the five.
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= max ? std::optional<int>(value) : std::nullopt;
}

bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        // A blank inside a name would split it into two fields. Bytes over 127 fail the first test
        // where char is signed and the second where it is not.
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

template <class... Args>
std::string Line(int number, Args&&... parts) {
    return Concat("line ", number, ": ", std::forward<Args>(parts)...);
}

}  // namespace

std::optional<AtlasIndex> AtlasIndex::Parse(std::string_view text, std::string& error) {
    AtlasIndex index;
    // Keyed by views into text and not into the entries, whose strings move when the vector grows.
    std::unordered_map<std::string_view, int> lineOfName;
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // Steps over the line break. Without a final break this lands one past the size, which
        // ends the loop as well; with one, no extra empty line is read.
        at = end + 1;
        ++number;
        for (char c : line) {
            // '\r' is refused too, so a text with "\r\n" line ends fails on its first line.
            if (c != '\t' && (c < ' ' || c > '~')) {
                error = Line(number, "a character that is not printable ASCII");
                return std::nullopt;
            }
        }
        const std::vector<std::string_view> fields = Fields(line);
        if (number == 1) {
            if (fields.size() != 4 || fields[0] != kMagic || fields[2] != "pages") {
                error = Line(number, "not an atlas index header (\"", kMagic, " ", kVersion, " pages N\")");
                return std::nullopt;
            }
            const auto version = Number(fields[1], 1 << 16);
            // An unreadable version is an empty optional, which never equals kVersion, so one test
            // covers both cases.
            if (version != kVersion) {
                error = Line(number, "version ", fields[1], " is not ", kVersion);
                return std::nullopt;
            }
            const auto pages = Number(fields[3], kMaxPages);
            if (!pages) {
                error = Line(number, "page count ", fields[3], " is not a number from 0 to ", kMaxPages);
                return std::nullopt;
            }
            // Zero pages is accepted here, but any sprite line then fails the page check below.
            index.pageCount = *pages;
            continue;
        }
        // A blank line has no fields and is refused here, even at the end of the text.
        if (fields.size() != 6) {
            error = Line(number, "has ", fields.size(), " fields, not 6 (name page x y w h)");
            return std::nullopt;
        }
        if (!PlainName(fields[0])) {
            error = Line(number, "a sprite name of more than ", kMaxNameLength, " characters");
            return std::nullopt;
        }
        int values[5];
        for (int i = 0; i < 5; ++i) {
            const auto value = Number(fields[i + 1], kMaxCoordinate);
            if (!value) {
                error = Line(number, fields[0], ": ", fields[i + 1], " is not a number from 0 to ", kMaxCoordinate);
                return std::nullopt;
            }
            values[i] = *value;
        }
        // The numbers keep their field order: "hero 1 10 20 30 40" is page 1, x 10, y 20, width
        // 30, height 40.
        Entry entry{std::string(fields[0]), values[0], SDL_Rect{values[1], values[2], values[3], values[4]}};
        if (entry.page >= index.pageCount) {
            error = Line(number, entry.name, ": page ", entry.page, " of ", index.pageCount, " pages");
            return std::nullopt;
        }
        if (entry.rect.w == 0 || entry.rect.h == 0) {
            error = Line(number, entry.name, ": an empty rect");
            return std::nullopt;
        }
        // emplace leaves an existing name untouched, so previous holds the line that gave it
        // first.
        const auto [previous, fresh] = lineOfName.emplace(fields[0], number);
        if (!fresh) {
            error = Line(number, "the name ", entry.name, " was already given on line ", previous->second);
            return std::nullopt;
        }
        index.entries.push_back(std::move(entry));
    }
    // Only an empty text reaches this with no line counted; a header alone is a valid index
    // without sprites.
    if (number == 0) {
        error = "empty index";
        return std::nullopt;
    }
    return index;
}

std::string AtlasIndex::Format() const {
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << " pages " << pageCount << '\n';
    // Names go out unchecked, so they must keep the rules of PlainName for Parse to read the
    // result.
    for (const Entry& e : entries) {
        out << e.name << ' ' << e.page << ' ' << e.rect.x << ' ' << e.rect.y << ' ' << e.rect.w << ' ' << e.rect.h
            << '\n';
    }
    return out.str();
}

bool AtlasIndex::FitsPages(const std::vector<SDL_Point>& pageSizes, std::string& error) const {
    for (const Entry& e : entries) {
        // Tested again because pageSizes may hold fewer pages than the header announced; it also
        // guards the indexing below.
        if (e.page < 0 || e.page >= static_cast<int>(pageSizes.size())) {
            error = Concat(e.name, " is on page ", e.page, " of ", pageSizes.size());
            return false;
        }
        const SDL_Point size = pageSizes[e.page];
        // A rectangle may touch the page edge: on a page 128 wide, x 96 with width 32 fits and x
        // 97 does not.
        if (e.rect.x < 0 || e.rect.y < 0 || e.rect.x + e.rect.w > size.x || e.rect.y + e.rect.h > size.y) {
            error = Concat(e.name, " (", e.rect.x, ",", e.rect.y, " ", e.rect.w, "x", e.rect.h,
                           ") lies outside page ", e.page, " (", size.x, "x", size.y, ")");
            return false;
        }
    }
    return true;
}

}  // namespace tw
