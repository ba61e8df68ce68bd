#pragma once
// Packaged resources by name, read from the assets folder:
// "Data/Pattern" is assets/Data/Pattern.bytes.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Resources {
public:
    // The packaged assets folder; set once at start-up (command line or default).
    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    // Text of a text resource, or nothing (with a log line) when it is missing.
    static std::optional<std::string> LoadText(std::string_view name);
    // Full path of a packaged file given by its path inside the assets folder
    // ("sounds/strike.wav", "fonts/DejaVuSans-Bold.ttf").
    static std::string PathOf(std::string_view relativePath);
};

}  // namespace tw
