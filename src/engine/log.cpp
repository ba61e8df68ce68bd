#include "engine/log.h"

#include <cstdio>
#include <fstream>

namespace tw {
namespace {

LogLevel g_minimum = LogLevel::Info;
std::ofstream g_file;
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
        g_file << '[' << LevelName(level) << "] " << message << '\n';
        g_file.flush();
    }
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }

void Log::SetFile(const std::string& path) {
    if (g_file.is_open()) g_file.close();
    if (!path.empty()) g_file.open(path, std::ios::app);
}

Log::Capture::Capture() : previous_(g_capture) { g_capture = this; }

Log::Capture::~Capture() {
    // Captures nest like a stack; unlink this one wherever it sits.
    Capture** link = &g_capture;
    while (*link != nullptr && *link != this) link = &(*link)->previous_;
    if (*link == this) *link = previous_;
}

}  // namespace tw
