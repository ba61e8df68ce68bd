#pragma once
// Every font the UI uses, opened once per (file, size, style) and kept for
// the run. A font that cannot be opened is reported once and then answered
// with null, so a missing file costs a log line, not a crash.
#include <SDL_ttf.h>

#include <string>

namespace tw {

class FontCache {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans-Bold.ttf";

    // A path inside the packaged assets ("fonts/x.ttf") or an absolute one.
    static TTF_Font* Get(const std::string& font, int pixelSize, bool bold);
    // Closes every font (before SDL_ttf shuts down, and between tests).
    static void Clear();

private:
    static std::string Resolve(const std::string& font);
};

}  // namespace tw
