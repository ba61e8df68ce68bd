#pragma once
// Drives a scene: a real SDL window with the wall clock, or headless with a
// fixed step and an offscreen target, so tests and benchmarks are repeatable.
#include <functional>
#include <string>

#include <SDL.h>

#include "engine/math.h"

namespace tw {

class Scene;

struct FrameLoopOptions {
    bool headless = false;
    int width = 540;   // window size in screen pixels, portrait
    int height = 960;
    double fixedStep = 1.0 / 60.0;  // headless frame length
    int maxFrames = 0;              // 0: until quit
    int targetFrameRate = 60;       // window mode; 0: as fast as it goes
    std::string screenshotPath;     // written at the last frame (needs maxFrames)
    std::string title = "Thumpwell";
};

class FrameLoop {
public:
    FrameLoop() = default;
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Opens the window (or the offscreen target). On failure Error() says why.
    bool Init(const FrameLoopOptions& options);
    const std::string& Error() const { return error_; }

    // Every SDL event, after the loop has fed the pointer and back key to Input.
    std::function<void(const SDL_Event&)> onEvent;
    // Draws the frame onto the loop's renderer, clearing it as needed
    // (without it the loop clears to black).
    std::function<void(SDL_Renderer*)> onDraw;

    // After each frame: the scene to run from the next frame on (the same
    // one, or one built in its place).
    std::function<Scene*(Scene&)> betweenFrames;

    // Runs frames until quit or maxFrames; returns the process exit code.
    int Run(Scene& scene);
    // One frame: events, scene step, draw, present.
    void Frame(Scene& scene, double seconds);

    bool SaveScreenshot(const std::string& path);
    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    int DrawWidth() const { return drawWidth_; }
    int DrawHeight() const { return drawHeight_; }
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    void PumpEvents(Scene& scene);
    void RefreshDrawSize();
    Vector2 PointerScale() const;
    SDL_Event ScaledToDrawable(const SDL_Event& e) const;

    FrameLoopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    std::string error_;
    int drawWidth_ = 0, drawHeight_ = 0;
    bool quit_ = false;
    std::string pendingScreenshot_;
    bool screenshotOk_ = false;
    bool sdlStarted_ = false;
};

}  // namespace tw
