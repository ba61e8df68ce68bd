/*
 * Checks names and paths, and reads and writes whole files through std::filesystem. SafeFileName
 * and IsPlainRelativePath judge the text alone; PathInside starts from the latter, then asks the
 * disk where links lead. The one shared state is the data folder string: the cache and persistent
 * paths are built from it at each call, so setting it later moves only the paths asked for
 * afterwards. Refused names and failed reads come back as nullopt, failed writes as false.
 */
#include "engine/files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log.h"
#include "engine/resources.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace tw {
namespace fs = std::filesystem;

namespace {

// Counted in bytes, not letters: 100 two-byte letters fit, 101 do not. With the ".tmp" that
// WriteAllAtomic appends, a name reaches at most 204 bytes.
constexpr size_t kMaxFileNameBytes = 200;

std::string g_dataFolder;

// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed
// (bad lead byte, missing continuation, overlong form, surrogate, > U+10FFFF).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned codePoint = 0;
    if ((lead & 0xE0) == 0xC0) { length = 2; codePoint = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; codePoint = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; codePoint = lead & 0x07; }
    else return 0;
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, 2 to 4 here: the first code point that needs that many bytes. C3 A9 gives
    // (3 << 6) | 0x29 = 0xE9, at least 0x80, so 2 is returned; C0 AF gives 0x2F, which one byte
    // could hold, so it is refused as overlong.
    static constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string EnsureFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Only logged: the path is returned either way, and a caller learns of the failure when it
    // uses the folder.
    if (ec) Log::Warning("Files: cannot create folder ", folder, ": ", ec.message());
    return folder;
}

// Strictly below base, comparing whole path components.
bool IsStrictlyBelow(const fs::path& base, const fs::path& candidate) {
    auto b = base.begin();
    auto c = candidate.begin();
    for (; b != base.end(); ++b, ++c) {
        if (b->empty() && std::next(b) == base.end()) break;  // trailing separator
        // The end test must come first, since a candidate shorter than base has nothing to
        // dereference. Whole components are compared, so "/a/bc" is not below "/a/b", though the
        // text begins alike.
        if (c == candidate.end() || *b != *c) return false;
    }
    for (; c != candidate.end(); ++c) {
        if (!c->empty()) return true;
    }
    return false;
}

}  // namespace

void Files::SetDataFolder(const std::string& folder) { g_dataFolder = folder; }

const std::string& Files::DataFolder() {
    // An empty string means "not set", so setting one brings the default back at the next call.
    if (g_dataFolder.empty()) g_dataFolder = DefaultDataFolder();
    return g_dataFolder;
}

const std::string& Files::ResourcesFolder() { return Resources::Root(); }

std::string Files::CacheFolder() { return EnsureFolder((fs::path(DataFolder()) / "cache").string()); }

std::string Files::PersistentFolder() {
    return EnsureFolder((fs::path(DataFolder()) / "persistent").string());
}

std::optional<std::string> Files::SafeFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameBytes) return std::nullopt;
    // Also covers "." and "..".
    if (name.front() == '.') return std::nullopt;
    for (char ch : name) {
        // Where char is signed, bytes of multi-byte letters are negative and would count as
        // control characters without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        switch (ch) {
            case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*':
                return std::nullopt;
            default: break;
        }
    }
    if (!IsValidUtf8(name)) return std::nullopt;
    return std::string(name);
}

bool Files::IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // "<=" gives a trailing slash one more pass: for "a/" start becomes 2, the size, and the empty
    // last part is refused. For "a" start also becomes 2, past the size of 1, and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Files::PathInside(const std::string& folder, std::string_view name) {
    if (folder.empty() || !IsPlainRelativePath(name)) return std::nullopt;
    const fs::path joined = fs::path(folder) / fs::path(name);
    // Resolving links catches a link inside the folder that points outside it.
    std::error_code ec;
    // Both sides are resolved, or a folder itself reached through a link would never match. The
    // weak form accepts a tail that does not exist yet, so files about to be created pass too.
    const fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    if (ec) return std::nullopt;
    const fs::path resolved = fs::weakly_canonical(joined, ec);
    if (ec || !IsStrictlyBelow(base, resolved)) return std::nullopt;
    return joined.string();
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        Log::Warning("Files: not a file: ", path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file and stops here; an
    // empty file passes and yields an empty string.
    if (!in.good() && !in.eof()) {
        Log::Warning("Files: cannot read ", path);
        return std::nullopt;
    }
    return contents;
}

bool Files::WriteAllAtomic(const std::string& path, std::string_view contents) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            Log::Warning("Files: cannot create folder for ", path, ": ", ec.message());
            return false;
        }
    }
    const std::string temp = path + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) {
        Log::Warning("Files: cannot write ", temp);
        return false;
    }
    bool ok = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    // The call stands before "&& ok" here and below so that it runs even after an earlier failure;
    // otherwise a short write would leave the file open.
    ok = std::fflush(out) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
    // The data must be on disk before the rename makes it the file.
    ok = ::fsync(::fileno(out)) == 0 && ok;
#endif
    ok = std::fclose(out) == 0 && ok;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        // Logged before the clean-up, because remove overwrites ec.
        Log::Warning("Files: cannot write ", path, ec ? ": " + ec.message() : std::string());
        fs::remove(temp, ec);
    }
    return ok;
}

}  // namespace tw
