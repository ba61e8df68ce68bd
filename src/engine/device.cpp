/*
 * Keeps the screen metrics, the quit flag and the app's handlers in one shared state that the
 * static methods read and write. A link has to pass the scheme check before it reaches the handler
 * or SDL. Quit only raises a flag, once the permission handler has agreed.
 */
#include "engine/device.h"

#include <SDL.h>

#include <cctype>
#include <utility>

#include "engine/log.h"
#include "engine/web_request.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace tw {
namespace {

constexpr size_t kMaxUrlBytes = 2048;

struct DeviceState {
    int screenWidth = 0;
    int screenHeight = 0;
    int nativeWidth = 0;
    int nativeHeight = 0;
    float dpi = Device::kUnknownDpi;
    bool quitRequested = false;
    std::function<bool(const std::string&)> openUrl;
    std::function<bool()> allowQuit;
};

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string LowerScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

// "//" and a non-empty authority right after the scheme.
bool HasAuthority(std::string_view rest) {
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    const size_t end = rest.find_first_of("/?#");
    // end is npos when the authority runs to the end of the text, and that passes. "//" alone
    // leaves rest empty and "///x" finds a slash at 0, so both fail.
    return end != 0 && !rest.empty();
}

// Control characters shown as '?' so a refused link cannot forge log lines.
std::string Printable(std::string_view text) {
    // Cut first, since a link refused for its length may be far longer than a log line should be.
    std::string out(text.substr(0, kMaxUrlBytes));
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) ch = '?';
    }
    return out;
}

}  // namespace

void Device::SetScreenSize(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}
int Device::ScreenWidth() { return State().screenWidth; }
int Device::ScreenHeight() { return State().screenHeight; }

void Device::MeasureDisplay(int displayIndex) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(displayIndex, &mode) == 0) SetNativeResolution(mode.w, mode.h);
    float diagonalDpi = 0;
    if (SDL_GetDisplayDPI(displayIndex, &diagonalDpi, nullptr, nullptr) == 0 && diagonalDpi > 0) {
        SetDpi(diagonalDpi);
    } else {
        Log::Info("Device: display dpi unknown, using ", kUnknownDpi);
    }
}

void Device::SetNativeResolution(int width, int height) {
    State().nativeWidth = width;
    State().nativeHeight = height;
}
int Device::NativeWidth() { return State().nativeWidth > 0 ? State().nativeWidth : State().screenWidth; }
int Device::NativeHeight() { return State().nativeHeight > 0 ? State().nativeHeight : State().screenHeight; }

// Zero, negative and NaN values become kUnknownDpi, so Dpi() stays above zero and callers can
// divide by it.
void Device::SetDpi(float dpi) { State().dpi = dpi > 0 ? dpi : kUnknownDpi; }
float Device::Dpi() { return State().dpi; }

std::string Device::DeviceModel() { return "Desktop"; }

std::string Device::OperatingSystem() {
    std::string text = SDL_GetPlatform();
#if defined(__unix__) || defined(__APPLE__)
    utsname names{};
    // If uname fails, the platform name stands alone.
    if (uname(&names) == 0) text = Concat(text, " ", names.release);
#endif
    return text;
}

std::string Device::AppVersion() { return TW_APP_VERSION; }

bool Device::IsAllowedURL(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes) return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // This covers the space as well as the control characters; bytes from 0x80 up pass.
        if (c <= 0x20 || c == 0x7F) return false;
    }
    const std::string scheme = LowerScheme(url);
    // With no scheme this skips just one character, which exists because empty text was refused
    // above. The empty scheme then matches none of the cases below.
    const std::string_view rest = url.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https" || scheme == "market") return HasAuthority(rest);
    // A mailto link has no "//" part, so something after the colon is enough.
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsAllowedURL(url)) {
        Log::Warning("Device: refused to open the link \"", Printable(WebRequest::AddressForLog(std::string(url))), "\"");
        return false;
    }
    const std::string link(url);
    // The handler sees only links that passed the check, and its answer is returned unchanged.
    if (State().openUrl) return State().openUrl(link);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning("Device: cannot open ", WebRequest::AddressForLog(link), ": ", SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetOpenUrlHandler(std::function<bool(const std::string&)> handler) {
    State().openUrl = std::move(handler);
}

void Device::Quit() {
    // A refusal leaves an earlier request standing; only Reset clears the flag.
    if (QuitAllowed()) State().quitRequested = true;
}

void Device::SetQuitPermission(std::function<bool()> allowQuit) { State().allowQuit = std::move(allowQuit); }

bool Device::QuitAllowed() {
    // The handler is asked on each call, so its answer may change from one to the next.
    if (!State().allowQuit || State().allowQuit()) return true;
    Log::Info("Device: quitting is not allowed now");
    return false;
}
bool Device::QuitRequested() { return State().quitRequested; }

void Device::Reset() { State() = DeviceState{}; }

}  // namespace tw
