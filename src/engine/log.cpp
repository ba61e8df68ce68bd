#include "engine/log.h"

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

void Log::Write(LogLevel level, std::string_view message) {
    // Captures see every line so tests can check debug lines too.
    for (Capture* c = g_capture; c != nullptr; c = c->previous_) {
        c->text_.append(message);
        c->text_.push_back('\n');
    }
    if (level < g_minimum) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    if (g_file.is_open()) {
        std::string line = Concat('[', LevelName(level), "] ", message, '\n');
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
