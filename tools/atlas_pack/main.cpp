// Packs every atlas folder of the runtime assets ahead of time: rasterises its
// SVG and PNG images and packs them (SpriteAtlas::LoadFolder, the packer the
// game itself falls back to), then writes the pages and the index beside the
// folder (SpriteAtlas::SavePacked). An atlas whose packed form is newer than
// its images and this tool is left as it is; the packed form of a folder that
// is gone is removed.
//
// Usage: atlas_pack --atlases DIR [--stamp FILE]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/atlas_index.h"  // the index header
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sprite_atlas.h"

namespace fs = std::filesystem;

namespace {

// Pages are decoded when first drawn: small pages keep a screen that shows a
// few sprites of an atlas (the title's dressed figures) from decoding all of
// it. 1040 holds two rows of two 512 px figure frames with their padding.
constexpr int kPageSize = 1040;

// The newest time of the folder (an image removed) and of its files.
fs::file_time_type Newest(const fs::path& folder) {
    std::error_code ec;
    fs::file_time_type newest = fs::last_write_time(folder, ec);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec)) newest = std::max(newest, fs::last_write_time(entry.path(), ec));
    }
    return newest;
}

// The index's time when the packed form is there and passes the game's own
// checks (a damaged one says why and is packed again).
std::optional<fs::file_time_type> PackedTime(const std::string& folder) {
    const std::string indexPath = tw::SpriteAtlas::PackedIndexPath(folder);
    std::error_code ec;
    if (!fs::exists(indexPath, ec) || !tw::SpriteAtlas::LoadPacked(folder)) return std::nullopt;
    const auto time = fs::last_write_time(indexPath, ec);
    return ec ? std::nullopt : std::optional(time);
}

bool IsOurIndex(const fs::path& path) {
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    return first.starts_with(std::string(tw::AtlasIndex::kMagic) + " ");
}

// Removes the packed form of atlases whose folder is gone; only files we wrote.
void RemoveOrphans(const fs::path& atlases) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(atlases, ec)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".atlas" || fs::is_directory(path.parent_path() / path.stem(), ec)) continue;
        if (!IsOurIndex(path)) continue;
        const std::string folder = (path.parent_path() / path.stem()).string();
        for (int page = 0; fs::remove(tw::SpriteAtlas::PackedPagePath(folder, page), ec); ++page) {
        }
        fs::remove(path, ec);
        tw::Log::Info("atlas_pack: removed ", path.string(), ", its folder is gone");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string atlases, stamp;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--atlases") atlases = argv[i + 1];
        else if (option == "--stamp") stamp = argv[i + 1];
    }
    std::error_code ec;
    if (atlases.empty() || !fs::is_directory(atlases, ec)) {
        std::fprintf(stderr, "usage: atlas_pack --atlases DIR [--stamp FILE] (DIR must be a folder)\n");
        return 2;
    }
    // A rebuilt tool may pack differently: everything older than it is packed again.
    fs::file_time_type toolTime = fs::file_time_type::min();
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    toolTime = fs::last_write_time(ec ? fs::path(argv[0]) : self, ec);

    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(atlases, ec)) {
        if (entry.is_directory(ec)) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());

    int packed = 0, current = 0, failed = 0;
    for (const fs::path& path : folders) {
        const std::string folder = path.string();
        const auto packedTime = PackedTime(folder);
        if (packedTime && *packedTime >= Newest(path) && *packedTime >= toolTime) {
            ++current;
            continue;
        }
        std::unique_ptr<tw::SpriteAtlas> atlas;
        {
            // Whatever the packer reports (an image that did not rasterise, one
            // larger than a page) would be a missing sprite in the game.
            tw::Log::Capture log;
            atlas = tw::SpriteAtlas::LoadFolder(folder, kPageSize);
            if (!log.Text().empty() || !atlas) {
                tw::Log::Error("atlas_pack: ", folder, " did not pack cleanly");
                ++failed;
                continue;
            }
        }
        if (!atlas->SavePacked(folder)) {
            ++failed;
            continue;
        }
        ++packed;
    }
    RemoveOrphans(atlases);
    if (failed > 0) return 1;
    if (!stamp.empty() && !tw::Files::WriteAllAtomic(stamp, tw::Concat(packed + current, " atlases\n"))) return 1;
    std::printf("atlas_pack: %d atlases packed, %d up to date in %s\n", packed, current, atlases.c_str());
    return 0;
}
