#pragma once
// The app's folders: packaged resources (read-only), a temporary cache and a
// persistent folder, both kept under the data folder. Names that come from
// outside (a URL's last segment, a remote table name) are checked here
// before they become part of a path.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Files {
public:
    // Where cache and persistent data live; set at start-up from the command
    // line or DefaultDataFolder(). Until set, DefaultDataFolder() is used.
    static void SetDataFolder(const std::string& folder);
    static const std::string& DataFolder();
    // The user's writable folder for this app, as the platform names it.
    static std::string DefaultDataFolder();

    // The packaged assets folder (Resources::Root()).
    static const std::string& ResourcesFolder();
    // "<data>/cache" and "<data>/persistent", created when first asked for.
    static std::string CacheFolder();
    static std::string PersistentFolder();

    // The name itself when it is safe to use as one file name in any of our
    // folders, otherwise nothing. Refused: empty, ".", "..", a leading dot
    // (hidden files), '/', '\\', NUL, control characters, the characters
    // <>:"|?* that portable file systems refuse, invalid UTF-8, and names
    // over 200 bytes. Nothing is decoded: "%2e%2e" stays that literal name.
    static std::optional<std::string> SafeFileName(std::string_view outsideName);

    // True for a relative path whose every component is a plain name: no
    // root, no empty, "." or ".." component, no backslash.
    static bool IsPlainRelativePath(std::string_view path);

    // folder/name when name is a plain relative path and the result, with
    // symbolic links resolved, stays strictly inside the folder.
    static std::optional<std::string> PathInside(const std::string& folder, std::string_view name);

    // Whole contents of a file, or nothing when it does not exist or cannot
    // be read (the latter with a log line).
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes through a temporary file in the same folder and renames it over
    // the target, so a reader sees the old contents or the new, never half.
    // Creates missing parent folders. False (with a log line) on failure.
    static bool WriteAllAtomic(const std::string& path, std::string_view contents);
};

}  // namespace tw
