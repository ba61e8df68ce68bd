#pragma once
// What the game asks of the device: the drawing area and the display's
// metrics, descriptive texts, opening links, and quitting.
#include <functional>
#include <string>
#include <string_view>

namespace tw {

class Device {
public:
    static constexpr float kUnknownDpi = 160;

    // Drawing-area size in pixels; the backend sets it on start and on resize.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // Reads the display's native resolution and dpi from SDL when video is
    // initialised; leaves the current values otherwise.
    static void MeasureDisplay(int displayIndex = 0);
    // Native display resolution; the drawing area's size until known.
    static void SetNativeResolution(int width, int height);
    static int NativeWidth();
    static int NativeHeight();
    // Dots per inch of the screen; kUnknownDpi until known.
    static void SetDpi(float dpi);
    static float Dpi();

    static std::string DeviceModel();
    static std::string OperatingSystem();
    static std::string AppVersion();

    // Opens an http, https, mailto or store ("market://") link with the
    // system; anything else, or a link with spaces or control characters, is
    // refused with a log line. Never goes through a shell.
    static bool OpenURL(std::string_view url);
    static bool IsAllowedURL(std::string_view url);
    // Tests replace the system opener (an empty function restores it).
    static void SetOpenUrlHandler(std::function<bool(const std::string&)> handler);

    // Asks the frame loop to end after this frame, if the quit permission
    // allows it. The same permission answers the system's close request.
    static void Quit();
    static bool QuitRequested();
    // The app's quit-permission handler; without one, quitting is allowed.
    static void SetQuitPermission(std::function<bool()> allowQuit);
    static bool QuitAllowed();

    // Back to the start-up state: metrics unknown, no quit request or handler, system opener.
    static void Reset();
};

}  // namespace tw
