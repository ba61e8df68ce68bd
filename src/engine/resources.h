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

    // Text of a text resource ("Data/Pattern" reads Data/Pattern.bytes, else
    // Data/Pattern.txt), or nothing (with a log line) when it is missing or
    // the name is not a plain relative path (no "..", no leading "/").
    static std::optional<std::string> LoadText(std::string_view name);
    // Full path of a packaged file given by its path inside the assets folder
    // ("sounds/strike.wav", "fonts/DejaVuSans-Bold.ttf"); empty (with a log
    // line) for a path that is not plain relative.
    static std::string PathOf(std::string_view relativePath);
};

}  // namespace tw
