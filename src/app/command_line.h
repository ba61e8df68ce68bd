#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw {

struct CommandLine {
    bool headless = false;
    int frames = 0;  // 0: run until quit
    std::optional<uint64_t> seed;
    std::string dataDir;     // empty: the user's data folder
    std::string screenshot;  // needs frames
    std::string assetsDir;   // empty: next to the binary
    bool autoplay = false;  // a stand-in player taps through the game
    bool demo = false;  // the engine's small demonstration scene instead of the game
    bool dev = false;   // developer controls in the game scene
    // The game's web folder ("https://host/folder"); empty: TW_WEB_FOLDER, or nothing fetched.
    std::string webFolder;
    bool help = false;

    // Parses argv; on a mistake returns nothing and fills error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace tw
