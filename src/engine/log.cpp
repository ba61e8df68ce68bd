/*
 * Turns each message into one escaped line and hands it to the live captures, then, if its level
 * passes, to stderr and the log file. The file's state is global: g_bytes follows its length so
 * that Write can rotate before the limit is crossed. Captures and repeat summaries are linked
 * through previous_, with the newest at the global head.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tw {
namespace {

LogLevel g_minimum = LogLevel::Info;
std::ofstream g_file;
std::string g_path;
size_t g_maxBytes = Log::kMaxFileBytes;
size_t g_bytes = 0;  // in the current file
Log::Capture* g_capture = nullptr;
Log::RepeatSummary* g_summary = nullptr;

// 9990 as "9,990".
std::string Grouped(int n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: for 9990 that is at i =
        // 1, with three left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void OpenFile() {
    g_file.open(g_path, std::ios::app);
    std::error_code ec;
    // Appending continues an existing file, so the count starts from its present size, or from 0
    // if that cannot be read.
    const auto size = std::filesystem::file_size(g_path, ec);
    g_bytes = ec ? 0 : static_cast<size_t>(size);
}

// The current file becomes <path>.1 and a new one starts.
void Rotate() {
    g_file.close();
    std::error_code ec;
    std::filesystem::rename(g_path, g_path + ".1", ec);
    if (ec) std::filesystem::remove(g_path, ec);  // never let the log grow without end
    OpenFile();
}

}  // namespace

std::string Log::Escaped(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (const char c : message) {
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and be escaped;
        // as unsigned they pass through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out.push_back(c);
        } else if (c == '\t') {
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // The high four bits come first: 0x1b becomes \x1b.
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

bool Log::CountRepeat(std::string_view kind) {
    // Only the innermost summary counts; the ones around it do not see the warning.
    if (g_summary == nullptr) return true;
    auto& counts = g_summary->counts_;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == kind; });
    if (it == counts.end()) it = counts.insert(counts.end(), {std::string(kind), 0});
    // Counts before comparing, so the eighth warning is still written and the ninth is not, though
    // it is counted.
    return ++it->second <= kShownRepeats;
}

Log::RepeatSummary::RepeatSummary() : previous_(g_summary) { g_summary = this; }

Log::RepeatSummary::~RepeatSummary() {
    // Restores the head without searching, so nested summaries have to end in reverse order of
    // their creation.
    g_summary = previous_;
    for (const auto& [kind, seen] : counts_) {
        // With 20 seen, 8 were written and the line reports 12.
        if (seen > kShownRepeats) Warning("… and ", Grouped(seen - kShownRepeats), " more rows like it (", kind, ")");
    }
}

void Log::Write(LogLevel level, std::string_view raw) {
    const std::string message = Escaped(raw);
    // Captures see every line so tests can check debug lines too.
    for (Capture* c = g_capture; c != nullptr; c = c->previous_) {
        c->text_.append(message);
        c->text_.push_back('\n');
    }
    if (level < g_minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    if (g_file.is_open()) {
        std::string line = Concat('[', LevelName(level), "] ", message, '\n');
        // With a limit of 100 and 90 bytes in the file, a line of 20 rotates first. An empty file
        // is not rotated, since that would gain no room.
        if (g_bytes > 0 && g_bytes + line.size() > g_maxBytes) Rotate();
        // A single line longer than a whole file is cut to fit.
        if (line.size() > g_maxBytes) line.resize(g_maxBytes);
        g_file << line;
        g_file.flush();
        g_bytes += line.size();
    }
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }

void Log::SetFile(const std::string& path, size_t maxBytes) {
    if (g_file.is_open()) g_file.close();
    g_path = path;
    g_maxBytes = maxBytes > 0 ? maxBytes : 1;
    if (path.empty()) return;
    OpenFile();
    // A file already full from earlier use moves aside before the first line is written.
    if (g_bytes >= g_maxBytes) Rotate();
}

Log::Capture::Capture() : previous_(g_capture) { g_capture = this; }

Log::Capture::~Capture() {
    // Captures nest like a stack; unlink this one wherever it sits.
    Capture** link = &g_capture;
    while (*link != nullptr && *link != this) link = &(*link)->previous_;
    if (*link == this) *link = previous_;
}

}  // namespace tw
