#pragma once
// Developer log: every line goes to stderr and, once a file is set, to that file.
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    // A warning of one kind that may come once per row of a long remote
    // file. While a RepeatSummary is alive, only the first kShownRepeats of
    // each kind are written; the rest are counted and summed up in one line
    // when it ends. Without one, every warning is written.
    static constexpr int kShownRepeats = 8;
    template <class... Args>
    static void RepeatedWarning(std::string_view kind, Args&&... parts) {
        if (CountRepeat(kind)) Warning(std::forward<Args>(parts)...);
    }
    class RepeatSummary {
    public:
        RepeatSummary();
        ~RepeatSummary();
        RepeatSummary(const RepeatSummary&) = delete;
        RepeatSummary& operator=(const RepeatSummary&) = delete;

    private:
        friend class Log;
        std::vector<std::pair<std::string, int>> counts_;  // kind, warnings seen
        RepeatSummary* previous_ = nullptr;
    };

    // Every byte below 0x20 but the tab, and 0x7f, written as an escape
    // ("\n", "\x00"): a log entry is one line whatever a server sent.
    static std::string Escaped(std::string_view message);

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

private:
    // Whether a warning of this kind is to be written.
    static bool CountRepeat(std::string_view kind);
};

}  // namespace tw
