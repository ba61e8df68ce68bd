// Without SDL there is no platform to ask for the user's folder; the tests
// that run here keep their files in temporary folders of their own.
#include <filesystem>
#include <system_error>

#include "engine/files.h"

namespace tw {

std::string Files::DefaultDataFolder() {
    std::error_code ec;
    return (std::filesystem::temp_directory_path(ec) / "thumpwell").string();
}

}  // namespace tw
