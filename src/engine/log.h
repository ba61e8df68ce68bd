#pragma once
// Developer log: every line goes to stderr and, once a file is set, to that file.
#include <sstream>
#include <string>
#include <string_view>

namespace tw {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Joins the parts as a stream would print them: Concat("level ", 3) == "level 3".
template <class... Args>
std::string Concat(Args&&... parts) {
    std::ostringstream out;
    (out << ... << std::forward<Args>(parts));
    return out.str();
}

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(Args&&... parts) { Write(LogLevel::Debug, Concat(std::forward<Args>(parts)...)); }
    template <class... Args>
    static void Info(Args&&... parts) { Write(LogLevel::Info, Concat(std::forward<Args>(parts)...)); }
    template <class... Args>
    static void Warning(Args&&... parts) { Write(LogLevel::Warning, Concat(std::forward<Args>(parts)...)); }
    template <class... Args>
    static void Error(Args&&... parts) { Write(LogLevel::Error, Concat(std::forward<Args>(parts)...)); }

    // Lines below this level are dropped (stderr and file alike).
    static void SetMinimumLevel(LogLevel level);
    // Appends to this file from now on; an empty path closes it. A file
    // that would grow past maxBytes moves to <path>.1 (replacing the one
    // before) and a new one starts, so at most two files are kept.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static void SetFile(const std::string& path, size_t maxBytes = kMaxFileBytes);

    // Tests read what was logged through a capture: while one is alive every
    // line is also appended to it.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::string& Text() const { return text_; }
        bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }
        void Clear() { text_.clear(); }

    private:
        friend class Log;
        std::string text_;
        Capture* previous_ = nullptr;
    };
};

}  // namespace tw
