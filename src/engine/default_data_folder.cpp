#include "engine/files.h"

// The one part of the file helpers that asks the platform, kept apart so the
// content core builds without SDL (the arm64 cross build of its tests).
#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace tw {

std::string Files::DefaultDataFolder() {
    if (char* pref = SDL_GetPrefPath("Thumpwell", "Thumpwell")) {
        std::string folder = pref;
        SDL_free(pref);
        return folder;
    }
    std::error_code ec;
    std::filesystem::path fallback = std::filesystem::temp_directory_path(ec) / "thumpwell";
    Log::Warning("Files: no user data folder (", SDL_GetError(), "), using ", fallback.string());
    return fallback.string();
}

}  // namespace tw
