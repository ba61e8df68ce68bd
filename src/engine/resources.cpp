/*
 * Turns names relative to one assets folder into text or full paths. The root is a single shared
 * string that SetRoot replaces and both lookups read anew, so a change affects later calls only.
 * Each lookup refuses a name that is not plain relative before joining it to the root.
 */
#include "engine/resources.h"

#include "engine/files.h"
#include "engine/log.h"

namespace tw {
namespace {

std::string& RootFolder() {
    static std::string root = TW_DEFAULT_ASSETS_DIR;
    return root;
}

}  // namespace

void Resources::SetRoot(const std::string& folder) { RootFolder() = folder; }

const std::string& Resources::Root() { return RootFolder(); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!Files::IsPlainRelativePath(name)) {
        Log::Error("Resources: refused text resource name \"", name, "\"");
        return std::nullopt;
    }
    // Tables ship as .bytes; a hand-made .txt next to them also serves.
    for (const char* extension : {".bytes", ".txt"}) {
        if (auto text = Files::ReadAll(Concat(Root(), "/", name, extension))) return text;
    }
    Log::Warning("Resources: missing text resource ", name, " (", Root(), "/", name, ".bytes)");
    return std::nullopt;
}

std::string Resources::PathOf(std::string_view relativePath) {
    if (!Files::IsPlainRelativePath(relativePath)) {
        Log::Error("Resources: refused resource path \"", relativePath, "\"");
        return {};
    }
    // Only joined, not checked: the file may not exist.
    return Concat(Root(), "/", relativePath);
}

}  // namespace tw
