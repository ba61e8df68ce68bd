/*
 * Converts between comma-separated id text and a vector of ints. Parsing cuts at each comma, then
 * trims and converts each piece on its own, so a bad piece costs only itself.
 */
#include "core/id_list.h"

#include <charconv>

#include "engine/log.h"

namespace tw {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool ParseId(std::string_view piece, int& out) {
    piece = Trim(piece);
    // from_chars accepts a minus but no plus, so one plus is dropped first: "+7" gives 7, and a
    // lone "+" is refused as empty.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return false;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, out);
    // "12x" converts to 12 but stops at the x, so it is refused; a number too big for int sets ec.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::vector<int> ParseIdList(std::string_view text) {
    std::vector<int> ids;
    if (text.empty()) return ids;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int id = 0;
        if (ParseId(piece, id))
            ids.push_back(id);
        else
            Log::Warning("Id list \"", text, "\": skipped the piece \"", piece, "\"");
        // Tested after the piece is handled, so the last one counts too: "3,,5" gives 3 and 5.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::string JoinIdList(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

}  // namespace tw
